/*
 * Gives the class factory a creator for each class of the run's interface, so that they can be
 * built from a name. It has to run before the first lookup of one of these names.
 */
#include "hud/HudWidgets.h"

#include "hud/GUICoinsCollected.h"
#include "hud/GUICountdownTimer.h"
#include "hud/GUICurrencyTotal.h"
#include "hud/GUICurrentScore.h"
#include "hud/GUIMegaMeter.h"
#include "hud/GUIPowerupTimer.h"
#include "hud/GUIScreenShot.h"
#include "hud/GUIShieldButton.h"
#include "hud/GUIToasterNotifications.h"
#include "hud/PauseMenuLayer.h"
#include "hud/UILayer.h"

namespace zl {

namespace {
// The two layers the game scene creates by name; they initialise themselves when it calls init.
Ref* createUILayer() { return ObjFromName::newAutoreleased<UILayer>(); }
Ref* createPauseMenuLayer() { return ObjFromName::newAutoreleased<PauseMenuLayer>(); }
}  // namespace

void registerHudWidgets() {
    GUICurrentScore::registerClass();
    GUICoinsCollected::registerClass();
    GUICurrencyTotal::registerClass();
    GUICoinTotal::registerClass();
    GUIGemTotal::registerClass();
    GUIMegaMeter::registerClass();
    GUIPowerupTimer::registerClass();
    GUIShieldButton::registerClass();
    GUIScreenShot::registerClass();
    GUICountdownTimer::registerClass();
    GUIToasterNotifications::registerClass();
    // The widgets above register through their own registerClass; these two layers are tied to
    // their names here. The strings must match those passed to ObjFromName::Create, and the
    // compiler cannot check that.
    ObjFromName::Register("UILayer", &createUILayer);
    ObjFromName::Register("PauseMenuLayer", &createPauseMenuLayer);
}

}  // namespace zl
