// Shared by the camera, theme, pattern, contact, stream and game tests: the window size the
// world sees, and definitions of simple object types.
#pragma once

#include "platform/scene/SceneManager.h"
#include "tests/world/WorldTestSupport.h"

namespace zl::test {

/// Makes the window (design size) `width` x `height` points.
inline void setWindow(float width, float height) {
    View& view = SceneManager::shared().getView();
    view.setFrameSize(Size(width, height));
    view.setDesignResolutionSize(Size(width, height), ResolutionPolicy::ExactFit);
}

/// A definition without physics.
inline Dictionary* plainDef() { return D({{"health", S("1")}}); }

/// A static box of `width` x `height` points with an optional "isa" parent.
inline Dictionary* staticBoxDef(float width, float height, const std::string& isa = "") {
    Dictionary* d = D({{"physics", D({{"body-type", S("static")},
                                     {"shape", D({{"type", S("box")},
                                                  {"width", S(std::to_string(width))},
                                                  {"height", S(std::to_string(height))}})}})}});
    if (!isa.empty()) d->setString(isa, "isa");
    return d;
}

/// A dynamic ball of `radius` points.
inline Dictionary* ballDef(float radius, float restitution = 0) {
    return D({{"physics", D({{"body-type", S("dynamic")},
                            {"shape", D({{"type", S("circle")},
                                         {"radius", S(std::to_string(radius))},
                                         {"density", S("1")},
                                         {"restitution", S(std::to_string(restitution))}})}})}});
}

}  // namespace zl::test
