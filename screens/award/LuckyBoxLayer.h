// LuckyBoxLayer: the screen that opens one lucky box. The box pulses until the player taps
// it; the tap pays one wager and draws a prize, which is shown with its picture and texts.
// A prize of coloured eggs shows how many of them the secret character needs, and the egg that
// completes the set hatches the character at once: it is bought with the eggs (which the
// player keeps), selected, and the hatching screen takes this one's place.
//
// States: 0 closed, 1 opening, 2 prize shown. Every prize drawn is traced as
// {"kind":"prize","box":<wager>,"prize":<item>,"amount":A}.
#pragma once

#include <string>

#include "gui/QLBModalLayer.h"
#include "platform/base/RefPtr.h"
#include "screens/award/AwardDelegate.h"
#include "screens/award/AwardScreen.h"

namespace zl {

class LuckyBoxPrize;
class VGSInAppPurchase;

/// The lucky-box opening screen.
class LuckyBoxLayer : public QLBModalLayer, public AwardScreen, public AwardDelegate {
public:
    static constexpr char kLayout[] = "gui-lucky-prize.json";
    static constexpr char kDescriptionText[] = "Collect enough eggs to hatch a friend!";
    static constexpr char kTapText[] = "Tap the Lucky Box to look inside!";
    /// The prize sound, in the sound-effects payload.
    static constexpr char kPrizeSound[] = "sfx-prize-awarded-mega.aac";
    /// The game whose description words every prize (except a plain "eggs" item).
    static constexpr char kEggsGame[] = "com.fernwick.zorblift2.luckybox.game.eggs";
    /// Seconds of one half of the box's pulse, and its largest scale.
    static constexpr float kPulseSeconds = 1.0f, kPulseScale = 1.25f;
    enum State { kClosed = 0, kOpening = 1, kPrizeShown = 2 };

    /// A screen for the first wager the player owns, reporting to `delegate` (not retained);
    /// null when no wager is owned or the layout does not load.
    static LuckyBoxLayer* create(AwardDelegate* delegate);
    bool initWithDelegate(AwardDelegate* delegate);
    ~LuckyBoxLayer() override;

    void handleButtonWithNotification(Ref* object) override;
    void onEnter() override;
    void onExit() override;
    /// The hatching screen closed: this screen closes with it.
    void onClosed(Node* screen) override;

    /// Opens the box (the tap on "luckyboxbutton" in state 0).
    void openBox();
    int getState() const { return state_; }
    const std::string& getWager() const { return wager_; }
    LuckyBoxPrize* getPrize() const { return prize_.get(); }
    /// True when the box could not be opened (no table, no prize): nothing was paid.
    bool couldNotOpen() const { return failed_; }
    Node* getUnlockWidget() const { return unlockWidget_.get(); }
    /// Whether the prize's picture is in place (the secret check has run with it).
    bool isPrizePictureShown() const { return pictureShown_; }

    /// The text "prizename" shows for `prize`.
    static std::string prizeText(const LuckyBoxPrize& prize);
    /// The achievement (2 or 5) opening a box unlocks when `opened` boxes were opened before;
    /// 0 for none.
    static int achievementForOpening(int opened);

private:
    void showPrize();
    void prizePictureReady(SpriteNode* picture);
    void checkSecretItem();
    void hatch(VGSInAppPurchase* secret);
    void close();

    AwardDelegate* delegate_ = nullptr;
    std::string wager_;
    int state_ = kClosed;
    bool failed_ = false;
    bool pictureShown_ = false;
    bool secretChecked_ = false;
    RefPtr<LuckyBoxPrize> prize_;
    RefPtr<Node> unlockWidget_;
};

}  // namespace zl
