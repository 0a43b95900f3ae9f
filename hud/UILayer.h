// UILayer: the heads-up layer of a run, above the world. It loads "gui-ingame-main.json" and
// drives four flows:
//   - the save-me offer: when the player falls out of view ("triggerSaveStarPrompt") a panel
//     offers to go on for gems (the price doubles after every paid save) or for a video; with
//     too few gems a buy-gems panel offers one of three gem packs instead. An accepted offer
//     ends in a 3-2-1 countdown and the player is revived; at most three saves a run
//     (UILayerSaveMe.cpp);
//   - the power-up timers, one bar per running power-up, stacked upward (UILayerTimers.cpp);
//   - the pause button, and pausing its own animations and the toasts with the run;
//   - the teaching's hooks: the shield lesson and the save-me lesson.
// Only one exists at a time (instance()).
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "gui/QLBBounceButton.h"
#include "gui/QLBGUILayout.h"
#include "hud/GUIPowerupTimer.h"
#include "hud/GUIShieldButton.h"
#include "hud/GuiLayoutDelegate.h"
#include "platform/media/Texture.h"
#include "platform/render/TextLabel.h"
#include "platform/base/RefPtr.h"
#include "platform/scene/Layer.h"
#include "world/GameLayers.h"

namespace zl {

class Dictionary;
class GUIPowerupTimer;
class GUIShieldButton;
class QLBBounceButton;
class QLBGUILayout;
class Texture;
class TextLabel;
class ZLWorld;

/// The heads-up layer of a run.
class UILayer : public Layer, public GuiLayoutDelegate, public GameInterfaceLayer {
public:
    static constexpr char kLayoutFile[] = "gui-ingame-main.json";
    static constexpr char kSaveMePanel[] = "widget-ingame-saveme";
    static constexpr char kBuyGemsPanel[] = "widget-ingame-buygems";
    static constexpr int kSaveMeLimit = 3;
    /// Tag of the teaching overlay; tags of the countdown's numbers (1, 2, 3).
    static constexpr int kTeachingTag = 99, kCountdownTag = 100;
    /// Seconds from the countdown's start to the revive.
    static constexpr float kCountdownSeconds = 4.05f;
    /// The gem packs the buy-gems panel offers.
    struct GemPack {
        const char* productId;
        const char* amount;
        const char* name;
    };
    static const GemPack kGemPacks[3];

    static UILayer* create();
    bool init() override;
    ~UILayer() override;
    /// The current layer, or null.
    static UILayer* instance();

    // --- The game scene's side ------------------------------------------------------------------
    void setGame(Game* game) override { game_ = game; }
    Game* getGame() const { return game_; }
    void showLayer() override;
    bool isLayerShown() const override { return shown_; }
    void setLayerShown(bool shown) override { shown_ = shown; }
    void pauseLayer() override { pause(); }
    void resumeLayer() override { resume(); }
    void performSaveMe() override { gemRevive(); }
    void startSaveCountdown() override { saveTimeCountdown(true); }
    bool showHowToPanel(int panel) override;
    int howToPanelOf(const Node* button) const override;
    void hideHowToPanel(int panel) override;

    /// Pauses its own animations, the timers and the toasts, and hides itself; resume() undoes it.
    void pause();
    void resume();
    void hideHowToDialog();
    void hideHowToAdventures();
    void hideHowToMegamode();
    /// The 3-2-1 countdown, then the revive (paid with gems, or by the watched video).
    void saveTimeCountdown(bool byVideo);

    // --- Power-up timers ------------------------------------------------------------------------
    void showPowerUpTimer(GUIPowerupTimer* timer);
    void hidePowerUpTimer(GUIPowerupTimer* timer);
    void removeTimer(GUIPowerupTimer* timer);
    const std::vector<RefPtr<GUIPowerupTimer>>& getTimers() const { return timers_; }
    GUIPowerupTimer* getTimerTemplate() const { return timerTemplate_.get(); }
    Node* getTimerContainer() const { return timerContainer_.get(); }

