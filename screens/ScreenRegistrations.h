// The class names of the store, bank and side screens, their lists and rows, registered in
// the class factory at program load (the game and the layouts create them by name).
#pragma once

namespace zl {

void registerStoreScreens();
void registerBankScreens();
void registerSideScreens();
/// Tells the screen autopilot what a player taps on the store, bank and side screens.
void addStoreAutopilotChoosers();

}  // namespace zl
