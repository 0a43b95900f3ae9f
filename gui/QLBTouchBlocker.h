// QLBTouchBlocker: an invisible node that swallows every touch starting inside its rectangle
// before any button sees it (it asks ahead of the buttons, at priority −128). An invisible
// blocker, or one inside an invisible container, lets touches through. Created in code.
#pragma once

#include "gui/LayoutItemNode.h"
#include "platform/input/TouchDelegate.h"
#include "platform/scene/Node.h"

namespace zl {

/// Swallows the touches that start inside it.
class QLBTouchBlocker : public Node, public TouchDelegate, public LayoutItemNode {
public:
    static constexpr int kTouchPriority = -128;

    static QLBTouchBlocker* create();

    /// Takes (and so swallows) a touch that starts inside its world rectangle.
    bool ccTouchBegan(Touch* touch) override;
    void onEnter() override;
    void onExit() override;
};

}  // namespace zl
