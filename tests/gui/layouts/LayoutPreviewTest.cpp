// The layout preview: a headless run of the program's application that shows one layout file
// at the --window size and writes the screenshot.
#include <gtest/gtest.h>

#include <SDL.h>
#include <SDL_image.h>

#include <filesystem>

#include "app/GameApplication.h"
#include "gui/LayoutPreview.h"
#include "gui/QLBGUILayout.h"
#include "platform/base/Log.h"
#include "platform/io/FileSystem.h"
#include "platform/io/KeyValueStore.h"
#include "platform/loop/LaunchOptions.h"
#include "platform/scene/SceneManager.h"
#include "tests/gui/layouts/LayoutTestSupport.h"

namespace zl::test {
namespace {

// Gives each preview test its own save paths and a temporary directory holding two fixture layouts
// beside the generated art. The run tests go the whole way: argv is parsed,
// applyLayoutPreviewOptions takes the options, GameApplication runs with them, and the PNG it
// wrote is loaded back. The other two stop earlier, at the option parser and at the scene's asset
// lookup.
class LayoutPreview : public LayoutTest {
protected:
    void SetUp() override {
        LayoutTest::SetUp();
        FileSystem::shared().setWritablePath(dir.path() + "saves/");
        KeyValueStore::shared().setFilePath(dir.path() + "saves/UserDefault.plist");
        // Copied next to the art that LayoutTest::SetUp has just painted, so a layout and its
        // pictures share one directory. This overload of copy_file throws when the source is
        // missing, which fails the test here instead of later in the run.
        std::filesystem::copy_file(fixturePath("layouts/widgets-screen.json"), dir.path() + "widgets-screen.json");
        std::filesystem::copy_file(fixturePath("layouts/extras-widget.json"), dir.path() + "extras-widget.json");
    }
    void TearDown() override {
        // The factory is static, so one left set would outlast this test.
        GameApplication::setFirstSceneFactory(nullptr);
        LayoutTest::TearDown();
    }
};

TEST_F(LayoutPreview, ShowsTheLayoutFileAtTheWindowSizeAndWritesTheScreenshot) {
    const char* argv[] = {"zorblift2", "--headless", "--frames", "3", "--layout", "", "--window", "768x1024",
                          "--screenshot", ""};
    const std::string layout = dir.path() + "widgets-screen.json", shot = dir.path() + "shot.png";
    // Slots 5 and 9 are the values after --layout and --screenshot. They point into the two
    // strings above, which must stay alive and unchanged while argv is read.
    argv[5] = layout.c_str();
    argv[9] = shot.c_str();
    const LaunchParse parse = parseLaunchOptions(10, argv);
    ASSERT_EQ(parse.outcome, LaunchParse::Outcome::Run) << parse.message;
    EXPECT_EQ(parse.options.window, Size(768, 1024));
    EXPECT_TRUE(applyLayoutPreviewOptions(parse.options));

    LogCapture logs;
    GameApplication app;
    EXPECT_EQ(app.run(parse.options), 0);
    // Under the fixed-height fit a 3:4 window is 360 points wide.
    EXPECT_EQ(logs.count("Layout preview: widgets-screen.json (\"widgets-screen\"), 21 items, at 360 x 480 points"), 1u);
    SDL_Surface* picture = IMG_Load(shot.c_str());
    ASSERT_NE(picture, nullptr);
    // The screenshot is measured in window pixels, not in the 360 x 480 points of the log line.
    EXPECT_EQ(picture->w, 768);
    EXPECT_EQ(picture->h, 1024);
    SDL_FreeSurface(picture);
}

TEST_F(LayoutPreview, HeadlessWithoutAFrameCountItEndsOnceTheLayoutIsDrawn) {
    const std::string layout = dir.path() + "widgets-screen.json", shot = dir.path() + "shot.png";
    const char* argv[] = {"zorblift2", "--headless", "--layout", layout.c_str(), "--screenshot", shot.c_str()};
    const LaunchParse parse = parseLaunchOptions(6, argv);
    ASSERT_EQ(parse.outcome, LaunchParse::Outcome::Run) << parse.message;
    EXPECT_TRUE(applyLayoutPreviewOptions(parse.options));
    GameApplication app;
    // The difference is compared, so frames counted before this run do not matter.
    const uint64_t before = SceneManager::shared().getTotalFrames();
    EXPECT_EQ(app.run(parse.options), 0);
    EXPECT_LE(SceneManager::shared().getTotalFrames() - before, 3u);
    SDL_Surface* picture = IMG_Load(shot.c_str());
    ASSERT_NE(picture, nullptr);
    // The layout's sky fills the frame: its middle is not the black of an empty frame.
    SDL_Surface* rgba = SDL_ConvertSurfaceFormat(picture, SDL_PIXELFORMAT_RGBA32, 0);
    // The conversion fixes the byte order as R, G, B, A whatever format the PNG loaded as. Rows
    // are stepped by pitch, which counts bytes and may include padding, and columns by 4 bytes.
    const Uint8* middle = static_cast<const Uint8*>(rgba->pixels) + (rgba->h / 2) * rgba->pitch + (rgba->w / 2) * 4;
    EXPECT_GT(int(middle[0]) + middle[1] + middle[2], 60);
    SDL_FreeSurface(rgba);
    SDL_FreeSurface(picture);
}

TEST_F(LayoutPreview, WindowSizesMustBeTwoPositiveWholeNumbers) {
    // In turn: no height, a zero width (not a hex number), an empty height, a third number, a
    // negative width, and no digits.
    for (const char* bad : {"768", "0x10", "10x", "12x34x5", "-4x4", "axb"}) {
        const char* argv[] = {"zorblift2", "--window", bad};
        EXPECT_EQ(parseLaunchOptions(3, argv).outcome, LaunchParse::Outcome::UsageError) << bad;
    }
    const char* argv[] = {"zorblift2", "--window=320x480"};
    EXPECT_EQ(parseLaunchOptions(2, argv).options.window, Size(320, 480));
}

TEST_F(LayoutPreview, FindsAssetsBesideTheFileThenInTheGuiPayload) {
    const std::string root = FileSystem::shared().getResourceRoot();
    dir.write("content/dlc/payloads/com.fernwick.zorblift2.gui/only-in-payload.png", "x");
    FileSystem::shared().setResourceRoot(dir.path() + "content/");
    LayoutPreviewScene* preview = LayoutPreviewScene::create(dir.path() + "widgets-screen.json");
    ASSERT_NE(preview, nullptr);
    // star.png lies beside the layout, the next file only in the payload under the changed
    // resource root, and the last in neither, which gives an empty path.
    EXPECT_EQ(preview->QLBGUIProvidePathForAssetFile("star.png"), dir.path() + "star.png");
    EXPECT_EQ(preview->QLBGUIProvidePathForAssetFile("only-in-payload.png"),
              dir.path() + "content/dlc/payloads/com.fernwick.zorblift2.gui/only-in-payload.png");
    EXPECT_EQ(preview->QLBGUIProvidePathForAssetFile("nowhere.png"), "");
    FileSystem::shared().setResourceRoot(root);
}

}  // namespace
}  // namespace zl::test
