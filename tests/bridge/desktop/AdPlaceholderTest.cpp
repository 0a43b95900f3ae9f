// The ad placeholder window: it stays for the frames it was given, one step per frame, and
// only then counts the ad as seen. Runs on SDL's dummy video driver, which makes real windows.
#include <SDL.h>

#include <gtest/gtest.h>

#include "bridge/desktop/AdPlaceholder.h"
#include "platform/base/MainThreadQueue.h"

namespace zl {
namespace {

TEST(AdPlaceholderTest, ClosesAfterItsFramesThenCountsTheAdAsSeen) {
    ASSERT_EQ(SDL_InitSubSystem(SDL_INIT_VIDEO), 0) << SDL_GetError();
    int seen = 0;
    AdPlaceholder::show(3, [&] { ++seen; });
    EXPECT_TRUE(AdPlaceholder::isShowing());
    for (int frame = 0; frame < 3; ++frame) MainThreadQueue::shared().drain();
    EXPECT_EQ(seen, 0);
    EXPECT_TRUE(AdPlaceholder::isShowing());
    MainThreadQueue::shared().drain();
    EXPECT_EQ(seen, 1);
    EXPECT_FALSE(AdPlaceholder::isShowing());
    MainThreadQueue::shared().drain();
    EXPECT_EQ(seen, 1);
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

}  // namespace
}  // namespace zl
