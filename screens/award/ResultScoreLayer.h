// ResultScoreLayer: the results of a run: its score and coins against the best, the buttons to
// share, to see the leaderboard, the adventures and to go on to the store, and a push panel
// that offers either free coins for a video or a character the player does not own yet. A
// video watched from here credits 200 coins on the next frame.
#pragma once

#include <string>

#include "app/QLBScene.h"
#include "platform/base/RefPtr.h"
#include "screens/award/AwardScreen.h"

namespace zl {

class VGSInAppPurchase;

/// The results scene.
class ResultScoreLayer : public QLBScene, public AwardScreen {
public:
    static constexpr char kLayout[] = "gui-settlement.json";
    static constexpr char kPushLayout[] = "widget-push-dialog.json";
    static constexpr char kMusic[] = "gameover.aac";
    /// Coins a free-coins video credits here.
    static constexpr int kRefreshCoins = 200;
    /// Draws below this show the coins panel; the rest the character panel.
    static constexpr int kCoinsPanelDraws = 70;
    /// The custom events of entering the screen.
    static constexpr int kEnterEvent = 72;

    static ResultScoreLayer* create();
    bool init() override;
    ~ResultScoreLayer() override;
    static void registerClass();

    void onEnter() override;
    void onExit() override;
    void update(float dt) override;
    /// Raises the best score and fills the score, best and coin labels; sends the events.
    void updateUI();

    /// The platform side credited a free-coins video: the next frame adds the coins.
    static void setRefreshFlag(bool refresh) { refresh_ = refresh; }
    static bool getRefreshFlag() { return refresh_; }

    /// The custom event of a rounded score (0: none): 43 per hundred from 1 to 999, 53 above.
    static int scoreEvent(long long score);
    /// The custom event of the coins collected (0: none).
    static int coinsEvent(int coins);
    /// The characters the push panel may offer: not owned and not secret, in catalog order.
    static std::vector<VGSInAppPurchase*> pushCandidates();

    int getDraw() const { return draw_; }
    void setDraw(int draw) { draw_ = draw; }
    /// Shows the push panel for the current draw.
    void showPushPanel();
    VGSInAppPurchase* getPushedCharacter() const { return pushed_.get(); }
    void setPushedCharacter(VGSInAppPurchase* product);
    /// The "button-unlock" tap: buys the pushed character, or opens the bank when short.
    void unlockPushedCharacter();
    QLBGUILayout* getPushDialog() const { return pushDialog_.get(); }
    /// Handles a tap on the button called `name` (the click handler, and tests).
    void pressButton(const std::string& name);

private:
    void onButton(Ref* object);
    void applyRefresh();
    void showCoinsPanel();
    void showCharacterPanel();

    static bool refresh_;
    int draw_ = 0;
    RefPtr<QLBGUILayout> pushDialog_;
    RefPtr<VGSInAppPurchase> pushed_;
};

}  // namespace zl
