// The actions that relate an object to the visible screen: ScreenWrap moves an object that
// left the view on an enabled side to just beyond the opposite side; ConstrainToScreen keeps a
// marker child at its parent's origin but inside the view.
#pragma once

#include <optional>
#include <string>

#include "world/GameObjectAction.h"

namespace zl::actions {

/// Wraps the object around the view. Keys: "left", "right", "top", "bottom" (bools).
class ScreenWrap : public GameObjectActionInstant {
public:
    ZL_ACTION_CLASS(ScreenWrap)
    bool initWithDef(Dictionary* definition, GameObjectDef* def) override;
    void update(float t) override;

private:
    bool left_ = false, right_ = false, top_ = false, bottom_ = false;
};

/// Holds a child marker inside the view. Keys: "TopOffset", "BottomOffset", "LeftOffset",
/// "RightOffset": points, or a share of the view with a trailing "%"; absent: not held.
class ConstrainToScreen : public GameObjectActionInstant {
public:
    ZL_ACTION_CLASS(ConstrainToScreen)
    bool initWithDef(Dictionary* definition, GameObjectDef* def) override;
    void update(float t) override;

    /// An offset text in points for a view side of `viewLength` points; none when the text is
    /// empty or holds a letter.
    static std::optional<float> offsetFromText(const std::string& text, float viewLength);

private:
    std::string top_, bottom_, left_, right_;
};

}  // namespace zl::actions
