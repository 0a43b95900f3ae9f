// HudWidgets: the class names the run's interface gives the class factory: the heads-up
// widgets, the toaster widget, and the heads-up layer and pause menu the game scene creates.
// The program passes registerHudWidgets as ModuleRegistrations::hudWidgets (app/ProgramLoad.h).
#pragma once

namespace zl {

/// Registers every class of the run's interface (each once).
void registerHudWidgets();

}  // namespace zl
