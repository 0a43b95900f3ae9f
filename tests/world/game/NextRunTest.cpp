// What follows a run played in a window: its loading scene, made while the run is still on
// screen but touching nothing of it, so that the run fades out whole and the next one is made
// only after it has gone (a new run made at once would take the camera and the theme from the
// one fading out).
#include <gtest/gtest.h>

#include "gui/LoadingScreen.h"
#include "gui/ObjFromName.h"
#include "platform/scene/Scene.h"
#include "tests/support/TestSupport.h"
#include "world/GameRunStartup.h"

namespace zl::test {
namespace {

class LoadingStandIn : public Scene, public LoadingScreen {
public:
    void buildLoader(const std::string& target, const std::string& list) override { built = target + " " + list; }
    std::string built;
};

TEST(NextRun, IsTheLoadingSceneOfARun) {
    ObjFromName::Register("QLBLoadingScene", [] { return ObjFromName::newAutoreleased<LoadingStandIn>(); });
    auto* next = dynamic_cast<LoadingStandIn*>(GameRunStartup::nextRun());
    ObjFromName::Unregister("QLBLoadingScene");
    ASSERT_NE(next, nullptr);
    EXPECT_EQ(next->built, "Game to-game.plist");
    drainAutoreleasePool();
}

}  // namespace
}  // namespace zl::test
