// CollectableUnlockedWidget: the egg that hatches a secret character. The egg wobbles until
// the player taps it; the first tap cracks it, the second breaks it open and shows the new
// friend, who is then credited (once: a character already unlocked by the lucky box is not
// given again) and announced to the adventures as a purchase.
//
// States: 0 egg shown, 1 cracked, 2 creature shown.
#pragma once

#include "gui/QLBModalLayer.h"
#include "platform/base/RefPtr.h"
#include "screens/award/AwardScreen.h"

namespace zl {

class AwardDelegate;
class VGSInAppPurchase;

/// The egg-hatching screen.
class CollectableUnlockedWidget : public QLBModalLayer, public AwardScreen {
public:
    static constexpr char kLayout[] = "widget-collectable-unlocked.json";
    /// Seconds between breaking the egg and showing the creature.
    static constexpr float kRevealDelay = 0.25f;
    enum State { kEgg = 0, kCracked = 1, kCreature = 2 };

    /// The screen for the unlocked `product`, hatched by `amount` of `prize` (may be null);
    /// null when its layout does not load.
    static CollectableUnlockedWidget* create(VGSInAppPurchase* product, VGSInAppPurchase* prize, int amount,
                                             AwardDelegate* delegate);
    bool initWithProduct(VGSInAppPurchase* product, VGSInAppPurchase* prize, int amount, AwardDelegate* delegate);

    void handleButtonWithNotification(Ref* object) override;
    void onEnter() override;
    void onExit() override;

    /// The tap on the egg ("prize"): crack it, then break it open.
    void tapEgg();
    int getState() const { return state_; }
    VGSInAppPurchase* getProduct() const { return product_.get(); }

private:
    void playCrack();
    void revealCreature(float);

    RefPtr<VGSInAppPurchase> product_, prize_;
    int amount_ = 0;
    int state_ = kEgg;
    bool revealing_ = false;
    AwardDelegate* delegate_ = nullptr;
};

}  // namespace zl
