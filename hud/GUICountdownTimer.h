// GUICountdownTimer: a text holder for countdowns. It shows a label made from its own item;
// whoever owns the widget sets the text. Its once-a-second tick changes nothing itself.
#pragma once

#include "gui/LayoutItemNode.h"
#include "gui/ObjFromName.h"
#include "gui/QLBTTFLabel.h"
#include "platform/base/RefPtr.h"
#include "platform/scene/Node.h"

namespace zl {

class QLBTTFLabel;

/// What the countdown's owner hears (nothing calls it yet).
class GUICountdownTimerDelegate {
public:
    virtual ~GUICountdownTimerDelegate() = default;
    virtual void timerUpdatedToTime(float seconds) {}
};

/// A countdown's text.
class GUICountdownTimer : public Node, public LayoutItemNode {
public:
    ZL_REGISTRABLE_CLASS(GUICountdownTimer)

    bool initWithQLBGUIDescription(const LayoutValue& item, QLBGUILayout* layout,
                                   QLBGUILoadLayoutDelegate* delegate) override;
    using LayoutItemNode::initWithQLBGUIDescription;
    QLBTTFLabel* getLabel() const { return label_.get(); }
    void onEnter() override;
    void onExit() override;

private:
    void tick(float dt) {}

    RefPtr<QLBTTFLabel> label_;
};

}  // namespace zl
