// The content linter over small packs (one clean, one with one broken file of each kind, one
// with actions nested in every control-flow action, one with a broken mission track), over the
// built content pack, and behind the --lint flag.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "gui/LayoutWidgets.h"
#include "hud/HudWidgets.h"
#include "platform/io/FileSystem.h"
#include "platform/loop/LaunchOptions.h"
#include "screens/ScreenRegistrations.h"
#include "scripting/ActionCatalogue.h"
#include "screens/award/AwardScreens.h"
#include "tests/support/TestSupport.h"
#include "tools/lint/ContentLinter.h"

namespace zl {
namespace {

// Lints small content packs, either fixtures on disk or ones written to a temporary directory, and
// compares the reported lines with the expected text. Each test points the shared FileSystem at a
// pack and then calls lintContent for the lines, or runContentLinter for the printed output and
// exit status. That resource root is process-wide state that outlasts the call which set it, so a
// linter run always belongs to the pack chosen last. Line formats, and in several tests their
// order, are part of what is checked.
class ContentLinterTest : public ::testing::Test {
protected:
    // Runs before each test, so every registration is repeated many times in one process. The
    // linter judges class names against what is registered, so a call left out here would turn
    // valid names in a clean pack into "unregistered" problems.
    void SetUp() override {
        registerLayoutWidgets();  // each guards itself: the program's registrations, once
        registerBehaviourActions();
        registerHudWidgets();
        registerAwardScreens();  // the screens' own widgets (the task cards)
        registerStoreScreens();
        registerBankScreens();
        registerSideScreens();
    }
    // Releases the autoreleased objects a test has left behind, so they do not pile up into the
    // next one.
    void TearDown() override { test::drainAutoreleasePool(); }

