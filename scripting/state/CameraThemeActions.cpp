/*
 * Passes camera and theme settings from a script to the shared camera and theme manager. The
 * definition is read at initialisation and nothing global changes until the action runs. Adding a
 * camera target and switching themes happen in startWithTarget, while offset and speed are applied
 * in update.
 */
#include "scripting/state/CameraThemeActions.h"

#include "platform/base/Dictionary.h"
#include "platform/base/String.h"
#include "world/GameCamera.h"
#include "world/GameObject.h"
#include "world/Theme.h"  // the theme manager's header needs the whole Theme
#include "world/ThemeManager.h"

namespace zl::actions {

void AddCameraTarget::startWithTarget(Node* target) {
    GameObjectActionInstant::startWithTarget(target);
    // Asked for only after the base class has started with the target; without an object nothing
    // is added and wasAdded stays false.
    if (GameObject* object = getGameObject()) {
        GameCamera::sharedInstance()->addTargetObject(object);
        added_ = true;
    }
}

bool CameraTargetOffset::initWithDef(Dictionary* definition, GameObjectDef* def) {
    GameObjectActionInstant::initWithDef(definition, def);
    if (const Dictionary* offset = definition ? definition->dictionaryForKey("offset") : nullptr)
        offset_ = Vec2(offset->floatForKey("x"), offset->floatForKey("y"));
    return true;
}

// Replaces the camera's offset rather than adding to it. An action without "offset" still does so,
// with the default-constructed Vec2.
void CameraTargetOffset::update(float) { GameCamera::sharedInstance()->setOffset(offset_); }

bool CameraSpeed::initWithDef(Dictionary* definition, GameObjectDef* def) {
    GameObjectActionInstant::initWithDef(definition, def);
    if (definition) speed_ = definition->floatForKey("speed");
    return true;
}

// Without a definition speed_ is still 0, and that 0 is what the camera gets.
void CameraSpeed::update(float) { GameCamera::sharedInstance()->setCameraSpeed(speed_); }

bool LoadTheme::initWithDef(Dictionary* definition, GameObjectDef* def) {
    GameObjectActionInstant::initWithDef(definition, def);
    if (definition) setSku(definition->valueForKey("sku")->text());
    return true;
}

void LoadTheme::startWithTarget(Node* target) {
    GameObjectActionInstant::startWithTarget(target);
    // An empty sku leaves the current theme alone.
    if (!getSku().empty()) ThemeManager::sharedInstance()->activateTheme(getSku());
}

void LoadPreviousTheme::startWithTarget(Node* target) {
    GameObjectActionInstant::startWithTarget(target);
    ThemeManager* themes = ThemeManager::sharedInstance();
    // Before any switch there is no previous theme to go back to.
    if (const String* previous = themes->getPreviousThemeSku()) themes->activateTheme(previous->text());
}

}  // namespace zl::actions
