// BridgeHooks: what the platform side asks of, or does to, parts of the game that sit above
// the bridge (the scenes, the score, the frame loop). Those parts install their answers when
// they start; until then the questions answer false or 0 and the actions do nothing.
#pragma once

#include <functional>

namespace zl {

/// Answers and actions installed by the layers above the bridge.
struct BridgeHooks {
    /// Whether the running scene is the main menu / the results scene / the bank / the game.
    std::function<bool()> isMainMenuScene;
    std::function<bool()> isResultScene;
    std::function<bool()> isBankScene;
    std::function<bool()> isGameScene;
    /// The current score of the run (points, unrounded).
    std::function<double()> currentScore;
    /// The run continues after a watched save-me video (the game scene's playAfterAd).
    std::function<void(int)> playAfterAd;
    /// The currency totals on screen refresh at their next update.
    std::function<void()> refreshCurrencyTotals;
    /// The results screen adds the free coins of a watched video at its next update.
    std::function<void()> refreshResultScreen;
    /// Ends the engine's main loop (without a hook, the scene manager ends).
    std::function<void()> endMainLoop;

    /// The hooks of the process.
    static BridgeHooks& shared();
};

}  // namespace zl
