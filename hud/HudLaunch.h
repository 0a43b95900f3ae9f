// HudLaunch: what the run's interface installs for the layers below it: the toasts' layer and
// its switches, the teaching's answers for the game scene and the world, and the platform
// side's questions about the running game (its score, whether a run is on screen, the run
// going on after a watched save-me video, currency totals refreshed after a credited reward).
#pragma once

namespace zl {

/// Installs the run hooks and the bridge hooks of the interface.
void installHudHooks();

}  // namespace zl
