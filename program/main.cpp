// zorblift2: the game's executable. It registers the class names content files use, installs
// the launch steps of the platform side and the goods, points the content search at the built
// content pack (--resources overrides it) and hands the command line to the application.
#include "app/GameApplication.h"
#include "app/ProgramLoad.h"
#include "bridge/PlatformLaunch.h"
#include "goods/GoodsLaunch.h"
#include "goods/VGSInventory.h"
#include "gui/LayoutPreview.h"
#include "gui/LayoutWidgets.h"
#include "platform/io/FileSystem.h"
#include "platform/loop/RunProgram.h"
#include "progress/PlayerScore.h"
#include "scripting/ActionCatalogue.h"
#include "tools/lint/ContentLinter.h"
#include "world/Autopilot.h"
#include "world/GameRunStartup.h"

#ifndef ZL_DEFAULT_RESOURCES
#define ZL_DEFAULT_RESOURCES "content"
#endif

int main(int argc, char** argv) {
    zl::ModuleRegistrations registrations;
    registrations.layoutWidgets = zl::registerLayoutWidgets;
    registrations.behaviourActions = zl::registerBehaviourActions;
    zl::runProgramLoad(registrations);
    zl::FileSystem::shared().setResourceRoot(ZL_DEFAULT_RESOURCES);
    zl::installPlatformLaunchStep();  // rating counters, sign-in, the video-ad check
    zl::installGoodsLaunchStep();     // the inventory, then the store
    zl::installLayoutPreview();       // --layout FILE draws one layout instead of the game
    zl::installContentLinter();       // --lint checks the content files and exits
    zl::PlayerScore::installRunHooks();  // the world and the run reach score, adventures, wallet
    zl::GameRunStartup::install();       // --scene game plays a run without the menus
    zl::Autopilot::install([] {          // --autopilot: a bot plays, with the shields owned
        return zl::VGSInventory::numberOfItem("com.fernwick.zorblift2.boosts.shield");
    });
    zl::GameApplication app;
    return zl::runProgram(argc, argv, app);
}
