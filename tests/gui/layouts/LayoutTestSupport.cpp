/*
 * Puts the shared engine objects into a known state, loads layouts through the real layout manager
 * and records what its delegate is told. LayoutTest::SetUp resets the engine, fixes the screen,
 * scales and random seed, and paints the art into the temporary directory that the delegate
 * searches first. A test then loads a layout, may put it into a running scene, and steps frames
 * and fingers by hand. The managers are singletons, so TearDown has to drop the recorded
 * references and empty the caches before the next test starts.
 */
#include "tests/gui/layouts/LayoutTestSupport.h"

#include "tests/support/GoldenImage.h"

#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>

#include "gui/LayoutJson.h"
#include "gui/LayoutWidgets.h"
#include "gui/QLBGUILayoutManager.h"
#include "platform/base/Random48.h"
#include "platform/events/NotificationHub.h"
#include "platform/input/TouchDispatcher.h"
#include "platform/input/TouchInput.h"
#include "platform/io/FileSystem.h"
#include "platform/media/FrameAtlasStore.h"
#include "platform/media/TextureStore.h"
#include "platform/render/TextLabel.h"
#include "platform/scene/ActionManager.h"
#include "platform/scene/Scene.h"
#include "platform/scene/SceneManager.h"
#include "platform/scene/Scheduler.h"

namespace zl::test {

// --- RecordingDelegate -----------------------------------------------------------------------

void RecordingDelegate::QLBGUIFinishedLoadingLayoutNamed(const std::string& layoutName, QLBGUILayout* layout) {
    calls.push_back("finish " + layoutName);
    // Held in a RefPtr, so the layout is still there when load returns its raw pointer.
    finished = layout;
}

void RecordingDelegate::QLBGUIWillStartLoadingLayoutNamed(const std::string& layoutName) {
    calls.push_back("start " + layoutName);
}

Size RecordingDelegate::QLBGUIProvideImportSizeForLayoutNamed(const std::string& layoutName) {
    calls.push_back("size " + layoutName);
    return importSize;
}

std::string RecordingDelegate::QLBGUIProvidePathForAssetFile(const std::string& fileName) {
    // With an error_code, is_regular_file returns false on a failure instead of throwing.
    std::error_code ignored;
    // The name is appended directly, so directory must end with a slash. An empty directory skips
    // this step; otherwise the bare name would be looked up in the working directory.
    if (!directory.empty() && std::filesystem::is_regular_file(directory + fileName, ignored)) return directory + fileName;
    const std::string fixture = fixturePath("layouts/" + fileName);
    if (std::filesystem::is_regular_file(fixture, ignored)) return fixture;
    return {};
}

void RecordingDelegate::QLBGUILayoutNamed(const std::string& layoutName, Node* node, const std::string& itemName,
                                          const std::string& itemId) {
    calls.push_back("item " + layoutName + " " + itemName + " " + itemId);
    // The reference keeps the node alive for the raw pointers nodesNamed returns, until TearDown
    // clears the list. Items that share a name each get an entry.
    reported.emplace_back(itemName, node);
}

std::vector<std::string> RecordingDelegate::callsStartingWith(const std::string& prefix) const {
    // rfind with position 0 can match only at the start of the line. The prefix is plain text, so
    // "item a star" also matches "item a star2 7"; end it with a space to match a whole name.
    std::vector<std::string> out;
    for (const std::string& call : calls)
        if (call.rfind(prefix, 0) == 0) out.push_back(call);
    return out;
}

std::vector<Node*> RecordingDelegate::nodesNamed(const std::string& itemName) const {
    std::vector<Node*> out;
    for (const auto& [name, node] : reported)
        if (name == itemName) out.push_back(node.get());
    return out;
}

// --- LayoutTest ---------------------------------------------------------------------------------

namespace {

void resetEngine() {
    SceneManager::shared().reset();
    Scheduler::shared().unscheduleAll();
    ActionManager::shared().removeAllActions();
    TouchInput::shared().cancelAll();
    TouchDispatcher::shared().removeAllDelegates();
    // A test may leave dispatching switched off, which would silence touches in the next one.
    TouchDispatcher::shared().setDispatchEvents(true);
    // Drained last, so objects autoreleased during the steps above are gone too.
    drainAutoreleasePool();
}

}  // namespace

void LayoutTest::SetUp() {
    resetEngine();
    // Must come before any load, which needs the widget types to be known.
    registerLayoutWidgets();
    SceneManager& scenes = SceneManager::shared();
    scenes.setContentScaleFactor(2);
    // 640 x 960 pixels over a 320 x 480 design makes one point two pixels, in step with both
    // content scales of 2.
    scenes.getView().setFrameSize({640, 960});
    scenes.getView().setDesignResolutionSize({320, 480}, ResolutionPolicy::FixedWidth);
    TextureStore::shared().setContentScale(2);
    TextLabel::setFallbackFont(kTestFont);
    // A fixed seed makes each test see the same random sequence.
    Random48::shared().srand48(7);
    writeFixtureArt(dir.path());
    delegate.directory = dir.path();
}

void LayoutTest::TearDown() {
    // These references go first; held any longer, they would keep nodes and layouts alive through
    // the engine reset.
    delegate.finished = nullptr;
    delegate.reported.clear();
    resetEngine();
    FrameAtlasStore::shared().removeSpriteFrames();
    TextureStore::shared().removeAllTextures();
    drainAutoreleasePool();
}

QLBGUILayout* LayoutTest::load(const std::string& file) {
    // Cleared first, so a load that never finishes returns null and not the previous layout. The
    // result is borrowed from the delegate and is good until the next load or TearDown. The calls
    // and reported lists are not cleared and grow across loads.
    delegate.finished = nullptr;
    QLBGUILayoutManager::loadLayoutWithFile(file, &delegate);
    return delegate.finished.get();
}

QLBGUILayout* LayoutTest::loadJson(const std::string& json, const std::string& file) {
    dir.write(file, json);
    return load(file);
}

LayoutDocument parseJson(const std::string& text) {
    LayoutDocument document;
    std::string problem;
    // EXPECT is used because ASSERT cannot return from a function with a result; after a syntax
    // error the caller still receives the document.
    EXPECT_TRUE(document.parse(text, problem)) << problem << "\n" << text;
    return document;
}

std::string LayoutTest::layoutText(const std::string& name, const std::string& items, const std::string& exportRect) {
    // Pieces are joined without escaping, so name and exportRect must be valid inside a JSON
    // string and items must be complete JSON. Name "a" with items "[]" gives an "export-name" of
    // "a" and a "dump" of [].
    return R"({"exporter-version": "2.0.0", "export-name": ")" + name + R"(", "export-rect": ")" + exportRect +
           R"(", "dump": )" + items + "}";
}

