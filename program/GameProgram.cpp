#include "program/GameProgram.h"

#include "app/GameApplication.h"
#include "app/ProgramLoad.h"
#include "bridge/PlatformLaunch.h"
#include "goods/GoodsLaunch.h"
#include "goods/VGSInventory.h"
#include "gui/LayoutPreview.h"
#include "gui/LayoutWidgets.h"
#include "hud/HudAutopilot.h"
#include "hud/HudLaunch.h"
#include "hud/HudWidgets.h"
#include "hud/NewTeachingManager.h"
#include "platform/io/FileSystem.h"
#include "platform/loop/RunProgram.h"
#include "progress/PlayerScore.h"
#include "screens/MainMenuLayer.h"
#include "screens/ScreenClasses.h"
#include "screens/ScreenRegistrations.h"
#include "screens/ScreenStartup.h"
#include "screens/award/AwardScreens.h"
#include "scripting/ActionCatalogue.h"
#include "tools/lint/ContentLinter.h"
#include "world/Autopilot.h"

#ifndef ZL_DEFAULT_RESOURCES
#define ZL_DEFAULT_RESOURCES "content"
#endif

namespace zl {

int runGameProgram(int argc, char** argv) {
    ModuleRegistrations registrations;
    registrations.layoutWidgets = registerLayoutWidgets;
    registrations.behaviourActions = registerBehaviourActions;
    registrations.screenLists = [] {
        registerScreenClasses();
        registerStoreScreens();
        registerBankScreens();
        registerSideScreens();
    };
    registrations.hudWidgets = registerHudWidgets;
    runProgramLoad(registrations);
    FileSystem::shared().setResourceRoot(ZL_DEFAULT_RESOURCES);
    installPlatformLaunchStep();  // rating counters, sign-in, the video-ad check
    installGoodsLaunchStep();     // the inventory, then the store
    installLayoutPreview();       // --layout FILE draws one layout instead of the game
    installContentLinter();       // --lint checks the content files and exits
    PlayerScore::installRunHooks();  // the world and the run reach score, adventures, wallet
    installHudHooks();               // the toasts, the teaching, the platform side's questions
    ScreenStartup::install();        // the splash, or --scene NAME; the menu after each run
    Autopilot::install([] {          // --autopilot: a bot plays, with the shields owned
        return VGSInventory::numberOfItem("com.fernwick.zorblift2.boosts.shield");
    });
    HudAutopilot::install();  // --autopilot also answers the run's interface
    addStoreAutopilotChoosers();     // the store buys and plays, the bank and side screens close
    MainMenuLayer::setTeachingSpotlight([](Node* play, Node* parent, Array* items) {  // the first lesson
        std::vector<Node*> nodes;
        for (const RefPtr<Ref>& item : *items)
            if (auto* node = dynamic_cast<Node*>(item.get())) nodes.push_back(node);
        NewTeachingManager::shareInstance()->spotlightMenuPlay(play, parent, nodes);
    });
    installAwardScreens();           // the screens after a run, and the autopilot's way through them
    GameApplication app;
    return runProgram(argc, argv, app);
}

}  // namespace zl
