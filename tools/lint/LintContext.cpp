/*
 * Answers the checks' questions about the content: which files exist, where a name leads, and
 * whether a file reads or decodes. Path lookups give a full path or an empty string, and
 * atlasHasFrame and checkPicture accept the empty one, so calls can be chained without tests in
 * between. Dictionaries, atlas frames and pictures are cached by full path, failures included, so
 * asking again neither repeats the work nor the problem. Problems pass through add(), which
 * shortens the file's path before it reaches the report.
 */
#include "tools/lint/LintContext.h"

#include <algorithm>
#include <filesystem>

#include "app/Content.h"
#include "platform/base/Array.h"
#include "platform/base/Dictionary.h"
#include "platform/base/Log.h"
#include "platform/base/String.h"
#include "platform/io/FileSystem.h"
#include "platform/io/PropertyList.h"
#include "platform/media/AudioFile.h"
#include "platform/media/TextureStore.h"

namespace zl {

namespace fs = std::filesystem;

LintContext::LintContext(LintReport& report) : report_(report) {
    root_ = FileSystem::shared().getResourceRoot();
    if (root_.empty()) root_ = ".";
    // One trailing slash goes, so "assets/" becomes "assets", but a root of "/" stays.
    if (root_.size() > 1 && root_.back() == '/') root_.pop_back();
}

void LintContext::add(const std::string& file, const std::string& key, const std::string& problem) {
    report_.add(relative(file), key, problem);
}

void LintContext::readWithGameReader(const std::string& file, const std::function<void()>& read,
                                     std::string_view reportedElsewhere) {
    // Must be in place before read() runs, and stay in scope while its lines are gone through
    // below.
    LogCapture capture(LogLevel::Info);  // the readers' debug diagnostics are no problem
    read();
    const std::string shortName = relative(file);
    for (std::string line : capture.lines()) {
        // The emptiness test matters: an empty string is found in any line, so every line would be
        // dropped.
        if (!reportedElsewhere.empty() && line.find(reportedElsewhere) != std::string::npos) continue;
        // The search goes on behind the inserted text. For a file outside the root the short name
        // is the full path itself, and searching again from the same place would never end.
        for (size_t at = line.find(file); at != std::string::npos; at = line.find(file, at + shortName.size()))
            line.replace(at, file.size(), shortName);
        add(file, "(file)", line);
    }
}

std::string LintContext::relative(const std::string& fullPath) const {
    // Works on the path text alone, without touching the disk. With the root "/r", "/r/gui/a.json"
    // becomes "gui/a.json", while "/s/b.json" would become "../s/b.json" and is therefore returned
    // in full.
    const fs::path relativePath = fs::path(fullPath).lexically_normal().lexically_relative(fs::path(root_).lexically_normal());
    const std::string text = relativePath.generic_string();
    return text.empty() || text.rfind("..", 0) == 0 ? fullPath : text;
}

std::string LintContext::fileAtRoot(const std::string& relativePath) const {
    std::error_code ignored;
    // relativePath must be relative: joining an absolute path would discard the root.
    const fs::path path = fs::path(root_) / relativePath;
    return fs::is_regular_file(path, ignored) ? path.generic_string() : std::string();
}

std::vector<std::string> LintContext::filesBelow(const std::string& relativeDir, const std::string& suffix) const {
    std::vector<std::string> out;
    std::error_code error;
    const fs::path dir = fs::path(root_) / relativeDir;
    if (!fs::is_directory(dir, error)) return out;
    for (fs::recursive_directory_iterator it(dir, error), end; !error && it != end; it.increment(error)) {
        if (!it->is_regular_file(error)) continue;
        const std::string name = it->path().filename().string();
        // The length test comes first because the subtraction would wrap round for a name shorter
        // than the suffix.
        if (name.size() >= suffix.size() && name.compare(name.size() - suffix.size(), suffix.size(), suffix) == 0)
            out.push_back(it->path().generic_string());
    }
    // Directory iteration has no fixed order; sorting keeps reports the same from run to run.
    std::sort(out.begin(), out.end());
    return out;
}

std::vector<std::string> LintContext::directoriesIn(const std::string& relativeDir) const {
    std::vector<std::string> out;
    std::error_code error;
    const fs::path dir = fs::path(root_) / relativeDir;
    if (!fs::is_directory(dir, error)) return out;
    for (fs::directory_iterator it(dir, error), end; !error && it != end; it.increment(error))
        if (it->is_directory(error)) out.push_back(it->path().filename().string());
    std::sort(out.begin(), out.end());
    return out;
}

std::string LintContext::resolve(const std::string& name) const {
    if (name.empty()) return {};
    FileSystem& files = FileSystem::shared();
    // A relative name that comes back unchanged would be tested against the working directory,
    // where a file of that name may happen to lie. With the root "." that is the right directory,
    // so the test goes on.
    const std::string path = files.fullPathForFilename(name);
    // A name found nowhere resolves to itself: that is not a file of the pack.
    if (path == name && !fs::path(name).is_absolute() && root_ != ".") return {};
    std::error_code ignored;
    return fs::is_regular_file(path, ignored) ? path : std::string();
}

Dictionary* LintContext::readDictionary(const std::string& fullPath, bool reportFailure) {
    // A null is cached too, so a file that does not read is tried once. The first call decides
    // about the report: with reportFailure off there, later calls stay silent as well.
    auto found = dictionaries_.find(fullPath);
    if (found != dictionaries_.end()) return found->second.get();
    std::string problem = "cannot be read";
    Dictionary* dictionary = nullptr;
    if (auto data = FileSystem::shared().getDataFromFile(fullPath))
        dictionary = PropertyList::dictionaryFromMemory(data->data(), data->size(), &problem);
    // The map keeps the reference and its entries are not removed, so callers can use the returned
    // raw pointer while the context lives.
    dictionaries_[fullPath] = dictionary;
    if (!dictionary && reportFailure) add(fullPath, "(file)", "not a property-list dictionary (" + problem + ")");
    return dictionary;
}

bool LintContext::checkPicture(const std::string& fullPath) {
    if (fullPath.empty()) return false;
    // Inserts false as a placeholder; `first` tells whether the picture is new. A bad picture used
    // by ten items thus gives one problem.
    auto [known, first] = pictures_.emplace(fullPath, false);
    if (!first) return known->second;
    std::string problem;
    known->second = TextureStore::shared().decodes(fullPath, problem);
    if (!known->second) add(fullPath, "(file)", "not a picture the game can read (" + problem + ")");
    return known->second;
}

bool LintContext::hasDefinition(const std::string& type) const { return !type.empty() && !resolve(type + ".plist").empty(); }

const std::vector<std::string>& LintContext::sharedAtlases() {
    static const std::vector<std::string> atlases = {"gamelayerobjects.plist", "particles.plist", "gui-atlas.plist",
                                                     "gui-s9.plist"};
    return atlases;
}

const std::set<std::string>& LintContext::atlasFrames(const std::string& fullPath) {
    auto found = atlases_.find(fullPath);
    if (found != atlases_.end()) return found->second;
    // The entry is made before reading, so an unreadable atlas leaves an empty set and is not
    // tried again. The reference stays valid because a std::map does not move its entries.
    std::set<std::string>& names = atlases_[fullPath];
    Dictionary* atlas = readDictionary(fullPath);
    Dictionary* frames = atlas ? atlas->dictionaryForKey("frames") : nullptr;
    if (!frames) return names;
    for (const auto& [name, value] : *frames) {
        // The name counts even when its entry is no dictionary; only the aliases need one. A frame
        // "a.png" with the alias "b.png" adds both names.
        names.insert(name);
        auto* frame = dynamic_cast<Dictionary*>(value.get());
        Array* aliases = frame ? frame->arrayForKey("aliases") : nullptr;
        if (!aliases) continue;
        for (size_t i = 0; i < aliases->count(); ++i)
            if (const String* alias = aliases->stringAtIndex(i)) names.insert(alias->text());
    }
    return names;
}

bool LintContext::atlasHasFrame(const std::string& fullPath, const std::string& name) {
    return !fullPath.empty() && atlasFrames(fullPath).count(name) != 0;
}

bool LintContext::hasFrame(const std::string& name) {
    for (const std::string& atlas : sharedAtlases())
        if (atlasHasFrame(resolve(atlas), name)) return true;
    return false;
}

namespace {

std::string payloadPath(SkuType kind, const std::string& name) {
    const String* path = Content::sharedInstance()->getSpecifiledContentPath(kind, name);
    return path ? path->text() : std::string();
}

}  // namespace

std::vector<std::string> LintContext::inThemes(const std::string& relativePath) const {
    std::vector<std::string> found;
    for (const std::string& payload : directoriesIn("dlc/payloads")) {
        if (payload.find(".theme.") == std::string::npos) continue;
        const std::string file = fileAtRoot("dlc/payloads/" + payload + "/" + relativePath);
        if (!file.empty()) found.push_back(file);
    }
    return found;
}

bool LintContext::hasParticleFile(const std::string& name) const {
    // One theme with the file is enough; the others may lack it.
    return !name.empty() && (!resolve(payloadPath(SkuType::Particles, name)).empty() || !inThemes("particles/" + name).empty());
}

bool LintContext::hasObjectPicture(const std::string& name) const {
    return !name.empty() && (!inThemes(name).empty() || !resolve(name).empty());
}

void LintContext::checkObjectPicture(const std::string& name) {
    if (name.empty()) return;
    // Themes can each have their own picture of this name, so every copy found is decoded, not
    // just the first. Absence is not reported here.
    for (const std::string& file : inThemes(name)) checkPicture(file);
    checkPicture(resolve(name));
}

bool LintContext::hasSoundFile(const std::string& name) const {
    return !name.empty() && !resolveAudioFile(payloadPath(SkuType::SoundEffects, name)).empty();
}

std::string lintKey(const std::string& parent, const std::string& child) {
    // The top level has an empty path, so its keys come out as "dump", not ".dump".
    return parent.empty() ? child : parent + "." + child;
}

std::string lintIndex(const std::string& parent, size_t index) { return parent + "[" + std::to_string(index) + "]"; }

std::string quoted(const std::string& text) { return "\"" + text + "\""; }

}  // namespace zl
