/*
 * Finds layouts by their "exporter-version" key and examines each in two passes. First LayoutCheck
 * walks the item tree under "dump" recursively, checking value kinds, classes and assets while
 * building the key path that tells where a problem sits. Then layoutNestsItself follows nested
 * layout items from file to file, parsing those files afresh, to see whether loading comes back to
 * its start. Both passes look files up through LayoutCheck::asset, so they agree on which file a
 * name means.
 */
#include "tools/lint/LayoutLint.h"

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "gui/LayoutJson.h"
#include "gui/ObjFromName.h"
#include "gui/QLBGUILayout.h"
#include "gui/QLBGUI_Shared.h"
#include "platform/io/FileSystem.h"
#include "platform/media/GeometryText.h"
#include "tools/lint/LintContext.h"

namespace zl {

namespace {

// Where the screens' delegates find layout assets.
constexpr char kGuiPayload[] = "dlc/payloads/com.fernwick.zorblift2.gui/";

// The item classes that show the image named by the item's "id" (or "name") with ".png".
bool showsItemImage(const std::string& widgetClass) {
    return widgetClass == "QLBSprite" || widgetClass == "NineSliceSprite" || widgetClass == "GUITiledSprite";
}

// What a layout key must hold.
enum class JsonKind { Text, Point, Rect, Array, Object };

struct JsonKey {
    const char* key;
    JsonKind kind;
};

// Numbers and booleans pass as Text, while a point or rectangle must be a string that its parser
// accepts; the parsed values are thrown away.
bool hasJsonKind(const LayoutValue& value, JsonKind kind) {
    Vec2 point;
    Rect rect;
    switch (kind) {
        case JsonKind::Text: return value.isString() || value.isNumber() || value.isBool();
        case JsonKind::Point: return value.isString() && parsePointText(value.string(), point);
        case JsonKind::Rect: return value.isString() && parseRectText(value.string(), rect);
        case JsonKind::Array: return value.isArray();
        case JsonKind::Object: return value.isObject();
    }
    return false;
}

const char* jsonKindName(JsonKind kind) {
    switch (kind) {
        case JsonKind::Text: return "a text";
        case JsonKind::Point: return "a point \"{x,y}\"";
        case JsonKind::Rect: return "a rectangle \"{{x,y},{w,h}}\"";
        case JsonKind::Array: return "an array";
        case JsonKind::Object: return "an object";
    }
    return "?";
}

std::string describeJson(const LayoutValue& value) {
    if (value.isObject()) return "an object";
    if (value.isArray()) return "an array";
    if (value.isString()) return quoted(std::string(value.string()));
    return "a value of another kind";
}

// Reports each key of `table` that `value` holds with a value of another kind.
void lintJsonKinds(LintContext& context, const std::string& file, const std::string& prefix, const LayoutValue& value,
                   std::initializer_list<JsonKey> table) {
    for (const JsonKey& entry : table) {
        // Keys are optional: an absent one is no problem.
        if (!json::has(value, entry.key)) continue;
        const LayoutValue& found = json::member(value, entry.key);
        if (!hasJsonKind(found, entry.kind))
            context.add(file, lintKey(prefix, entry.key), describeJson(found) + " where " + jsonKindName(entry.kind) + " belongs");
    }
}

// The checks of one layout file, with the places its assets are looked up in.
class LayoutCheck {
public:
    LayoutCheck(LintContext& context, const std::string& file, const LayoutValue& root)
        : context_(context), file_(file), directory_(std::filesystem::path(file).parent_path().generic_string()) {
        // Done in the body because asset() reads context_ and directory_, which must be set first.
        // An "export-name" of "menu" looks for "menu.plist".
        ownAtlas_ = asset(json::text(root, "export-name") + ".plist");
    }

    void items(const LayoutValue& list, const std::string& key);
    /// A layout asset the way the screens find it, or "".
    std::string assetPath(const std::string& name) const { return asset(name); }

private:
    // A layout asset the way the screens find it: beside the layout, in the gui payload, or
    // through the content search. "" when none is there.
    std::string asset(const std::string& name) const;
    void item(const LayoutValue& item, const std::string& key);

