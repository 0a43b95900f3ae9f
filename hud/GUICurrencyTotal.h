// GUICurrencyTotal: the player's amount of one currency with a shortcut to the bank. From its
// layout it takes the last text label as the amount and the last button inside itself as the
// bank button. The amount follows "QLBCurrencyModified"; a reward the platform side credits
// raises the class-wide amountIsUpdat flag, which the first total to update after it clears.
// GUICoinTotal and GUIGemTotal are the two kinds the screens place.
#pragma once

#include <string>

#include "gui/LayoutItemNode.h"
#include "gui/ObjFromName.h"
#include "gui/QLBBounceButton.h"
#include "platform/render/TextLabel.h"
#include "platform/base/RefPtr.h"
#include "platform/scene/Node.h"

namespace zl {

class QLBBounceButton;
class TextLabel;
class VGSInAppPurchase;

/// A currency amount on screen (base: always 0).
class GUICurrencyTotal : public Node, public LayoutItemNode {
public:
    ZL_REGISTRABLE_CLASS(GUICurrencyTotal)
    /// The class-factory name of the bank screen the bank button opens.
    static constexpr char kBankSceneClass[] = "BankLayer";
    /// Set when the platform side credited a reward; the next per-frame update clears it.
    static bool amountIsUpdat;

    ~GUICurrencyTotal() override;

    virtual int getDisplayAmount() const { return 0; }
    virtual std::string getType() const { return "GUICurrencyTotal"; }
    /// The sound a purchase of this currency plays ("" for none).
    virtual std::string getSoundFileName(VGSInAppPurchase* purchase) const { return {}; }

    bool initWithQLBGUIDescription(const LayoutValue& item, QLBGUILayout* layout,
                                   QLBGUILoadLayoutDelegate* delegate) override;
    using LayoutItemNode::initWithQLBGUIDescription;

    TextLabel* getAmountLabel() const { return amount_.get(); }
    QLBBounceButton* getBankButton() const { return bank_.get(); }
    /// The amount label shows getDisplayAmount().
    void updateAmount();

    void onEnter() override;
    void onExit() override;
    void update(float dt) override;

private:
    void onButton(Ref* object);

    RefPtr<TextLabel> amount_;
    RefPtr<QLBBounceButton> bank_;
};

/// The coins owned.
class GUICoinTotal : public GUICurrencyTotal {
public:
    ZL_REGISTRABLE_CLASS(GUICoinTotal)
    int getDisplayAmount() const override;
    std::string getType() const override { return "Coins"; }
    std::string getSoundFileName(VGSInAppPurchase* purchase) const override;
};

/// The gems owned.
class GUIGemTotal : public GUICurrencyTotal {
public:
    ZL_REGISTRABLE_CLASS(GUIGemTotal)
    int getDisplayAmount() const override;
    std::string getType() const override { return "Gems"; }
    std::string getSoundFileName(VGSInAppPurchase* purchase) const override;
};

}  // namespace zl
