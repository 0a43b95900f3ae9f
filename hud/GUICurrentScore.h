// GUICurrentScore: the run's score and multiplier, in character-map digits that replace the
// layout labels "text-current-score" and "text-multiplier". Updated every frame on screen; a
// multiplier of 100 or more is squeezed to 0.6 of its width.
#pragma once

#include "gui/LayoutItemNode.h"
#include "gui/ObjFromName.h"
#include "hud/CharMapLabel.h"
#include "platform/base/RefPtr.h"
#include "platform/scene/Node.h"

namespace zl {

class CharMapLabel;

/// The score and multiplier display of the run.
class GUICurrentScore : public Node, public LayoutItemNode {
public:
    ZL_REGISTRABLE_CLASS(GUICurrentScore)
    /// Horizontal scale of a multiplier of three digits.
    static constexpr float kWideMultiplierScale = 0.6f;
    /// The digits' heights (points).
    static constexpr float kScoreDigits = 19.5f, kMultiplierDigits = 13;

    bool initWithQLBGUIDescription(const LayoutValue& item, QLBGUILayout* layout,
                                   QLBGUILoadLayoutDelegate* delegate) override;
    using LayoutItemNode::initWithQLBGUIDescription;

    CharMapLabel* getCurrentScore() const { return score_.get(); }
    void setCurrentScore(CharMapLabel* label);
    CharMapLabel* getCurrentMultiplier() const { return multiplier_.get(); }
    void setCurrentMultiplier(CharMapLabel* label);

    void onEnter() override;
    void onExit() override;
    /// Shows the score keeper's score and multiplier, rounded.
    void update(float dt) override;

private:
    RefPtr<CharMapLabel> score_, multiplier_;
};

}  // namespace zl