    LintContext& context_;
    std::string file_;
    std::string directory_;
    std::string ownAtlas_;  // the layout's own frame atlas, or ""
};

std::string LayoutCheck::asset(const std::string& name) const {
    if (name.empty()) return {};
    // The first hit wins when a name exists in several places. With the error_code form a path
    // that cannot be examined counts as absent instead of throwing.
    std::error_code ignored;
    const std::string beside = directory_ + "/" + name;
    if (std::filesystem::is_regular_file(beside, ignored)) return beside;
    const std::string inPayload = context_.fileAtRoot(kGuiPayload + name);
    return inPayload.empty() ? context_.resolve(name) : inPayload;
}

void LayoutCheck::items(const LayoutValue& list, const std::string& key) {
    // A "dump" or "children" of the wrong kind was already reported by lintJsonKinds, so it is
    // passed over silently.
    if (!list.isArray()) return;
    for (size_t i = 0; i < list.size(); ++i) item(list[i], lintIndex(key, i));
}

void LayoutCheck::item(const LayoutValue& item, const std::string& key) {
    if (!item.isObject()) {
        context_.add(file_, key, "an item must be an object");
        return;
    }
    lintJsonKinds(context_, file_, key, item,
                  {{"name", JsonKind::Text}, {"class", JsonKind::Text}, {"id", JsonKind::Text}, {"misc", JsonKind::Text},
                   {"position", JsonKind::Point}, {"rect", JsonKind::Rect}, {"children", JsonKind::Array},
                   {"properties", JsonKind::Object}});
    const std::string name = json::text(item, "name");
    // nestedLayoutFiles finds the class with the same two calls; keep them alike, or the two
    // passes disagree on which items are nested layouts.
    const std::string widgetClass = QLBGUILayout::widgetClassName(QLBGUI_Shared::getClassNameFromDescription(item));
    const std::string label = name.empty() ? std::string() : " (item " + quoted(name) + ")";
    if (!ObjFromName::isRegistered(widgetClass))
        context_.add(file_, lintKey(key, "class"), "unregistered class " + quoted(widgetClass) + label);

    // baseKey follows the fallback, so a problem points at the key that supplied the name: with an
    // empty "id" and the name "ok", a missing "ok.png" is reported at "dump[0].name".
    std::string base = json::text(item, "id");
    const char* baseKey = "id";
    if (base.empty()) base = name, baseKey = "name";
    if (widgetClass == "QLBGUILayout" && asset(base + ".json").empty())
        context_.add(file_, lintKey(key, baseKey), "no layout file " + quoted(base + ".json"));
    if (showsItemImage(widgetClass)) {
        const std::string image = base + ".png";
        // The layout's own atlas is asked before the shared ones, and a loose file is looked for
        // only when neither has the frame.
        const bool inAtlas = context_.atlasHasFrame(ownAtlas_, image) || context_.hasFrame(image);
        const std::string picture = inAtlas ? std::string() : asset(image);
        if (!inAtlas && picture.empty()) context_.add(file_, lintKey(key, baseKey), "no frame or image " + quoted(image));
        // For an atlas frame or a missing image `picture` is empty, which checkPicture ignores.
        context_.checkPicture(picture);
    }
    items(json::member(item, "children"), lintKey(key, "children"));
}

// The layout files the nested layout items of `root` load, as the loader finds them.
std::vector<std::string> nestedLayoutFiles(LintContext& context, const std::string& file, const LayoutValue& items) {
    // Goes depth first in item order, into the children of each item whatever its class. A file
    // named by two items is listed twice.
    std::vector<std::string> found;
    if (!items.isArray()) return found;
    for (const LayoutValue& item : items) {
        if (QLBGUILayout::widgetClassName(QLBGUI_Shared::getClassNameFromDescription(item)) == "QLBGUILayout") {
            std::string base = json::text(item, "id");
            if (base.empty()) base = json::text(item, "name");
            // A null root will do because only asset() is wanted, which needs the directory of
            // `file` but not the atlas. A name without a file is left out; LayoutCheck::item
            // reports it.
            const std::string nested = LayoutCheck(context, file, LayoutValue::null()).assetPath(base + ".json");
            if (!nested.empty()) found.push_back(nested);
        }
        for (const std::string& inner : nestedLayoutFiles(context, file, json::member(item, "children"))) found.push_back(inner);
    }
    return found;
}

// Whether loading `chain.back()` comes back to `chain.front()`; `chain` ends with the loop when it does.
bool layoutNestsItself(LintContext& context, std::vector<std::string>& chain) {
    // Depth-first search with `chain` as the current path, which must hold at least the starting
    // file. On false the chain is back as it came in; on true it keeps the loop, as in a.json,
    // b.json, a.json.
    LayoutDocument document;
    std::string ignored;
    document.parse(FileSystem::shared().getStringFromFile(chain.back()), ignored);
    for (const std::string& nested : nestedLayoutFiles(context, chain.back(), json::member(document.root(), "dump"))) {
        // Normalised because the lookup joins names as text and can spell one file in two ways,
        // such as "gui/x/../a.json" and "gui/a.json".
        const bool back = std::filesystem::path(nested).lexically_normal() == std::filesystem::path(chain.front()).lexically_normal();
        // Without this skip, a chain a, b, c whose last file nests b again would go round without
        // end. That loop is found when b itself is the start.
        if (!back && std::find(chain.begin(), chain.end(), nested) != chain.end()) continue;  // another file's loop
        chain.push_back(nested);
        if (back || layoutNestsItself(context, chain)) return true;
        // Taken off before the next sibling, so a file shared by two branches is walked again and
        // not mistaken for a loop.
        chain.pop_back();
    }
    return false;
}

std::string layoutChain(const std::vector<std::string>& chain) {
    std::string text;
    for (const std::string& file : chain) text += (text.empty() ? "" : " -> ") + std::filesystem::path(file).filename().string();
    return text;
}

}  // namespace

void lintLayouts(LintContext& context) {
    for (const std::string& file : context.filesBelow("", ".json")) {
        LayoutDocument document;
        std::string problem;
        // The result is held until the key test has run, so that JSON files of other kinds are not
        // reported as bad layouts.
        const bool parsed = document.parse(FileSystem::shared().getStringFromFile(file), problem);
        const LayoutValue& root = document.root();
        if (!json::has(root, "exporter-version")) continue;  // not a layout (catalog, tables, …)
        // Keeps the first line of the parser's message, as the report prints one line per problem.
        // Without a line break, find gives npos and substr keeps the whole text.
        if (!parsed) context.add(file, "(file)", "does not parse: " + problem.substr(0, problem.find('\n')));
        lintJsonKinds(context, file, "", root,
                      {{"export-name", JsonKind::Text}, {"export-rect", JsonKind::Rect}, {"dump", JsonKind::Array}});
        LayoutCheck(context, file, root).items(json::member(root, "dump"), "dump");
        // Each layout starts its own search, so a loop of two layouts is reported once for each of
        // them.
        std::vector<std::string> chain = {file};
        if (layoutNestsItself(context, chain)) context.add(file, "dump", "the layout nests itself: " + layoutChain(chain));
    }
}

}  // namespace zl
