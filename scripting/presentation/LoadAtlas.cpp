/*
 * Registers a downloaded character's sprite frames with the shared frame store, then reports that
 * character to analytics if its SKU has an event number. The definition supplies the SKU and the
 * atlas name, which update joins into one payload path. The URL action here just stores its text.
 */
#include "scripting/presentation/LoadAtlas.h"

#include <string_view>

#include "bridge/Analytics.h"
#include "platform/base/Dictionary.h"
#include "platform/base/String.h"
#include "platform/io/FileSystem.h"
#include "platform/media/FrameAtlasStore.h"

namespace zl::actions {

int LoadAtlas::analyticsEventForSku(const std::string& sku) {
    static constexpr std::pair<std::string_view, int> kEvents[] = {
        {"com.fernwick.zorblift2.char.ponpon", 35}, {"com.fernwick.zorblift2.char.bluto", 36},
        {"com.fernwick.zorblift2.char.rosie", 37},  {"com.fernwick.zorblift2.char.penny", 38},
        {"com.fernwick.zorblift2.char.pepper", 39}, {"com.fernwick.zorblift2.char.dizzy", 40},
        {"com.fernwick.zorblift2.char.foxworthy", 41}, {"com.fernwick.zorblift2.char.rolf", 42},
    };
    // The match is exact and case-sensitive. An unlisted SKU falls through to 0, which update
    // takes as "nothing to report", so no real event may use 0.
    for (const auto& [name, event] : kEvents) {
        if (name == sku) return event;
    }
    return 0;
}

bool LoadAtlas::initWithDef(Dictionary* definition, GameObjectDef* def) {
    GameObjectActionInstant::initWithDef(definition, def);
    if (!definition) return true;
    sku_ = definition->valueForKey("sku")->text();
    atlas_ = definition->valueForKey("atlas")->text();
    return true;
}

void LoadAtlas::update(float) {
    // Sku "a" with atlas "b.plist" looks up "dlc/payloads/a/b.plist".
    const std::string path = FileSystem::shared().fullPathForFilename(formatString("dlc/payloads/%s/%s", sku_.c_str(), atlas_.c_str()));
    FrameAtlasStore::shared().addSpriteFramesWithFile(path);
    // Sent on each run, not just the first.
    if (const int event = analyticsEventForSku(sku_)) Analytics::trackCustomEvent(event);
}

bool OpenURL::initWithDef(Dictionary* definition, GameObjectDef* def) {
    GameObjectActionInstant::initWithDef(definition, def);
    if (definition) url_ = definition->valueForKey("url")->text();
    return true;
}

}  // namespace zl::actions
