// The design-resolution arithmetic: the game's two policies on the frames it meets, the
// three others, and window pixels to points and back.
#include <gtest/gtest.h>

#include "platform/base/Log.h"
#include "platform/scene/View.h"

namespace zl {
namespace {

struct FitCase {
    Size frame;
    ResolutionPolicy policy;
    Size design;  // after the policy
    float scaleX, scaleY;
};

TEST(View, FitsTheDesignByPolicy) {
    const FitCase cases[] = {
        // The game: fixed width on phones up to 2:3, fixed height on wider screens.
        {{640, 960}, ResolutionPolicy::FixedWidth, {320, 480}, 2, 2},
        {{1080, 1920}, ResolutionPolicy::FixedWidth, {320, 569}, 3.375f, 3.375f},  // 568.9 rounded up
        {{1536, 2048}, ResolutionPolicy::FixedHeight, {360, 480}, 4.2666667f, 4.2666667f},
        {{1536, 2048}, ResolutionPolicy::FixedWidth, {320, 427}, 4.8f, 4.8f},
        // The others keep the design size.
        {{1536, 2048}, ResolutionPolicy::ExactFit, {320, 480}, 4.8f, 4.2666667f},
        {{1536, 2048}, ResolutionPolicy::NoBorder, {320, 480}, 4.8f, 4.8f},
        {{1536, 2048}, ResolutionPolicy::ShowAll, {320, 480}, 4.2666667f, 4.2666667f},
    };
    for (const FitCase& c : cases) {
        SCOPED_TRACE(testing::Message() << c.frame.width << "x" << c.frame.height << " policy " << int(c.policy));
        View view;
        view.setFrameSize(c.frame);
        view.setDesignResolutionSize({320, 480}, c.policy);
        EXPECT_EQ(view.getDesignResolutionSize(), c.design);
        EXPECT_FLOAT_EQ(view.getScaleX(), c.scaleX);
        EXPECT_FLOAT_EQ(view.getScaleY(), c.scaleY);
    }
}

TEST(View, VisibleAreaAndViewport) {
    View view;
    view.setFrameSize({1536, 2048});
    // Show all: the whole design, centred with borders at the sides.
    view.setDesignResolutionSize({320, 480}, ResolutionPolicy::ShowAll);
    EXPECT_NEAR(view.getViewPortRect().origin.x, 85.333, 1e-3);
    EXPECT_NEAR(view.getViewPortRect().size.width, 1365.333, 1e-3);
    EXPECT_EQ(view.getViewPortRect().size.height, 2048);
    EXPECT_EQ(view.getVisibleSize(), Size(320, 480));
    EXPECT_EQ(view.getVisibleOrigin(), Vec2());
    // No border: the frame is filled, the design's top and bottom are cut.
    view.setDesignResolutionSize({320, 480}, ResolutionPolicy::NoBorder);
    EXPECT_FLOAT_EQ(view.getVisibleSize().height, 2048 / 4.8f);
    EXPECT_FLOAT_EQ(view.getVisibleOrigin().y, (480 - 2048 / 4.8f) / 2);
    EXPECT_EQ(view.getVisibleSize().width, 320);
}

TEST(View, WithoutADesignTheFrameIsTheDesign) {
    View view;
    EXPECT_EQ(view.getFrameSize(), Size(640, 960));
    EXPECT_EQ(view.getDesignResolutionSize(), Size(640, 960));
    EXPECT_EQ(view.getScaleX(), 1);
    EXPECT_EQ(view.getResolutionPolicy(), ResolutionPolicy::Unknown);
}

TEST(View, AResizeFitsTheRequestedDesignAgain) {
    View view;
    view.setDesignResolutionSize({320, 480}, ResolutionPolicy::FixedWidth);
    view.setFrameSize({1080, 1920});
    EXPECT_EQ(view.getDesignResolutionSize(), Size(320, 569));
    view.setFrameSize({640, 960});  // back: the height is 480 again, not 569 carried over
    EXPECT_EQ(view.getDesignResolutionSize(), Size(320, 480));
    EXPECT_EQ(view.getRequestedDesignSize(), Size(320, 480));
}

TEST(View, RefusesABadDesign) {
    View view;
    view.setDesignResolutionSize({320, 480}, ResolutionPolicy::FixedWidth);
    LogCapture capture;
    view.setDesignResolutionSize({0, 480}, ResolutionPolicy::FixedHeight);
    view.setDesignResolutionSize({320, 480}, ResolutionPolicy::Unknown);
    EXPECT_EQ(capture.count("View: design resolution"), 2u);
    EXPECT_EQ(view.getResolutionPolicy(), ResolutionPolicy::FixedWidth);
    EXPECT_EQ(view.getDesignResolutionSize(), Size(320, 480));
}

TEST(View, ConvertsWindowPixelsToPointsAndBack) {
    struct ConvertCase {
        Size frame;
        ResolutionPolicy policy;
        Vec2 pixels, points;
    };
    const ConvertCase cases[] = {
        {{640, 960}, ResolutionPolicy::FixedWidth, {0, 0}, {0, 480}},        // top-left
        {{640, 960}, ResolutionPolicy::FixedWidth, {640, 960}, {320, 0}},    // bottom-right
        {{640, 960}, ResolutionPolicy::FixedWidth, {100, 200}, {50, 380}},
        {{1536, 2048}, ResolutionPolicy::FixedHeight, {768, 1024}, {180, 240}},  // centre
        // Letterboxed: the border left of the design is at negative x.
        {{1536, 2048}, ResolutionPolicy::ShowAll, {0, 2048}, {-20, 0}},
    };
    for (const ConvertCase& c : cases) {
        SCOPED_TRACE(testing::Message() << c.pixels.x << "," << c.pixels.y);
        View view;
        view.setFrameSize(c.frame);
        view.setDesignResolutionSize({320, 480}, c.policy);
        const Vec2 points = view.convertToGL(c.pixels);
        EXPECT_NEAR(points.x, c.points.x, 1e-3);
        EXPECT_NEAR(points.y, c.points.y, 1e-3);
        const Vec2 back = view.convertToUI(points);
        EXPECT_NEAR(back.x, c.pixels.x, 1e-2);
        EXPECT_NEAR(back.y, c.pixels.y, 1e-2);
    }
}

}  // namespace
}  // namespace zl
