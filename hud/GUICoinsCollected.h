// GUICoinsCollected: the coins picked up in the run, in character-map digits that replace the
// layout label "text-coins-collected"; updated every frame on screen.
#pragma once

#include "gui/LayoutItemNode.h"
#include "gui/ObjFromName.h"
#include "hud/CharMapLabel.h"
#include "platform/base/RefPtr.h"
#include "platform/scene/Node.h"

namespace zl {

class CharMapLabel;

/// The run's coin count.
class GUICoinsCollected : public Node, public LayoutItemNode {
public:
    ZL_REGISTRABLE_CLASS(GUICoinsCollected)
    /// The digits' height (points).
    static constexpr float kDigits = 16.25f;

    bool initWithQLBGUIDescription(const LayoutValue& item, QLBGUILayout* layout,
                                   QLBGUILoadLayoutDelegate* delegate) override;
    using LayoutItemNode::initWithQLBGUIDescription;

    CharMapLabel* getCoinsCollected() const { return coins_.get(); }
    void setCoinsCollected(CharMapLabel* label);

    void onEnter() override;
    void onExit() override;
    void update(float dt) override;

private:
    RefPtr<CharMapLabel> coins_;
};

}  // namespace zl