    // Leaves the resource root set on return, and two tests rely on that: they call
    // runContentLinter straight afterwards to lint the same pack again. A temporary pack must
    // therefore outlive both calls.
    static std::vector<std::string> lintLines(const std::string& root) {
        FileSystem::shared().setResourceRoot(root);
        return lintContent().lines();
    }
};

TEST_F(ContentLinterTest, CleanPackHasNoProblemAndExitsZeroSilently) {
    // The root is set by hand because this test skips lintLines and looks only at the printed
    // output and the status.
    FileSystem::shared().setResourceRoot(test::fixturePath("lint/good"));
    std::FILE* out = std::tmpfile();
    ASSERT_NE(out, nullptr);
    EXPECT_EQ(runContentLinter(out), 0);
    // A new temporary file starts at position 0 and each written byte moves it forward, so
    // position 0 after the run proves that nothing was printed.
    EXPECT_EQ(std::ftell(out), 0L) << "a clean pack prints nothing";
    std::fclose(out);
}

TEST_F(ContentLinterTest, NamesEveryBrokenFileOnce) {
    const std::string obj = "dlc/payloads/com.fernwick.zorblift2.obj.game/";
    const std::string world = "dlc/payloads/com.fernwick.zorblift2.world.prima/";
    // Compared as a whole vector, so a missing line, an extra one, a repeat or a changed order
    // fails the test. Both members of the "isa" loop get a line, each telling the loop from its
    // own start: loop-a -> loop-b -> loop-a, then loop-b -> loop-a -> loop-b.
    const std::vector<std::string> expected = {
        "dlc/payloads/com.fernwick.zorblift2.gui/gui-broken.json: dump[0].class: unregistered class \"QLBFancyWidget\" (item \"sparkles\")",
        "dlc/payloads/com.fernwick.zorblift2.gui/gui-broken.json: dump[1].id: no frame or image \"logo-big.png\"",
        obj + "blank-sign.plist: node.frame: no frame or picture \"sign-blank.png\"",
        obj + "jumper.plist: events.onTick[0].if.positive.action: unregistered action class \"Teleport\"",
        obj + "loop-a.plist: isa: \"isa\" loop: loop-a -> loop-b -> loop-a",
        obj + "loop-b.plist: isa: \"isa\" loop: loop-b -> loop-a -> loop-b",
        obj + "orphan.plist: isa: no definition for type \"ghost\"",
        obj + "smoke.plist: node.file: no particle file \"pfx-smoke.plist\"",
        obj + "spring.plist: events.onSpawn[0].sound: no sound file \"boing.aac\"",
        "dlc/payloads/com.fernwick.zorblift2.theme.forest/deco.plist: decorations[1].sprite: no picture \"deco-owl.png\" in "
        "com.fernwick.zorblift2.theme.forest",
        "dlc/payloads/com.fernwick.zorblift2.theme.forest/fg.tmx: map.tileset[0].image: no picture \"tiles-ground.png\"",
        world + "patterns/p-dragon.plist: groups[0].objects[1].type: no definition for type \"dragon\"",
        world + "patterns/p-ungrouped.plist: groups: no group named \"objects\"",
        world + "world.plist: patterns[1]: no pattern file \"p-gone.plist\" in com.fernwick.zorblift2.world.prima/patterns",
    };
    EXPECT_EQ(lintLines(test::fixturePath("lint/broken")), expected);

    // The second run takes the root left by lintLines and checks that the printed form carries the
    // same lines in the same order, with status 1 for a pack with problems.
    std::FILE* out = std::tmpfile();
    ASSERT_NE(out, nullptr);
    EXPECT_EQ(runContentLinter(out), 1);
    // A stream that was written must be repositioned before it is read, and reading has to start
    // at the first line.
    std::rewind(out);
    // fgets takes at most 511 characters here. A longer line would arrive in two pieces and fail
    // the comparison, so the buffer has to grow if messages do.
    char line[512];
    size_t printed = 0;
    while (std::fgets(line, sizeof line, out)) {
        // Stops before the index below can run past the expected lines when the linter prints too
        // many.
        ASSERT_LT(printed, expected.size());
        // fgets keeps the line end, so it is added to the expected text.
        EXPECT_EQ(line, expected[printed++] + "\n");
    }
    // Catches output that ends early, which the loop alone would accept.
    EXPECT_EQ(printed, expected.size());
    std::fclose(out);
}

TEST_F(ContentLinterTest, FollowsEveryNestedActionDefinition) {
    const std::string file = "dlc/payloads/com.fernwick.zorblift2.obj.game/juggler.plist: events.onTick";
    // After "onTick", the first index is the place of the top-level action and the rest is the
    // path down to the fault. In "[1].actions[1].action.action" the list entry holds its
    // definition under an "action" key, and the last "action" is the class name inside it; in
    // "[2].actions[1].action" the entry is itself the definition. Where a definition is not a
    // dictionary or has no class name, the path stops at the definition.
    const std::vector<std::string> expected = {
        file + "[0].cases.happy.action: unregistered action class \"Juggle\"",
        file + "[0].default.action: unregistered action class \"Sulk\"",
        file + "[1].actions[1].action.action: unregistered action class \"Flip\"",
        file + "[2].actions[1].action: unregistered action class \"Spin\"",
        file + "[2].actions[2]: an action definition must be a dictionary",
        file + "[3].scheduleAction.action: unregistered action class \"Hover\"",
        file + "[4].new-action.action: unregistered action class \"Wave\"",
        file + "[5].else_if_1.positive.action: unregistered action class \"Bow\"",
        file + "[5].else.positive: no \"action\" class name",
        file + "[6].onOpaque.action: \"QLBSprite\" is not an action class",
    };
    EXPECT_EQ(lintLines(test::fixturePath("lint/nested")), expected);
}

// Covers a definition in a subfolder, one cut off in the middle, and a readable one that names an
// unknown node type and an undefined part.
TEST_F(ContentLinterTest, DefinitionsTheGameCannotUseAreReported) {
    const std::string obj = "dlc/payloads/com.fernwick.zorblift2.obj.game/";
    test::TempDir pack;
    // The content is a valid empty dictionary, so its place in the folder "hidden" is the only
    // thing to complain about.
    pack.write(obj + "hidden/bat.plist", "<?xml version=\"1.0\"?><plist version=\"1.0\"><dict/></plist>");
    pack.write(obj + "broken.plist", "<plist><dict>");
    // Two faults in one file, each expected on its own line: the check has to go on after the
    // first.
    pack.write(obj + "owl.plist",
               "<?xml version=\"1.0\"?><plist version=\"1.0\"><dict>"
               "<key>node</key><dict><key>type</key><string>Sprit</string></dict>"
               "<key>hasa</key><array><dict><key>type</key><string>feather</string></dict></array>"
               "</dict></plist>");
    const std::vector<std::string> lines = lintLines(pack.path());
    // Must hold before the four lines are indexed, so a wrong count ends the test here.
    ASSERT_EQ(lines.size(), 4u);
    // Only the start of the line is compared, which leaves any further detail after it free to
    // change. The other three lines must match in full.
    EXPECT_EQ(lines[0].rfind(obj + "broken.plist: (file): not a property-list dictionary", 0), 0u) << lines[0];
    EXPECT_EQ(lines[1], obj + "hidden/bat.plist: (file): the game reads type \"bat\" from nowhere, not from this file");
    EXPECT_EQ(lines[2], obj + "owl.plist: node.type: unknown node type \"Sprit\" (expected \"Sprite\" or \"Particle\")");
    EXPECT_EQ(lines[3], obj + "owl.plist: hasa[0].type: no definition for type \"feather\"");
}

TEST_F(ContentLinterTest, MissionTrackProblemsNameTheEntryOrTaskFile) {
    const std::string seq = "dlc/payloads/com.fernwick.zorblift2.missions.game/adventure-sequence.plist: ";
    const std::string tasks = "dlc/payloads/com.fernwick.zorblift2.missions.game/tasks/";
    // Opens a quotation mark that each message closes. The numbers that follow count from 1, while
    // the indexes in the path count from 0: "[1].tasks[1]" goes with 002.task-2, and
    // "[3].tasks[2]" with 004.task-3.
    const std::string item = "\"com.fernwick.zorblift2.game.mission-";
    // The order is part of the check: the sequence comes before the task files, and entries follow
    // their index. Keys within an entry are not sorted by name, as "Verb" stands before "Count"
    // for typo-verb.plist. One bad task can give several lines: "[1].tasks[1]" lacks its task
    // file, its skip item and its skip product.
    const std::vector<std::string> expected = {
        seq + "[0].rewardSKUs[1]: \"com.fernwick.zorblift2.coins.pack1\" delivers a currency: granting it as a reward gives nothing",
        seq + "[0].rewardSKUs[2]: no deliverable \"com.fernwick.zorblift2.boosts.ghost\" in vgs-config/deliverable.json",
        seq + "[1].multiplier: not a whole number: \"two\"",
        seq + "[1].tasks: a mission needs exactly 3 tasks (its progress is found by their skip items), found 2",
        seq + "[1].tasks[0]: the skip item " + item + "002.task-1\" must be unique (a bought skip would be given twice)",
        seq + "[1].tasks[1]: no task file \"gone.plist\" in com.fernwick.zorblift2.missions.game/tasks",
        seq + "[1].tasks[1]: no skip item " + item + "002.task-2\" in vgs-config/deliverable.json",
        seq + "[1].tasks[1]: no skip product giving " + item + "002.task-2\" in vgs-config/sku.json",
        seq + "[2]: a mission must be a dictionary",
        seq + "[3].multiplier: missing (the score multiplier while the mission is current)",
        seq + "[3].tasks[2]: no skip product giving " + item + "004.task-3\" in vgs-config/sku.json",
        seq + "[3].rewardSKUs: must be an array of item identifiers",
        tasks + "bad-count.plist: Count: not a whole number: \"lots\"",
        tasks + "bad-count.plist: PerGame: not a whole number: \"yes\"",
        tasks + "nested.plist: Subject: a task value must be a text",
        tasks + "no-verb.plist: Verb: missing (the verb a progress report must carry)",
        tasks + "typo-verb.plist: Verb: no report carries the verb \"colect\" (the game reports MaxAltitude, bounce, collect, "
                "hit, open, play, pop, purchase, score, share, use)",
        tasks + "typo-verb.plist: Count: must be at least 1, is 0",
    };
    EXPECT_EQ(lintLines(test::fixturePath("lint/missions")), expected);
}

TEST_F(ContentLinterTest, MissionTrackWithoutSequenceOrCatalogIsReported) {
    const std::string package = "dlc/payloads/com.fernwick.zorblift2.missions.game/";
    // The task file alone makes the missions package exist, so the absent sequence is a problem of
    // its own. The task is valid and must add no line.
    test::TempDir noSequence;
    noSequence.write(package + "tasks/play.plist",
                     "<?xml version=\"1.0\"?><plist version=\"1.0\"><dict><key>Verb</key><string>play</string></dict></plist>");
    EXPECT_EQ(lintLines(noSequence.path()),
              std::vector<std::string>{package + "adventure-sequence.plist: (file): missing: the track has no missions"});

    test::TempDir noCatalog;
    noCatalog.write(package + "tasks/play.plist",
                    "<?xml version=\"1.0\"?><plist version=\"1.0\"><dict><key>Verb</key><string>play</string></dict></plist>");
    // The mission has a multiplier, exactly three tasks whose file exists, and an array of
    // rewards, so the sequence itself gives no line and only the catalogue files remain to be
    // reported.
    noCatalog.write(package + "adventure-sequence.plist",
                    "<?xml version=\"1.0\"?><plist version=\"1.0\"><array><dict>"
                    "<key>multiplier</key><string>1</string>"
                    "<key>tasks</key><array><string>play</string><string>play</string><string>play</string></array>"
                    "<key>rewardSKUs</key><array><string>com.fernwick.zorblift2.boosts.shield</string></array>"
                    "</dict></array></plist>");
    // Cut off on purpose: a file that is there but does not parse must read "not a JSON array",
    // while the three files never written read "missing".
    noCatalog.write("vgs-config/sku.json", "[ { \"sku\": ");
    // Four lines, one for each catalogue file, and none for the reward or the skip items: without
    // a readable catalogue the linter reports that once per file instead of calling every item
    // unknown.
    EXPECT_EQ(lintLines(noCatalog.path()),
              (std::vector<std::string>{"vgs-config/category.json: (file): missing, so the missions' items cannot be checked",
                                        "vgs-config/currency.json: (file): missing, so the missions' items cannot be checked",
                                        "vgs-config/deliverable.json: (file): missing, so the missions' items cannot be checked",
                                        "vgs-config/sku.json: (file): not a JSON array, so the missions' items cannot be checked"}));
}

// The smallest file of each kind of damage the game used to crash, hang or stay silent on.
TEST_F(ContentLinterTest, EveryKindOfDamageNamesItsFile) {
    // All the damaged files go into a single pack and are linted together, so one that crashed or
    // hung the linter would also hide the results of the others.
    const std::string obj = "dlc/payloads/com.fernwick.zorblift2.obj.game/";
    const std::string gui = "dlc/payloads/com.fernwick.zorblift2.gui/";
    const std::string pfx = "dlc/payloads/com.fernwick.zorblift2.pfx.game/";
    const std::string theme = "dlc/payloads/com.fernwick.zorblift2.theme.forest/";
    auto plist = [](const std::string& body) { return "<?xml version=\"1.0\"?><plist version=\"1.0\">" + body + "</plist>"; };
    // Builds a layout with one element, itself a layout, whose name is the argument. Calling it
    // with "pong" gives a file that nests pong.json.
    auto layout = [](const std::string& nested) {
        return R"({"exporter-version":"2.0.0","export-name":"x","export-rect":"{{0,0},{640,960}}","dump":[{"name":")" +
               nested + R"(","class":"QLBGUILayout","position":"{10,10}","rect":"{{0,0},{20,20}}"}]})";
    };
    test::TempDir pack;
    // A binary list whose key holds a zero character.
    pack.write(obj + "zero-key.plist", std::string("bplist00\xD1\x01\x02\x62\x00" "a\x00\x00\x51x\x08\x0b\x10", 21) +
                                           std::string(6, '\0') + "\x01\x01" + std::string(7, '\0') + "\x03" +
                                           std::string(8, '\0') + std::string(7, '\0') + "\x12");
    // Each layout nests the other, so following them without remembering the path would never end.
    // The expected line shows the path back to its start: ping.json -> pong.json -> ping.json.
    pack.write(gui + "ping.json", layout("pong"));
    pack.write(gui + "pong.json", layout("ping"));
    // The same kind of loop, made through "hasa" parts instead of nested layouts.
    pack.write(obj + "chicken.plist", plist("<dict><key>hasa</key><array><dict><key>type</key><string>egg</string></dict></array></dict>"));
    pack.write(obj + "egg.plist", plist("<dict><key>hasa</key><array><dict><key>type</key><string>chicken</string></dict></array></dict>"));
    // Gives two separate lines: a parent whose definition does not read, and a "health" that is
    // not a number. The first must not stop the second.
    pack.write(obj + "snail.plist", plist("<dict><key>isa</key><string>shell</string><key>health</key><string>lots</string></dict>"));
    pack.write("dlc/payloads/shell.plist", "<plist><dict>");  // found by the search, damaged
    // 2000000000 still fits a signed 32-bit integer, so the value reads as a whole number and it
    // is the limit of 10000 that rejects it.
    pack.write(pfx + "pfx-flood.plist", plist("<dict><key>maxParticles</key><integer>2000000000</integer>"
                                              "<key>emitterType</key><integer>0</integer></dict>"));
    // Makes the map below the theme's background, so the theme refers to the oversized map.
    pack.write(theme + "theme.plist", plist("<dict><key>background</key><dict><key>type</key><string>TILEMAP</string>"
                                            "<key>file</key><string>big.tmx</string></dict></dict>"));
    // A tile width of 2147483647 is the largest signed 32-bit value. Any sum or product with it
    // could overflow, so it has to be refused by the 0 to 65536 pixel range before it is used for
    // arithmetic.
    pack.write(theme + "big.tmx", "<map orientation=\"orthogonal\" width=\"1\" height=\"1\" tilewidth=\"16\" tileheight=\"16\">"
                                  "<tileset firstgid=\"1\" name=\"t\" tilewidth=\"2147483647\" tileheight=\"16\">"
                                  "<image source=\"big.tmx\"/></tileset></map>");
    pack.write("dlc/Localization/Localizable-en.plist", plist("<dict><key>UI_OK</key><dict/></dict>"));
    pack.write("dlc/payloads/com.fernwick.zorblift2.preload/to-game.plist",
               plist("<dict><key>texture</key><array><string>dlc/gone.png</string></array></dict>"));
    // These three are present and valid but empty, which leaves the entry in currency.json as the
    // only planted fault in the catalogue.
    for (const char* file : {"sku.json", "deliverable.json", "category.json"}) pack.write(std::string("vgs-config/") + file, "[]");
    // The entry has a name but no "currency" member, the one the expected line asks for.
    pack.write("vgs-config/currency.json", R"([ {"name": "coins"} ])");
    // Start of a chain of three files: this one names games.csv, the row "coins" there matches the
    // package and table coins.csv, and the cell "lots" in that table is the "1 cell(s)" the
    // expected line counts.
    pack.write("dlc/payloads/com.fernwick.zorblift2.luckybox.game/luckybox.plist",
               plist("<dict><key>root-game-table</key><string>games.csv</string></dict>"));
    pack.write("dlc/payloads/com.fernwick.zorblift2.luckybox.game/games.csv", "game,x\ncoins,1\n");
    pack.write("dlc/payloads/com.fernwick.zorblift2.luckybox.game.coins/coins.csv", "wager,a\nbox,lots\n");
    const std::vector<std::string> lines = lintLines(pack.path());
    // Pairs of a line's start and a piece of its message. Other lines may appear as well, unlike
    // in the tests that compare whole vectors, because some damage can be reported from more than
    // one file, such as both ends of a loop.
    const std::vector<std::pair<std::string, std::string>> expected = {
        {"vgs-config/currency.json: (entry)", "no \"currency\" member"},
        {obj + "zero-key.plist: (file)", "a dictionary key holds a zero character"},
        {gui + "ping.json: dump", "the layout nests itself: ping.json -> pong.json -> ping.json"},
        {obj + "chicken.plist: hasa", "\"hasa\" loops back: chicken -> egg -> chicken"},
        {obj + "snail.plist: isa", "the definition of type \"shell\" (dlc/payloads/shell.plist) does not read"},
        {obj + "snail.plist: health", "\"lots\" where a whole number belongs"},
        {pfx + "pfx-flood.plist: maxParticles", "2000000000 is more than the 10000 an emitter holds"},
        {theme + "big.tmx: (file)", "outside 0 to 65536 pixels"},
        {"dlc/Localization/Localizable-en.plist: UI_OK", "a caption must be a text"},
        {"dlc/payloads/com.fernwick.zorblift2.preload/to-game.plist: texture[0]", "no file \"dlc/gone.png\""},
        {"dlc/payloads/com.fernwick.zorblift2.luckybox.game.coins/coins.csv: (file)", "1 cell(s) hold no number"},
    };
    for (const auto& [where, problem] : expected) {
        // Adding ": " to the start makes the key match in full, so a line about a longer key or a
        // deeper path does not count.
        const bool found = std::any_of(lines.begin(), lines.end(), [&](const std::string& line) {
            return line.rfind(where + ": ", 0) == 0 && line.find(problem) != std::string::npos;
        });
        // Does not end the test, so one run lists every kind of damage that went unreported.
        EXPECT_TRUE(found) << where << ": " << problem;
    }
}

