/*
 * Checks the adventure track against the files and catalog items it depends on, and separately
 * turns the catalog reader's log into lint problems. lintMissions parses the sequence file and
 * hands each entry to one MissionCheck, which follows it to the task files, skip items and
 * rewards. The game's shared catalog is global state: both entry points purge it before reading,
 * so that the answers come from the pack being checked. When the catalog files do not read, the
 * item checks are skipped and the rest of the track is still checked.
 */
#include "tools/lint/MissionLint.h"

#include <json/reader.h>
#include <json/value.h>

#include <charconv>
#include <exception>
#include <filesystem>
#include <memory>
#include <set>
#include <string>
#include <utility>

#include "platform/base/Array.h"
#include "platform/base/Dictionary.h"
#include "platform/base/String.h"
#include "platform/io/FileSystem.h"
#include "platform/io/PropertyList.h"
#include "goods/VGSDeliverable.h"
#include "goods/VGSInAppPurchaseCatalog.h"
#include "platform/base/Log.h"
#include "progress/Adventures.h"
#include "tools/lint/LintContext.h"

namespace zl {

namespace {

constexpr char kCatalogDirectory[] = "vgs-config/";

// The verbs the game reports progress with; a task with another verb can never advance.
const std::set<std::string>& reportedVerbs() {
    static const std::set<std::string> verbs = {"play", "MaxAltitude", "score", "collect", "hit", "pop",
                                                "use", "purchase", "open", "share", "bounce"};
    return verbs;
}

std::string verbList() {
    std::string out;
    for (const std::string& verb : reportedVerbs()) out += (out.empty() ? "" : ", ") + verb;
    return out;
}

// A whole number written as the whole text ("12", "-3"); "12abc" and "" are not.
bool parseWhole(const std::string& text, int& value) {
    // from_chars accepts a minus sign but no plus, so one leading plus is stepped over: "+5" gives
    // 5.
    const char* first = text.data() + (!text.empty() && text[0] == '+' ? 1 : 0);
    const char* last = text.data() + text.size();
    const auto [end, error] = std::from_chars(first, last, value);
    // The parse must end at the end of the text: "12abc" stops at "a" and fails. A number too
    // large for an int fails through the error code and leaves the caller's value as it was.
    return error == std::errc() && end == last && first != last;
}

// Whether the catalog file `name` is there and is a JSON array; one problem reported when not,
// since the missions' items cannot be checked without it.
bool catalogFileReads(LintContext& context, const char* name) {
    const std::string relativePath = std::string(kCatalogDirectory) + name;
    const std::string path = context.fileAtRoot(relativePath);
    if (path.empty()) {
        context.add(context.root() + "/" + relativePath, "(file)", "missing, so the missions' items cannot be checked");
        return false;
    }
    // Read as the catalog reads it: JsonCpp's default reader, comments allowed.
    const std::string text = FileSystem::shared().getStringFromFile(path);
    // newCharReader hands ownership to the caller, hence the unique_ptr.
    const std::unique_ptr<Json::CharReader> reader(Json::CharReaderBuilder().newCharReader());
    Json::Value root;
    std::string problem;
    bool parsed = false;
    // When parse throws, parsed stays false, so the exception ends in the same report as a syntax
    // error.
    try {
        parsed = reader->parse(text.data(), text.data() + text.size(), &root, &problem);
    } catch (const std::exception&) {  // nesting deeper than the reader's limit
    }
    // Valid JSON is not enough: a file holding "{}" parses but is an object, and is reported.
    if (!parsed || !root.isArray()) {
        context.add(path, "(file)", "not a JSON array, so the missions' items cannot be checked");
        return false;
    }
    return true;
}

// The pack's catalog as the game reads it, or null (problems reported) when its deliverables or
// products cannot be read.
const VGSInAppPurchaseCatalog* readCatalog(LintContext& context) {
    // Every file is checked, so that each broken one is named; the missions need the first two.
    const bool deliverables = catalogFileReads(context, "deliverable.json");
    const bool products = catalogFileReads(context, "sku.json");
    const bool currencies = catalogFileReads(context, "currency.json");
    const bool categories = catalogFileReads(context, "category.json");
    // All four files must read before the shared catalog is built. With null, skipItem and reward
    // return at once, so a broken file gives its own problem and not one more for each item.
    if (!(products && deliverables && currencies && categories)) return nullptr;
    VGSInAppPurchaseCatalog::purgeSharedCatalog();  // read this pack's files, not an earlier one's
    return VGSInAppPurchaseCatalog::sharedCatalog();
}

// One walk over the track; every task file is checked once, however many missions name it.
class MissionCheck {
public:
    // The catalog is read here, once for the whole track, so a broken catalog file is not reported
    // again for each mission.
    MissionCheck(LintContext& context, std::string sequenceFile)
        : context_(context), sequence_(std::move(sequenceFile)), catalog_(readCatalog(context)) {}

