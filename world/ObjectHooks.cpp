/*
 * Camera and theme questions are answered by an installed function if there is one, otherwise by
 * the live singletons. Those are asked anew on each call, so a change of theme shows in the next
 * path requested.
 */
#include "world/ObjectHooks.h"

#include "world/GameCamera.h"
#include "world/Theme.h"
#include "world/ThemeManager.h"

namespace zl {

ObjectHooks& ObjectHooks::shared() {
    static ObjectHooks hooks;
    return hooks;
}

bool ObjectHooks::isOnCamera(const Rect& r) const {
    // The std::function member tests false while nothing is installed; calling it empty would
    // throw std::bad_function_call.
    if (rectIsOnCamera) return rectIsOnCamera(r);
    const GameCamera* camera = GameCamera::sharedInstance();
    return !camera->getWorld() || camera->rectIsOnCamera(r);
}

std::string ObjectHooks::pathForFile(const std::string& name) const {
    if (themePathForFile) return themePathForFile(name);
    const Theme* theme = ThemeManager::sharedInstance()->getCurTheme();
    return theme ? theme->pathForFile(name) : std::string();
}

std::string ObjectHooks::pathForParticleFile(const std::string& name) const {
    if (themePathForParticleFile) return themePathForParticleFile(name);
    const Theme* theme = ThemeManager::sharedInstance()->getCurTheme();
    return theme ? theme->pathForParticleFile(name) : std::string();
}

}  // namespace zl
