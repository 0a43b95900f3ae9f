#include "tools/lint/LayoutLint.h"

#include <json/value.h>

#include <filesystem>
#include <string>

#include "gui/LayoutJson.h"
#include "gui/ObjFromName.h"
#include "gui/QLBGUILayout.h"
#include "gui/QLBGUI_Shared.h"
#include "platform/io/FileSystem.h"
#include "tools/lint/LintContext.h"

namespace zl {

namespace {

// Where the screens' delegates find layout assets.
constexpr char kGuiPayload[] = "dlc/payloads/com.fernwick.zorblift2.gui/";

// The item classes that show the image named by the item's "id" (or "name") with ".png".
bool showsItemImage(const std::string& widgetClass) {
    return widgetClass == "QLBSprite" || widgetClass == "NineSliceSprite" || widgetClass == "GUITiledSprite";
}

// The checks of one layout file, with the places its assets are looked up in.
class LayoutCheck {
public:
    LayoutCheck(LintContext& context, const std::string& file, const Json::Value& root)
        : context_(context), file_(file), directory_(std::filesystem::path(file).parent_path().generic_string()) {
        ownAtlas_ = asset(json::text(root, "export-name") + ".plist");
    }

    void items(const Json::Value& list, const std::string& key);

private:
    // A layout asset the way the screens find it: beside the layout, in the gui payload, or
    // through the content search. "" when none is there.
    std::string asset(const std::string& name) const;
    void item(const Json::Value& item, const std::string& key);

    LintContext& context_;
    std::string file_;
    std::string directory_;
    std::string ownAtlas_;  // the layout's own frame atlas, or ""
};

std::string LayoutCheck::asset(const std::string& name) const {
    if (name.empty()) return {};
    std::error_code ignored;
    const std::string beside = directory_ + "/" + name;
    if (std::filesystem::is_regular_file(beside, ignored)) return beside;
    const std::string inPayload = context_.fileAtRoot(kGuiPayload + name);
    return inPayload.empty() ? context_.resolve(name) : inPayload;
}

void LayoutCheck::items(const Json::Value& list, const std::string& key) {
    if (!list.isArray()) return;
    for (Json::ArrayIndex i = 0; i < list.size(); ++i) item(list[i], lintIndex(key, i));
}

void LayoutCheck::item(const Json::Value& item, const std::string& key) {
    const std::string name = json::text(item, "name");
    const std::string widgetClass = QLBGUILayout::widgetClassName(QLBGUI_Shared::getClassNameFromDescription(item));
    const std::string label = name.empty() ? std::string() : " (item " + quoted(name) + ")";
    if (!ObjFromName::isRegistered(widgetClass))
        context_.add(file_, lintKey(key, "class"), "unregistered class " + quoted(widgetClass) + label);

    std::string base = json::text(item, "id");
    const char* baseKey = "id";
    if (base.empty()) base = name, baseKey = "name";
    if (widgetClass == "QLBGUILayout" && asset(base + ".json").empty())
        context_.add(file_, lintKey(key, baseKey), "no layout file " + quoted(base + ".json"));
    if (showsItemImage(widgetClass)) {
        const std::string image = base + ".png";
        const bool found = context_.atlasHasFrame(ownAtlas_, image) || context_.hasFrame(image) || !asset(image).empty();
        if (!found) context_.add(file_, lintKey(key, baseKey), "no frame or image " + quoted(image));
    }
    items(json::member(item, "children"), lintKey(key, "children"));
}

}  // namespace

void lintLayouts(LintContext& context) {
    for (const std::string& file : context.filesBelow("", ".json")) {
        Json::Value root;
        std::string problem;
        const bool parsed = json::parse(FileSystem::shared().getStringFromFile(file), root, problem);
        if (!json::has(root, "exporter-version")) continue;  // not a layout (catalog, tables, …)
        if (!parsed) context.add(file, "(file)", "does not parse: " + problem.substr(0, problem.find('\n')));
        LayoutCheck(context, file, root).items(json::member(root, "dump"), "dump");
    }
}

}  // namespace zl
