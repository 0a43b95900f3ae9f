// ScreenClasses: registers the screen classes in the class factory, so that the scene flow
// and "--scene" make them by name, and tells the screen autopilot what a player taps on them.
#pragma once

namespace zl {

/// Registers "Loader", "QLBLoadingScene", "MainMenuScene", "MainMenuLayer", "ExtrasLayer"
/// and the run's scene "Game" (once per process).
void registerScreenClasses();
/// Adds the screen autopilot's choosers for these screens.
void addScreenAutopilotChoosers();

}  // namespace zl
