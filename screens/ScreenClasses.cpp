#include "screens/ScreenClasses.h"

#include "gui/ObjFromName.h"
#include "gui/ScreenAutopilot.h"
#include "gui/QLBBounceToggle.h"
#include "screens/ExtrasLayer.h"
#include "screens/Loader.h"
#include "screens/MainMenuLayer.h"
#include "screens/MainMenuScene.h"
#include "screens/QLBLoadingScene.h"
#include "platform/scene/SpriteNode.h"
#include "world/Game.h"
#include "world/ZLWorld.h"

namespace zl {

namespace {
Ref* createGame() { return ObjFromName::newAutoreleased<Game>(); }
}  // namespace

void registerScreenClasses() {
    Loader::registerClass();
    QLBLoadingScene::registerClass();
    MainMenuScene::registerClass();
    MainMenuLayer::registerClass();
    ExtrasLayer::registerClass();
    ObjFromName::Register("Game", &createGame);
}

void addScreenAutopilotChoosers() {
    // The menu: play. The loading scene and the first scene wait for themselves.
    ScreenAutopilot::add("MainMenuScene", [](Node*) { return std::string(MainMenuLayer::kPlayItem); });
    // The extras menu: close it (a player who came for the switches is done with them).
    ScreenAutopilot::add("ExtrasLayer", [](Node*) { return std::string("close"); });
}

}  // namespace zl