// One damaged file in a copy of the clean pack: a value of the wrong kind where the game reads
// it, or a picture the game cannot decode. The linter names that file, and only it, and exits 1.
TEST_F(ContentLinterTest, EachDamagedCopyOfTheCleanPackNamesItsFile) {
    // Ends in a dot, so the package name follows directly: payloads + "gui/gui-menu.json".
    const std::string payloads = "dlc/payloads/com.fernwick.zorblift2.";
    const std::string theme = payloads + "theme.forest/";
    struct Damage {
        std::string file;
        std::string from;  // replaced by `to`; empty: the whole file becomes `to`
        std::string to;
        std::string problem;  // "key: problem" as the line says it
    };
    const std::string notAPicture = "(file): not a picture the game can read";
    // Each `from` must occur in the clean file as written. Rows that add `<key>unused</key>` give
    // the original key a wrong value and let the old value follow under "unused":
    // `<key>foreground</key><dict>` becomes foreground = "fg.tmx" and unused = the dictionary. The
    // list stays well formed, so only the kind of the value is wrong.
    const Damage damages[] = {
        {theme + "theme.plist", "<string>{0,0.5}</string>", "<string>halfway</string>",
         "background.layers[0].parallax-ratio: \"halfway\" where a point \"{x,y}\" belongs"},
        {theme + "theme.plist", "<key>foreground</key>", "<key>foreground</key><string>fg.tmx</string><key>unused</key>",
         "foreground: \"fg.tmx\" where a dictionary belongs"},
        {theme + "deco.plist", "<string>300</string>", "<string>often</string>", "yinterval: \"often\" where a whole number belongs"},
        {theme + "deco.plist", "<string>true</string>", "<string>YES</string>", "decorations[0].random-x: \"YES\" where true or false belongs"},
        {theme + "layer-sky.plist", "<array>", "<string>deco.plist</string><key>unused</key><array>", "nodes: \"deco.plist\" where an array belongs"},
        {payloads + "gui/gui-atlas.plist", "<false/>", "<string>sideways</string>",
         "frames.title.png.rotated: \"sideways\" where true or false belongs"},
        {payloads + "gui/gui-atlas.plist", "<string>{0,0}</string>", "<string>{0;0}</string>",  // read by the game's atlas reader
         "(file): Atlas dlc/payloads/com.fernwick.zorblift2.gui/gui-atlas.plist: left out 1 frame(s) with broken geometry: title.png"},
        {payloads + "pfx.game/pfx-sparkle.plist", "<string>-1</string>", "<string>forever</string>",
         "duration: \"forever\" where a number belongs"},
        {payloads + "world.prima/patterns/p-coins.plist", "<string>640</string>", "<string>wide</string>",
         "header.width: \"wide\" where a number belongs"},
        {payloads + "obj.game/leaf.plist", "<string>leaf-big.png</string>",
         "<string>leaf-big.png</string><key>opacity</key><string>half</string>", "node.opacity: \"half\" where a whole number belongs"},
        {payloads + "gui/gui-menu.json", "\"{320,800}\"", "\"{320;800}\"", "dump[0].position: \"{320;800}\" where a point \"{x,y}\" belongs"},
        {payloads + "gui/gui-menu.json", "\"{{0,0},{400,300}}\"", "{\"w\": 400}",
         "dump[1].rect: an object where a rectangle \"{{x,y},{w,h}}\" belongs"},
        {payloads + "obj.game/leaf.plist", "<string>2</string>", "<string>a few</string>",  // read as a run builds the action
         "(file): " + payloads + "obj.game/leaf.plist: content value \"count\" is \"a few\" where a whole number belongs"},
        {payloads + "gui/gui-atlas.png", "", "not a picture", notAPicture},          // the GUI atlas
        {payloads + "tx.game/particles.png", "", "GIF89a", notAPicture},              // the particle atlas
        {payloads + "gui/playIcon.png", "", std::string("\x89PNG\r\n\x1a\n", 8), notAPicture},  // a layout's picture
        {theme + "tiles.png", "", "", notAPicture},                                    // a tile set's picture
        {theme + "deco-leaves.png", "", "PK\x03\x04", notAPicture},                  // a decoration's picture
        {theme + "leaf-big.png", "", "BM", notAPicture},                               // an object's picture in the theme
    };
    for (const Damage& damage : damages) {
        // A new copy for every row keeps the damages apart; a shared directory would carry earlier
        // ones into later rows.
        test::TempDir pack;
        std::filesystem::copy(test::fixturePath("lint/good"), pack.path(), std::filesystem::copy_options::recursive);
        std::string contents = damage.to;
        if (!damage.from.empty()) {
            contents = pack.read(damage.file);
            const size_t at = contents.find(damage.from);
            // If the clean pack changes and the text is gone, the test stops here with the file
            // and the text, instead of calling replace with an invalid position.
            ASSERT_NE(at, std::string::npos) << damage.file << ": " << damage.from;
            // Only the first occurrence changes, so when the text appears more than once the
            // expected key has to be that of the first one.
            contents.replace(at, damage.from.size(), damage.to);
        }
        pack.write(damage.file, contents);

        const std::vector<std::string> lines = lintLines(pack.path());
        const std::string expected = damage.file + ": " + damage.problem;
        // Compares the start of the line, so a message may go on after the expected text.
        EXPECT_TRUE(std::any_of(lines.begin(), lines.end(), [&](const std::string& line) { return line.rfind(expected, 0) == 0; }))
            << expected;
        // Several lines about the damaged file are accepted, but one about any other file fails: a
        // fault must not spread to the files that refer to it.
        for (const std::string& line : lines) EXPECT_EQ(line.rfind(damage.file + ": ", 0), 0u) << "another file named: " << line;
        std::FILE* out = std::tmpfile();
        ASSERT_NE(out, nullptr);
        // Lints the same copy again through the root lintLines has set; the copy is removed only
        // at the end of this pass.
        EXPECT_EQ(runContentLinter(out), 1) << damage.file;
        std::fclose(out);
    }
}