    // --- What tests and the autopilot look at -----------------------------------------------------
    bool getIsShow() const { return isShow_; }
    void setIsShow(bool show) { isShow_ = show; }
    int getSaveMeCount() const { return saveMeCount_; }
    int getOfferedPack() const { return offeredPack_; }
    bool isHandled() const { return handled_; }
    bool isSaveChosen() const { return saveChosen_; }
    QLBGUILayout* getSaveMePanel() const { return saveMe_.get(); }
    QLBGUILayout* getBuyGemsPanel() const { return buyGems_.get(); }
    QLBBounceButton* getPauseButton() const { return pauseButton_.get(); }
    GUIShieldButton* getShieldButton() const { return shield_.get(); }
    Node* getNamed(const std::string& name) const;
    const Vec2& getSaveMeHome() const { return saveMeHome_; }
    /// Where the world's events go instead of the world (a layer tested without a run).
    using WorldEventSink = std::function<void(const std::string& event)>;
    void setWorldEventSink(WorldEventSink sink) { worldEvents_ = std::move(sink); }

    // --- Layout delegate ------------------------------------------------------------------------
    void QLBGUIFinishedLoadingLayoutNamed(const std::string& layoutName, QLBGUILayout* layout) override;

    void onEnter() override;
    void onExit() override;

private:
    void takeWidgets(QLBGUILayout* layout);
    void takeSaveMeWidgets();
    void setupTimerContainer(QLBGUILayout* bottom);
    void preloadTimerIcons();

    void onButton(Ref* object);
    void onJumpOff();
    void onTeachingEnemy();
    void onTeachingStartGame();
    void hideHowTo(const char* name);
    void removeTeachingOverlay();

    // UILayerSaveMe.cpp
    void onSaveMePrompt(Ref* object);
    void offerBuyGems();
    void offerGemSave(Dictionary* info);
    void placeCostLabels(int price, int gems);
    void saveMeTimeout();
    void withdrawOffer();
    void onStopSaveMe();
    void onBuyLifeSucceed();
    void skipSaveMe();
    void chooseVideo();
    void chooseGems();
    void gemRevive();
    void videoRevive();
    void finishRevive();
    void hideSaveMePanel();
    void pauseWorld();
    void resumeWorld();
    void killPlayer();
    void sendWorldEvent(const char* event);
    ZLWorld* world() const;

    // UILayerTimers.cpp
    void onPowerupStarted(Ref* object);
    float timerHeight() const;

    Game* game_ = nullptr;  // owns this layer
    bool shown_ = false;
    bool isShow_ = false;
    std::vector<RefPtr<GUIPowerupTimer>> timers_;
    RefPtr<GUIPowerupTimer> timerTemplate_;
    Vec2 timerOrigin_;
    RefPtr<Node> timerContainer_;
    RefPtr<GUIShieldButton> shield_;
    RefPtr<QLBBounceButton> pauseButton_;
    RefPtr<QLBGUILayout> main_, saveMe_, buyGems_, buyGemsSale_;
    Vec2 saveMeHome_;
    Vec2 gemButtonHome_;  // where the gem button stands beside the video button
    RefPtr<Node> dummyPlayer_, buttonSaveMe_, buttonSaveMeGem_, buttonAd_, skipButton_, gemIcon_, gemTotalIcon_;
    RefPtr<TextLabel> costLabel_, gemTotalLabel_;
    RefPtr<Node> gemPurchase_, gemPrice_, dummyCurrency_, packAmount_, packName_;
    RefPtr<Node> howTo_, howToAdventures_, howToMegamode_, howToPhone_;
    std::vector<RefPtr<Texture>> timerIcons_;  // kept loaded for the run: no disk read mid-run
    int saveMeLimit_ = kSaveMeLimit;
    int saveMeCount_ = 0;
    int offeredPack_ = 0;
    bool saveChosen_ = false;
    bool handled_ = false;
    bool purchaseStarted_ = false;
    WeakRef<ZLWorld> pausedWorld_;
    WorldEventSink worldEvents_;
};

}  // namespace zl
