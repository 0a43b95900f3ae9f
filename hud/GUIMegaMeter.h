// GUIMegaMeter: the mega-mode meter. Its bar "megafill" shows the tokens collected toward mega
// mode ("fever-mode-token-count" of "fever-mode-token-max"), from a floor of 16 % (the empty
// meter still shows its cap) to 100 %. A maximum of 0 or less, as before the player has set
// one, shows the empty meter: no token can have counted toward it yet.
#pragma once

#include "gui/LayoutItemNode.h"
#include "gui/ObjFromName.h"
#include "gui/ProgressBar.h"
#include "platform/base/RefPtr.h"
#include "platform/scene/Node.h"

namespace zl {

class ProgressBar;

/// The mega-mode meter.
class GUIMegaMeter : public Node, public LayoutItemNode {
public:
    ZL_REGISTRABLE_CLASS(GUIMegaMeter)
    /// The progress of an empty meter.
    static constexpr float kFloor = 0.16f;

    bool initWithQLBGUIDescription(const LayoutValue& item, QLBGUILayout* layout,
                                   QLBGUILoadLayoutDelegate* delegate) override;
    using LayoutItemNode::initWithQLBGUIDescription;

    /// The bar's progress for `count` tokens of `max`.
    static float fillFor(float count, float max);

    ProgressBar* getFill() const { return fill_.get(); }
    Node* getBurst() const { return burst_.get(); }

    void onEnter() override;
    void onExit() override;
    void update(float dt) override;

private:
    RefPtr<ProgressBar> fill_;
    RefPtr<Node> burst_;
};

}  // namespace zl