TEST_F(ContentLinterTest, BuiltContentPackIsClean) {
    // Comparing with an empty vector, not just checking the count, makes a failure print the
    // offending lines.
    EXPECT_EQ(lintLines(ZL_CONTENT_PACK), std::vector<std::string>());
}

TEST_F(ContentLinterTest, LintFlagEndsTheLaunchWithTheStatus) {
    // Has to come before applyLaunchOptions, which needs the linter installed in order to run it
    // for --lint.
    installContentLinter();
    // Kept in a variable because argv below stores only a pointer to its characters.
    const std::string broken = test::fixturePath("lint/broken");
    const char* argv[] = {"zorblift2", "--lint", "--resources", broken.c_str()};
    const LaunchParse parse = parseLaunchOptions(4, argv);
    // The parse itself must ask for a normal run; linting happens later, when the options are
    // applied.
    ASSERT_EQ(parse.outcome, LaunchParse::Outcome::Run);
    EXPECT_TRUE(parse.options.lint);
    // The statement runs in a child process, so its exit does not end the test program. Status 1
    // is what runContentLinter returns for this pack.
    EXPECT_EXIT(applyLaunchOptions(parse.options), ::testing::ExitedWithCode(1), "");

    // Runs in the test process itself, so it must return: true means that the launch continues.
    LaunchOptions withoutLint;
    EXPECT_TRUE(applyLaunchOptions(withoutLint)) << "without --lint the step lets the launch go on";
}

}  // namespace
}  // namespace zl