    void mission(Dictionary& entry, size_t index);

private:
    void task(const std::string& file);
    // Both numbers count from 0, as the loops in mission() do; the key is the task's place in the
    // sequence file, where the problem is reported.
    void skipItem(const std::string& key, size_t mission, size_t task);
    void reward(const std::string& key, const std::string& identifier);

    LintContext& context_;
    std::string sequence_;
    const VGSInAppPurchaseCatalog* catalog_;  // null when it cannot be read
    // Holds resolved paths, so two names that lead to the same file share one check.
    std::set<std::string> checkedTasks_;
};

void MissionCheck::mission(Dictionary& entry, size_t index) {
    const std::string key = lintIndex("", index);
    int multiplier = 0;
    // Only the form is checked: the parsed number is not compared with a range, so "0" passes.
    if (!entry.containsKey("multiplier"))
        context_.add(sequence_, lintKey(key, "multiplier"), "missing (the score multiplier while the mission is current)");
    else if (!parseWhole(entry.valueForKey("multiplier")->text(), multiplier))
        context_.add(sequence_, lintKey(key, "multiplier"),
                     "not a whole number: " + quoted(entry.valueForKey("multiplier")->text()));

    const std::string tasksKey = lintKey(key, "tasks");
    Array* tasks = entry.arrayForKey("tasks");
    // A missing "tasks" array counts as 0 tasks: it is reported as a wrong count and the loop
    // below does not run.
    const size_t taskCount = tasks ? tasks->count() : 0;
    // The current mission is found at load by the skip items of tasks 1, 2 and 3.
    if (taskCount != 3)
        context_.add(sequence_, tasksKey,
                     "a mission needs exactly 3 tasks (its progress is found by their skip items), found " +
                         std::to_string(taskCount));
    const std::string taskDirectory = std::string(Adventures::kMissionsPackage) + "/tasks";
    // Runs over the tasks that are there even when the count is wrong, so a mission with two tasks
    // still has both of them checked.
    for (size_t t = 0; t < taskCount; ++t) {
        const std::string taskKey = lintIndex(tasksKey, t);
        const String* name = tasks->stringAtIndex(t);
        if (!name) {
            context_.add(sequence_, taskKey, "a task name must be a text");
            continue;
        }
        const std::string file = context_.resolve(taskDirectory + "/" + name->text() + ".plist");
        if (file.empty())
            context_.add(sequence_, taskKey, "no task file " + quoted(name->text() + ".plist") + " in " + taskDirectory);
        else
            task(file);
        // The skip item follows from the positions of mission and task, not from the task's name,
        // so it is checked even when the task file was not found.
        skipItem(taskKey, index, t);
    }

    // Rewards are optional: an absent key is accepted, and only a key whose value is not an array
    // is reported. In both cases the pointer below is null and the loop is skipped.
    if (entry.containsKey("rewardSKUs") && !entry.arrayForKey("rewardSKUs"))
        context_.add(sequence_, lintKey(key, "rewardSKUs"), "must be an array of item identifiers");
    Array* rewards = entry.arrayForKey("rewardSKUs");
    for (size_t r = 0; rewards && r < rewards->count(); ++r) {
        const std::string rewardKey = lintIndex(lintKey(key, "rewardSKUs"), r);
        if (const String* identifier = rewards->stringAtIndex(r))
            reward(rewardKey, identifier->text());
        else
            context_.add(sequence_, rewardKey, "a reward must be an item identifier text");
    }
}

void MissionCheck::task(const std::string& file) {
    // insert tells whether the path is new. A file named by missions 2 and 7 is checked for
    // mission 2 only, so its problems appear once.
    if (!checkedTasks_.insert(file).second) return;
    Dictionary* definition = context_.readDictionary(file);
    if (!definition) return;
    for (const auto& [key, value] : *definition)
        if (!dynamic_cast<String*>(value.get())) context_.add(file, key, "a task value must be a text");
    // A missing verb and an empty one are handled alike, as an empty text.
    const std::string verb = definition->valueForKey("Verb")->text();
    if (verb.empty())
        context_.add(file, "Verb", "missing (the verb a progress report must carry)");
    else if (!reportedVerbs().count(verb))
        context_.add(file, "Verb", "no report carries the verb " + quoted(verb) + " (the game reports " + verbList() + ")");
    int count = 0;
    // "Count" may be left out. When present it gives at most one problem here: "ten" fails the
    // parse, while "0" parses and then fails the lower bound.
    if (definition->containsKey("Count")) {
        const std::string text = definition->valueForKey("Count")->text();
        if (!parseWhole(text, count))
            context_.add(file, "Count", "not a whole number: " + quoted(text));
        else if (count < 1)
            context_.add(file, "Count", "must be at least 1, is " + text);
    }
    // Receives the parsed number only because parseWhole needs a target; "PerGame" has no range
    // check.
    int perGame = 0;
    if (definition->containsKey("PerGame") && !parseWhole(definition->valueForKey("PerGame")->text(), perGame))
        context_.add(file, "PerGame", "not a whole number: " + quoted(definition->valueForKey("PerGame")->text()));
}

void MissionCheck::skipItem(const std::string& key, size_t mission, size_t task) {
    if (!catalog_) return;
    // The identifier comes from the game's own function, so the check looks for the very name the
    // game builds.
    const std::string item = Adventures::itemIdentifierForMission(static_cast<int>(mission), static_cast<int>(task));
    const VGSDeliverable* deliverable = catalog_->getDeliverable(item);
    if (!deliverable)
        context_.add(sequence_, key, "no skip item " + quoted(item) + " in vgs-config/deliverable.json");
    else if (!deliverable->isUnique())
        context_.add(sequence_, key,
                     "the skip item " + quoted(item) + " must be unique (a bought skip would be given twice)");
    // Tested apart from the deliverable, since the two come from different files: an item absent
    // from both gives two problems under the same key.
    if (!catalog_->getPurchaseById(item))
        context_.add(sequence_, key, "no skip product giving " + quoted(item) + " in vgs-config/sku.json");
}

void MissionCheck::reward(const std::string& key, const std::string& identifier) {
    if (!catalog_) return;
    // Passes only a deliverable that exists and carries no currency identifier.
    const VGSDeliverable* deliverable = catalog_->getDeliverable(identifier);
    if (!deliverable)
        context_.add(sequence_, key, "no deliverable " + quoted(identifier) + " in vgs-config/deliverable.json");
    else if (!deliverable->getCurrencyIdentifier().empty())
        context_.add(sequence_, key, quoted(identifier) + " delivers a currency: granting it as a reward gives nothing");
}

}  // namespace

void lintCatalog(LintContext& context) {
    if (context.fileAtRoot(std::string(kCatalogDirectory) + "sku.json").empty()) return;  // no catalog in this pack
    // Without this purge a catalog built earlier could be handed back, and its reading would leave
    // nothing in the log to capture.
    VGSInAppPurchaseCatalog::purgeSharedCatalog();
    // Must be in place before the catalog is built, because the problems are known only from the
    // lines logged during that reading.
    LogCapture capture;
    VGSInAppPurchaseCatalog::sharedCatalog();
    // Lets go of the catalog so that the next user reads it anew.
    VGSInAppPurchaseCatalog::purgeSharedCatalog();
    for (const std::string& line : capture.lines()) {
        // A line names the file it is about ("sku.json[3]"); the missing or unparsable files
        // are the missions' check's to report.
        if (line.find(" is missing;") != std::string::npos || line.find(" does not parse") != std::string::npos ||
            line.find(" is not a JSON array") != std::string::npos)
            continue;
        // A line that names none of the four files is put down to "sku.json". When a line names
        // several, the last match in the loop's order wins.
        std::string file = "sku.json";
        for (const char* name : {"deliverable.json", "currency.json", "category.json", "sku.json"})
            if (line.find(name) != std::string::npos) file = name;
        context.add(context.root() + "/" + kCatalogDirectory + file, "(entry)", line);
    }
}

void lintMissions(LintContext& context) {
    const std::string package = Adventures::kMissionsPackage;
    const std::string sequenceName = package + "/" + Adventures::kSequenceFile;
    const std::string file = context.resolve(sequenceName);
    if (file.empty()) {
        // Without a missions payload there is no track to check.
        std::error_code ignored;
        // The payload directory without its sequence file is a problem, while a pack with neither
        // is accepted. The error_code form makes a failed lookup count as no directory instead of
        // throwing.
        if (std::filesystem::is_directory(context.root() + "/dlc/payloads/" + package, ignored))
            context.add(context.root() + "/dlc/payloads/" + sequenceName, "(file)", "missing: the track has no missions");
        return;
    }
    // Stays as the reason when the file gives no data; otherwise the parser can put its own reason
    // here.
    std::string problem = "cannot be read";
    Array* entries = nullptr;
    if (auto data = FileSystem::shared().getDataFromFile(file))
        entries = PropertyList::arrayFromMemory(data->data(), data->size(), &problem);
    if (!entries) {
        context.add(file, "(file)", "not a property-list array (" + problem + ")");
        return;
    }
    // Stops before MissionCheck is made, so the catalog is not read for an empty track.
    if (entries->empty()) {
        context.add(file, "(file)", "no missions");
        return;
    }
    MissionCheck check(context, file);
    for (size_t i = 0; i < entries->count(); ++i) {
        // An entry of another kind is reported but keeps its index, so the missions after it are
        // still matched with the skip items of their own positions.
        if (auto* entry = entries->objectAtIndexAs<Dictionary>(i))
            check.mission(*entry, i);
        else
            context.add(file, lintIndex("", i), "a mission must be a dictionary");
    }
}

}  // namespace zl