void LayoutTest::runInScene(Node* root) {
    Scene* scene = Scene::create();
    scene->addChild(root);
    SceneManager::shared().runWithScene(scene);
    // The scene is entered during a main loop pass; a step of 0 seconds does that without moving
    // time on.
    frames(1, 0);
}

void LayoutTest::frames(int count, float dt) {
    for (int i = 0; i < count; ++i) SceneManager::shared().mainLoop(dt);
}

void LayoutTest::touchDown(const Vec2& points, int finger) {
    // TouchInput takes UI coordinates, so the design point is converted first. The finger number
    // links this touch to its later move and end.
    TouchInput::shared().begin(finger, SceneManager::shared().convertToUI(points));
}

void LayoutTest::touchMove(const Vec2& points, int finger) {
    TouchInput::shared().move(finger, SceneManager::shared().convertToUI(points));
}

void LayoutTest::touchUp(const Vec2& points, int finger) {
    TouchInput::shared().end(finger, SceneManager::shared().convertToUI(points));
}

// --- Fixture art -----------------------------------------------------------------------------------

void writePicture(const std::string& path, int w, int h, Color4B (*paint)(int x, int y, int w, int h)) {
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_RGBA32);
    // ASSERT leaves only this function; the caller carries on with the next picture.
    ASSERT_NE(s, nullptr);
    for (int y = 0; y < h; ++y) {
        // Pitch is in bytes, so the row offset is added before the cast to 32-bit pixels.
        auto* row = reinterpret_cast<Uint32*>(static_cast<Uint8*>(s->pixels) + y * s->pitch);
        for (int x = 0; x < w; ++x) {
            const Color4B c = paint(x, y, w, h);
            row[x] = SDL_MapRGBA(s->format, c.r, c.g, c.b, c.a);
        }
    }
    ASSERT_EQ(IMG_SavePNG(s, path.c_str()), 0) << path << ": " << SDL_GetError();
    SDL_FreeSurface(s);
}

void expectGoldenPicture(SDL_Surface* actual, const std::string& name) {
    expectGoldenImage(actual, fixturePath("layouts/golden/" + name + ".png"), name);
}

