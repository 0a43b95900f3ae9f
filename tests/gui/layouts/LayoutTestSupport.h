// Shared by the layout and widget tests: a delegate that records what the loader tells it,
// a fixture with the 320 × 480 design at content scale 2 and the widgets registered, and
// generated fixture art.
//
// Asset files resolve first in the test's temporary directory (generated art, inline layouts),
// then in tests/fixtures/layouts/; a file found in neither resolves to "" as a screen's
// delegate would.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "gui/LayoutValue.h"
#include "gui/QLBGUILayout.h"
#include "gui/QLBGUILoadLayoutDelegate.h"
#include "platform/base/RefPtr.h"
#include "tests/support/TestSupport.h"

struct SDL_Surface;

namespace zl {
class Touch;
}

namespace zl::test {

/// Parses an item or layout description (the calling test fails on a syntax error).
LayoutDocument parseJson(const std::string& json);

/// Records every delegate call as a line:
///   "start <layout>", "size <layout>", "finish <layout>", "item <layout> <name> <id>".
class RecordingDelegate : public QLBGUILoadLayoutDelegate {
public:
    void QLBGUIFinishedLoadingLayoutNamed(const std::string& layoutName, QLBGUILayout* layout) override;
    void QLBGUIWillStartLoadingLayoutNamed(const std::string& layoutName) override;
    Size QLBGUIProvideImportSizeForLayoutNamed(const std::string& layoutName) override;
    std::string QLBGUIProvidePathForAssetFile(const std::string& fileName) override;
    void QLBGUILayoutNamed(const std::string& layoutName, Node* node, const std::string& itemName,
                           const std::string& itemId) override;

    /// The calls that begin with `prefix` ("item", "start" ...).
    std::vector<std::string> callsStartingWith(const std::string& prefix) const;
    /// The nodes reported by QLBGUILayoutNamed for `itemName`, in report order.
    std::vector<Node*> nodesNamed(const std::string& itemName) const;

    std::vector<std::string> calls;
    std::vector<std::pair<std::string, RefPtr<Node>>> reported;  // item name, node
    RefPtr<QLBGUILayout> finished;                               // the last finished layout
    Size importSize;                                             // what the size question answers
    std::string directory;                                       // looked in first (ends with '/')
};

/// A test with the game's design (320 × 480 points, content scale 2, window 640 × 960 pixels),
/// the layout widgets registered, generated art in `dir`, and a clean scene manager.
class LayoutTest : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    /// Loads `file` through the layout manager; the layout the delegate received (null if none).
    QLBGUILayout* load(const std::string& file);
    /// Writes `json` as `file` in the temporary directory and loads it.
    QLBGUILayout* loadJson(const std::string& json, const std::string& file = "inline.json");
    static LayoutDocument parse(const std::string& json) { return parseJson(json); }
    /// A layout file text with `items` (a JSON array text) as its "dump".
    static std::string layoutText(const std::string& name, const std::string& items,
                                  const std::string& exportRect = "{{0,0},{640,960}}");

    /// Puts `root` into a running scene (entered after one frame).
    void runInScene(Node* root);
    /// Runs `count` frames of `dt` seconds.
    static void frames(int count, float dt = 1.0f / 60);
    /// A finger at `points` (design points, y up): down, moved, up.
    static void touchDown(const Vec2& points, int finger = 0);
    static void touchMove(const Vec2& points, int finger = 0);
    static void touchUp(const Vec2& points, int finger = 0);

    TempDir dir;
    RecordingDelegate delegate;
};

/// The font tests draw labels with (the game's font is content, not on this machine).
constexpr const char* kTestFont = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";

/// Writes the generated fixture art into `directory`:
///   panel.png     60 × 60 px nine-slice frame (dark border, light centre)
///   star.png      40 × 40 px star on transparent
///   wide.png      200 × 100 px (100 × 50 points) two-colour picture
///   tile.png      20 × 20 px checker tile
///   button.png    160 × 60 px rounded button
///   bar.png       40 × 40 px round-ended bar
///   widgets-screen.plist / widgets-screen.png   an atlas with the frames "badge.png" and
///                 "frame9.png"
void writeFixtureArt(const std::string& directory);

/// Expects `picture` (ARGB8888) to match tests/fixtures/layouts/golden/<name>.png within a few
/// channel steps per pixel. With ZL_REGENERATE_GOLDEN=1 the golden image is written anew
/// instead (look at it before keeping it); a picture that does not match is saved to the
/// temporary directory for inspection.
void expectGoldenPicture(SDL_Surface* picture, const std::string& name);

/// Writes a PNG of `w` × `h` pixels whose colour at (x, y) (from the top-left) `paint` gives.
void writePicture(const std::string& path, int w, int h, Color4B (*paint)(int x, int y, int w, int h));

}  // namespace zl::test
