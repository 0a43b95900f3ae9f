// GUIShieldButton: the in-run shield button. It shows while the player owns a shield, with the
// count in character-map digits; a press sends "boost-shield" to the world (its scripts use
// one owned shield) and the button stays disabled until the shield ends ("ZL2ShieldEnded").
// During the teaching any click counts as the shield lesson's press.
#pragma once

#include "gui/QLBBounceButton.h"
#include "hud/CharMapLabel.h"
#include "platform/base/RefPtr.h"

namespace zl {

class CharMapLabel;

/// The shield button of the run.
class GUIShieldButton : public QLBBounceButton {
public:
    ZL_REGISTRABLE_CLASS(GUIShieldButton)
    static constexpr char kShieldItem[] = "com.fernwick.zorblift2.boosts.shield";
    /// The count's digits' height (points).
    static constexpr float kCountDigits = 13;

    ~GUIShieldButton() override;
    bool initWithQLBGUIDescription(const LayoutValue& item, QLBGUILayout* layout,
                                   QLBGUILoadLayoutDelegate* delegate) override;
    using QLBBounceButton::initWithQLBGUIDescription;

    /// Shown with the count while a shield is owned and the button is enabled; hidden otherwise.
    void updateState();
    CharMapLabel* getCountLabel() const { return count_.get(); }

    void onEnter() override;
    void onExit() override;

protected:
    QLBBounceButton* newButtonOfSameKind() const override { return new GUIShieldButton(); }

private:
    void onClick(Ref* object);

    RefPtr<CharMapLabel> count_;
};

}  // namespace zl