namespace {

// Distance from (x, y) to the nearest edge of a w × h box with rounded corners of radius r,
// negative outside.
float insideRounded(int x, int y, int w, int h, float r) {
    // Measures from the pixel's centre to the closest point of the box shrunk by r. For a 60 x 60
    // box with r = 14, pixel (0, 30) gives 14 - 13.5 = 0.5, and corner (0, 0) gives about -5.1.
    // Deep inside, the value stops at r. The radius must not exceed half of either side, or clamp
    // gets crossed bounds.
    const float px = x + 0.5f, py = y + 0.5f;
    const float cx = std::clamp(px, r, w - r), cy = std::clamp(py, r, h - r);
    return r - std::hypot(px - cx, py - cy);
}

Color4B panel(int x, int y, int w, int h) {
    const float d = insideRounded(x, y, w, h, 14);
    if (d < 0) return {0, 0, 0, 0};
    // Pixels 0 to 4 in from a straight edge measure 0.5 to 4.5, so the border is five pixels wide.
    if (d < 5) return {40, 60, 140, 255};
    return {225, 232, 250, 255};
}

Color4B star(int x, int y, int w, int h) {
    const float dx = x + 0.5f - w / 2.0f, dy = y + 0.5f - h / 2.0f;
    const float angle = std::atan2(dy, dx), radius = std::hypot(dx, dy);
    // The reach swings between 1.0 and 0.1 of the half width less one, five times per turn. At 40
    // pixels that is 19 at a tip, the first pointing right, and 1.9 at the notches 36 degrees
    // away.
    const float reach = (w / 2.0f - 1) * (0.55f + 0.45f * std::cos(5 * angle));
    return radius <= reach ? Color4B{255, 200, 40, 255} : Color4B{0, 0, 0, 0};
}

Color4B wide(int x, int y, int w, int h) {
    return x < w / 2 ? Color4B{220, 60, 60, 255} : Color4B{60, 160, 220, 255};
}

Color4B tile(int x, int y, int w, int h) {
    // Dark where exactly one of the two tests holds: the top right and bottom left quarters.
    // Copies laid side by side continue the checker.
    const bool dark = (x < w / 2) != (y < h / 2);
    return dark ? Color4B{90, 70, 50, 255} : Color4B{170, 140, 100, 255};
}

Color4B button(int x, int y, int w, int h) {
    const float d = insideRounded(x, y, w, h, 26);
    if (d < 0) return {0, 0, 0, 0};
    if (d < 4) return {20, 90, 30, 255};
    return y < h / 2 ? Color4B{120, 220, 110, 255} : Color4B{70, 180, 70, 255};
}

Color4B bar(int x, int y, int w, int h) {
    // For a width of 40 the radius is 19.5, just under half, which keeps the clamp bounds in order
    // at 19.5 and 20.5.
    const float d = insideRounded(x, y, w, h, w / 2.0f - 0.5f);
    if (d < 0) return {0, 0, 0, 0};
    return d < 3 ? Color4B{140, 60, 0, 255} : Color4B{255, 150, 30, 255};
}

// The atlas picture: "badge.png" (64 × 64 px disc) at the left, "frame9.png" (48 × 48 px frame)
// at the right.
Color4B atlasPicture(int x, int y, int w, int h) {
    if (x < 64) {
        const float d = std::hypot(x + 0.5f - 32, y + 0.5f - 32);
        if (d > 31) return {0, 0, 0, 0};
        return d > 24 ? Color4B{200, 30, 120, 255} : Color4B{255, 240, 250, 255};
    }
    // Subtracting 64 gives coordinates local to the frame. The 16 rows below it stay transparent.
    const float d = insideRounded(x - 64, y, 48, 48, 10);
    if (y >= 48 || d < 0) return {0, 0, 0, 0};
    // The fill has alpha 200, so what lies behind the frame shows through; the border is opaque.
    return d < 4 ? Color4B{120, 40, 160, 255} : Color4B{230, 210, 250, 200};
}

// The rectangles must agree with what atlasPicture paints: the disc at x 0 to 63, the frame from x
// 64, 48 pixels square. The texture name must match the PNG that writeFixtureArt saves.
const char* kAtlas = R"(<?xml version="1.0" encoding="UTF-8"?>
<plist version="1.0">
<dict>
    <key>frames</key>
    <dict>
        <key>badge.png</key>
        <dict>
            <key>frame</key><string>{{0,0},{64,64}}</string>
            <key>offset</key><string>{0,0}</string>
            <key>rotated</key><false/>
            <key>sourceSize</key><string>{64,64}</string>
        </dict>
        <key>frame9.png</key>
        <dict>
            <key>frame</key><string>{{64,0},{48,48}}</string>
            <key>offset</key><string>{0,0}</string>
            <key>rotated</key><false/>
            <key>sourceSize</key><string>{48,48}</string>
        </dict>
    </dict>
    <key>metadata</key>
    <dict>
        <key>format</key><integer>2</integer>
        <key>textureFileName</key><string>widgets-screen.png</string>
    </dict>
</dict>
</plist>
)";

}  // namespace

void writeFixtureArt(const std::string& directory) {
    writePicture(directory + "panel.png", 60, 60, panel);
    writePicture(directory + "star.png", 40, 40, star);
    writePicture(directory + "wide.png", 200, 100, wide);
    writePicture(directory + "tile.png", 20, 20, tile);
    writePicture(directory + "button.png", 160, 60, button);
    writePicture(directory + "bar.png", 40, 40, bar);
    // 112 is the 64 pixel disc plus the 48 pixel frame; the height is that of the disc.
    writePicture(directory + "widgets-screen.png", 112, 64, atlasPicture);
    // The temporary stream closes at the end of the statement, so the plist is fully written on
    // return.
    std::ofstream(directory + "widgets-screen.plist") << kAtlas;
}

}  // namespace zl::test
