// AdManager: rewarded videos (to save a run, for free coins) and interstitial ads, and what
// happens when the save-me video ends or fails to load.
#pragma once

#include "bridge/PopupDelegate.h"

namespace zl {

/// The ad calls and their outcomes (singleton).
class AdManager : public PopupDelegate {
public:
    /// Kinds of rewarded video.
    static constexpr int kSaveMeVideo = 1;
    static constexpr int kFreeCoinsVideo = 2;
    /// Outcomes of the save-me video (saveMeByAdTimeShutDown).
    static constexpr int kVideoWatched = 1;
    static constexpr int kVideoNotLoaded = 2;

    static AdManager* getInstance();

    /// Asks the platform to check whether a video can be played (once at start-up).
    void checkFyberCanPlayAd();
    /// Whether a rewarded video is ready.
    bool isReadyFyberAd();
    /// Plays a rewarded video of `kind`.
    void playFyberAd(int kind);
    /// Shows an interstitial ad.
    void playCharboostAd();
    /// The save-me video ended: watched (1) continues the run when the game scene is running;
    /// not loaded (2) offers to save the run with gems instead (an OK/Cancel popup).
    void playFyberAdCallBack(int kind);
    /// OK (1) on that popup withdraws the video offer and starts the gem-based one.
    void onPopupCallBack(int button) override;

private:
    AdManager() = default;
};

}  // namespace zl
