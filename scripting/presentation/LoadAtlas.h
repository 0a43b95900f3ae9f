// LoadAtlas and OpenURL. LoadAtlas adds a character's frame atlas ("atlas" in the payload of
// the character "sku") to the frame store and reports the character to analytics. OpenURL
// keeps its "url" and does nothing when run.
#pragma once

#include <string>

#include "world/GameObjectAction.h"

namespace zl::actions {

/// Loads a character atlas.
class LoadAtlas : public GameObjectActionInstant {
public:
    ZL_ACTION_CLASS(LoadAtlas)
    bool initWithDef(Dictionary* definition, GameObjectDef* def) override;
    void update(float t) override;
    /// The analytics event of a character SKU, or 0 for one that has none.
    static int analyticsEventForSku(const std::string& sku);

private:
    std::string sku_, atlas_;
};

/// An address in a definition; running it has no effect.
class OpenURL : public GameObjectActionInstant {
public:
    ZL_ACTION_CLASS(OpenURL)
    bool initWithDef(Dictionary* definition, GameObjectDef* def) override;
    const std::string& getURL() const { return url_; }

private:
    std::string url_;
};

}  // namespace zl::actions
