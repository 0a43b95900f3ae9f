// The layout loader: snapping arithmetic, the import size, item order and records, class
// names and their aliases, placeholders, nested layouts, the layout's own atlas, versions and
// broken files.
#include <gtest/gtest.h>

#include "gui/QLBBounceButton.h"
#include "gui/QLBColoredQuad.h"
#include "gui/QLBGUIItem.h"
#include "gui/QLBGUILayout.h"
#include "gui/QLBGUI_Shared.h"
#include "gui/QLBNode.h"
#include "gui/QLBSprite.h"
#include "gui/QLBTTFLabel.h"
#include "platform/base/Log.h"
#include "platform/base/String.h"
#include "platform/media/FrameAtlasStore.h"
#include "platform/media/TextureStore.h"
#include "tests/gui/layouts/LayoutTestSupport.h"

namespace zl::test {
namespace {

using LayoutLoader = LayoutTest;

// --- Snapping -----------------------------------------------------------------------------------

struct SnapCase {
    // Printed when a check fails, since all the cases run in one loop.
    const char* what;
    // The JSON of a single item. Its positions and rectangles are in file units, two to a point.
    const char* item;
    // The size of the parent that the item is snapped against, in points.
    Size reference;
    Size size;
    // The expected position of the item's centre, in points from the parent's lower-left corner.
    Vec2 position;
};

TEST_F(LayoutLoader, SnappingRulesPlaceAndStretchItemsAgainstTheParent) {
    // Lengths in the file are halved, so {100,60} becomes (50, 30). Snapping to the right or top
    // subtracts the halved distance from the parent's side: 480 - 20 = 460 and 600 - 20 = 580.
    // Relative values are multiplied by the parent's side as they stand: 0.5 of 480 is 240 and
    // 0.25 of 600 is 150.
    const SnapCase cases[] = {
        {"left and bottom by default", R"({"position":"{100,60}","rect":"{{0,0},{40,20}}"})", {480, 600}, {20, 10}, {50, 30}},
        {"unknown rules keep left and bottom",
         R"({"position":"{100,60}","rect":"{{0,0},{40,20}}","positionTypeHorizontal":"Sideways","positionTypeVertical":"Up"})",
         {480, 600}, {20, 10}, {50, 30}},
        {"distance from the right edge", R"({"position":"{40,60}","rect":"{{0,0},{40,20}}","positionTypeHorizontal":"QLBGUIPositionTypeSnapToRight"})",
         {480, 600}, {20, 10}, {460, 30}},
        {"distance from the top edge", R"({"position":"{40,40}","rect":"{{0,0},{40,20}}","positionTypeVertical":"QLBGUIPositionTypeSnapToTop"})",
         {480, 600}, {20, 10}, {20, 580}},
        {"fractions of the parent are not halved",
         R"({"position":"{0.5,0.25}","rect":"{{0,0},{40,20}}","positionTypeHorizontal":"QLBGUIPositionTypeRelative","positionTypeVertical":"QLBGUIPositionTypeRelative"})",
         {480, 600}, {20, 10}, {240, 150}},
        {"a centred item stays centred", R"({"position":"{0.5,0}","rect":"{{0,0},{40,20}}","positionTypeHorizontal":"QLBGUIPositionTypeRelative"})",
         {320, 600}, {20, 10}, {160, 0}},
        {"stretched between the left and right edges",
         R"({"position":"{200,60}","rect":"{{0,0},{200,20}}","positionTypeHorizontal":"QLBGUIPositionTypeSnapToLeftRight"})",
         {480, 600}, {260, 10}, {180, 30}},
        {"stretched width rounds halves away from zero",
         R"({"position":"{200,60}","rect":"{{0,0},{200,20}}","positionTypeHorizontal":"QLBGUIPositionTypeSnapToLeftRight"})",
         {481, 600}, {261, 10}, {181, 30}},
        {"stretched between the top and bottom edges",
         R"({"position":"{60,300}","rect":"{{0,0},{20,100}}","positionTypeVertical":"QLBGUIPositionTypeSnapToTopBottom"})",
         {480, 600}, {10, 170}, {30, 210}},
    };
    QLBGUILayout* layout = QLBGUILayout::create();
    // Stretching needs the design size to know the margins. An item 100 wide centred at 100 leaves
    // 50 on the left and 320 - 150 = 170 on the right. In a parent 480 wide it becomes 480 - 50 -
    // 170 = 260 wide, centred at 50 + 130 = 180. With 481 the centre falls on 180.5 and is rounded
    // to 181.
    layout->setDesignSize({320, 480});
    for (const SnapCase& c : cases) {
        const LayoutDocument item = parse(c.item);
        EXPECT_EQ(layout->sizeWithDescription(item.root(), c.reference), c.size) << c.what;
        EXPECT_EQ(layout->positionWithDescription(item.root(), c.reference), c.position) << c.what;
    }
}

TEST_F(LayoutLoader, StretchedItemKeepsItsLeftEdgeAndRightMargin) {
    // The layout is drawn for a width of 320 points but loaded into 480, so the stretched item has
    // 160 more points to fill.
    delegate.importSize = {480, 480};
    QLBGUILayout* layout = loadJson(layoutText("stretch", R"([{"name":"bar","id":"panel","class":"NineSliceSprite",
        "position":"{200,60}","rect":"{{0,0},{200,20}}","positionTypeHorizontal":"QLBGUIPositionTypeSnapToLeftRight"}])"));
    ASSERT_NE(layout, nullptr);
    Node* bar = layout->nodeNamed("bar");
    ASSERT_NE(bar, nullptr);
    // The design width of 100 plus the 160 points that the parent gained.
    EXPECT_EQ(bar->boundingBox().size.width, 260);
    EXPECT_EQ(bar->boundingBox().getMinX(), 50);               // as far from the left as in the design
    EXPECT_EQ(480 - bar->boundingBox().getMaxX(), 320 - 150);  // and from the right
}

TEST_F(LayoutLoader, ImportSizeReplacesOnlyItsNonZeroSides) {
    const std::string file = layoutText("sized", "[]", "{{0,0},{640,1136}}");
    // The file's 640 by 1136 is halved to 320 by 568. A zero side in the import size means that
    // the design side is kept, so {480, 0} gives 480 by 568, and {0, 0} changes nothing.
    struct { Size import, content; } cases[] = {{{0, 0}, {320, 568}}, {{480, 0}, {480, 568}}, {{400, 700}, {400, 700}}};
    for (const auto& c : cases) {
        delegate.importSize = c.import;
        QLBGUILayout* layout = loadJson(file);
        ASSERT_NE(layout, nullptr);
        EXPECT_EQ(layout->getContentSize(), c.content);
        // The design size stays as the file has it whatever the import size is, because the
        // stretching rules still need the original margins.
        EXPECT_EQ(layout->getDesignSize(), Size(320, 568));
        EXPECT_EQ(layout->getAnchorPoint(), Vec2(0, 0));
    }
}

// --- Items -----------------------------------------------------------------------------------------

TEST_F(LayoutLoader, EmptyOrMissingDumpStillTalksToTheDelegate) {
    // A file with no dump and one with an empty dump must behave alike: a usable layout with a
    // name, no children and no records, and the full set of calls to the delegate.
    for (const char* text : {R"({"exporter-version":"2.0.0","export-name":"bare","export-rect":"{{0,0},{640,960}}"})",
                             R"({"exporter-version":"2.0.0","export-name":"bare","export-rect":"{{0,0},{640,960}}","dump":[]})"}) {
        // Both rounds record into the same delegate, so the calls of the first are removed before
        // the second.
        delegate.calls.clear();
        QLBGUILayout* layout = loadJson(text);
        ASSERT_NE(layout, nullptr);
        EXPECT_EQ(layout->getChildrenCount(), 0u);
        EXPECT_EQ(layout->getItems()->count(), 0u);
        EXPECT_EQ(layout->getLayoutName(), "bare");
        // The loader and the description each announce the start.
        EXPECT_EQ(delegate.calls, (std::vector<std::string>{"start bare", "start bare", "size bare", "finish bare"}));
    }
}

TEST_F(LayoutLoader, FirstItemIsDrawnOnTopAndEveryItemIsRecordedAndReported) {
    QLBGUILayout* layout = loadJson(layoutText("order", R"([
        {"name":"top","id":"t","class":"Node","position":"{10,10}","rect":"{{0,0},{10,10}}"},
        {"name":"middle","id":"m","class":"Node","position":"{10,10}","rect":"{{0,0},{10,10}}"},
        {"name":"bottom","id":"b","class":"Node","position":"{10,10}","rect":"{{0,0},{10,10}}"}])"));
    ASSERT_NE(layout, nullptr);
    ASSERT_EQ(layout->getChildrenCount(), 3u);
    layout->sortAllChildren();
    // Items are added from the end of the file's list to its start. The one listed last becomes
    // child 0 and is drawn first; the one listed first becomes child 2 and covers the others.
    EXPECT_EQ(layout->getChildren()[0].get(), layout->nodeNamed("bottom"));
    EXPECT_EQ(layout->getChildren()[2].get(), layout->nodeNamed("top"));
    // The delegate hears of the items in the same reversed order, so it must not expect the order
    // of the file.
    EXPECT_EQ(delegate.callsStartingWith("item"),
              (std::vector<std::string>{"item order bottom b", "item order middle m", "item order top t"}));
    EXPECT_EQ(layout->itemNamed("top")->getID(), "t");
}

TEST_F(LayoutLoader, DuplicateNamesKeepTheRecordListedFirst) {
    // The list is handled from its end, so "second" comes before "first", and the record that
    // remains under the shared name is the later one.
    QLBGUILayout* layout = loadJson(layoutText("twins", R"([
        {"name":"twin","id":"first","class":"Node","position":"{10,10}","rect":"{{0,0},{10,10}}"},
        {"name":"twin","id":"second","class":"Node","position":"{30,30}","rect":"{{0,0},{10,10}}"}])"));
    ASSERT_NE(layout, nullptr);
    // Only the record is unique. Both nodes stand in the tree and both are reported, but a lookup
    // by name reaches just the one listed first.
    EXPECT_EQ(layout->getChildrenCount(), 2u);
    EXPECT_EQ(delegate.nodesNamed("twin").size(), 2u);
    EXPECT_EQ(layout->getItems()->count(), 1u);
    EXPECT_EQ(layout->itemNamed("twin")->getID(), "first");
}

TEST_F(LayoutLoader, ClassNamesSelectWidgetsThroughAliasesAndSubClasses) {
    // The spaces around SpriteNode are part of the test: class names are trimmed before they are
    // looked up. The names SpriteNode, Node and QLBNumericLabel lead to widgets of differently
    // named classes.
    QLBGUILayout* layout = loadJson(layoutText("classes", R"([
        {"name":"sprite","id":"star","class":" SpriteNode ","position":"{40,40}","rect":"{{0,0},{40,40}}"},
        {"name":"node","class":"Node","position":"{40,40}","rect":"{{0,0},{40,40}}"},
        {"name":"number","class":"QLBNumericLabel","position":"{40,40}","rect":"{{0,0},{40,40}}",
         "properties":{"textKey":{"textKey":"42","transform":{"xx":1,"yy":1},"textStyleRange":[{"textStyle":{"size":20}}]}}},
        {"name":"button","id":"star","class":"QLBBounceButton : QLBSprite","position":"{40,40}","rect":"{{0,0},{40,40}}"},
        {"name":"mystery","class":"NoSuchWidget","position":"{40,40}","rect":"{{0,0},{40,40}}"}])"));
    ASSERT_NE(layout, nullptr);
    EXPECT_NE(dynamic_cast<QLBSprite*>(layout->nodeNamed("sprite")), nullptr);
    EXPECT_NE(dynamic_cast<QLBNode*>(layout->nodeNamed("node")), nullptr);
    EXPECT_NE(dynamic_cast<QLBTTFLabel*>(layout->nodeNamed("number")), nullptr);
    auto* button = dynamic_cast<QLBBounceButton*>(layout->nodeNamed("button"));
    ASSERT_NE(button, nullptr);
    // The class after the colon is that of the node the button shows, while the button itself is
    // the item.
    EXPECT_NE(dynamic_cast<QLBSprite*>(button->getVisualNode()), nullptr);
    // An unregistered class leaves no node, record or report behind.
    EXPECT_EQ(layout->itemNamed("mystery"), nullptr);
    EXPECT_TRUE(delegate.nodesNamed("mystery").empty());
    // Five items are listed, but only four become children, and the unknown class does not stop
    // the others from loading.
    EXPECT_EQ(layout->getChildrenCount(), 4u);
}

TEST_F(LayoutLoader, ClassAndSubClassAreSplitAtTheFirstColon) {
    const LayoutDocument plain = parse(R"({"class":"QLBSprite"})");
    const LayoutDocument split = parse(R"({"class":" QLBBounceButton : QLBSprite "})");
    // Both halves are trimmed after the split, so the spaces around the colon and at the ends do
    // not reach the class lookup.
    EXPECT_EQ(QLBGUI_Shared::getClassNameFromDescription(split.root()), "QLBBounceButton");
    EXPECT_EQ(QLBGUI_Shared::getSubClassNameFromDescription(split.root()), "QLBSprite");
    EXPECT_EQ(QLBGUI_Shared::getClassNameFromDescription(plain.root()), "QLBSprite");
    // Without a colon the sub-class is an absent value and not an empty text, so callers must test
    // for it before using it.
    EXPECT_FALSE(QLBGUI_Shared::getSubClassNameFromDescription(plain.root()).has_value());
}

// --- Placeholders -----------------------------------------------------------------------------------

// The marker quad of a placeholder, or null.
QLBColoredQuad* markerOf(Node* node) {
    // Looks at direct children only and returns the first quad. An ordinary quad item inside the
    // node would match too, so this suits nodes without quads of their own.
    for (const RefPtr<Node>& child : node->getChildren())
        if (auto* quad = dynamic_cast<QLBColoredQuad*>(child.get())) return quad;
    return nullptr;
}

TEST_F(LayoutLoader, ItemsThatCannotBeBuiltBecomeMarkedPlaceholders) {
    QLBGUILayout* layout = loadJson(layoutText("broken", R"([
        {"name":"sizeless","class":"Node","position":"{100,100}","rect":"{{0,0},{0,0}}"},
        {"name":"odd","class":"QLBNode","position":"{100,100}","rect":"{{0,0},{100,50}}",
         "children":[{"name":"kept","class":"Node","position":"{100,100}","rect":"{{0,0},{10,10}}"}]},
        {"name":"textless","class":"QLBTTFLabel","position":"{100,100}","rect":"{{0,0},{80,40}}"}])"));
    ASSERT_NE(layout, nullptr);
    // The channel that is set tells the cause: green for a missing size, blue for the wrong class,
    // red for missing text. Where the file gives a size, the placeholder takes it, halved as
    // usual: {100,50} becomes 50 by 25 and {80,40} becomes 40 by 20.
    struct { const char* name; Size size; Color3B mark; } cases[] = {
        {"sizeless", {32, 32}, {0, 1, 0}},  // keeps the placeholder size
        {"odd", {50, 25}, {0, 0, 1}},       // a generic item of another class
        {"textless", {40, 20}, {1, 0, 0}},  // a label without its text layer
    };
    for (const auto& c : cases) {
        Node* node = layout->nodeNamed(c.name);
        ASSERT_NE(node, nullptr) << c.name;
        EXPECT_EQ(node->getContentSize(), c.size) << c.name;
        QLBColoredQuad* marker = markerOf(node);
        ASSERT_NE(marker, nullptr) << c.name;
        // Compared exactly, so a placeholder made for the wrong reason fails even if its size is
        // right.
        EXPECT_EQ(marker->getStartColor(), c.mark) << c.name;
        EXPECT_EQ(marker->getStartOpacity(), 0) << c.name;
    }
    // A placeholder still loads its children, and is recorded and reported.
    EXPECT_NE(layout->nodeNamed("kept"), nullptr);
    EXPECT_EQ(layout->nodeNamed("kept")->getParent(), layout->nodeNamed("odd"));
    EXPECT_EQ(delegate.nodesNamed("textless").size(), 1u);
    EXPECT_EQ(static_cast<QLBTTFLabel*>(layout->nodeNamed("textless"))->getString(), "");
}

// --- Containers and nested layouts -------------------------------------------------------------------

TEST_F(LayoutLoader, ContainerChildrenAreLaidOutInLayoutCoordinatesAndMoveWithTheContainer) {
    // The import width differs from the design width, so a child placed against the wrong one of
    // the two would show up in the numbers below.
    delegate.importSize = {480, 480};
    QLBGUILayout* layout = loadJson(layoutText("box", R"([
        {"name":"box","class":"Node","position":"{200,200}","rect":"{{0,0},{100,100}}",
         "positionTypeHorizontal":"QLBGUIPositionTypeSnapToRight",
         "children":[{"name":"inner","class":"Node","position":"{460,220}","rect":"{{0,0},{20,20}}"}]}])"));
    ASSERT_NE(layout, nullptr);
    Node* box = layout->nodeNamed("box");
    Node* inner = layout->nodeNamed("inner");
    ASSERT_TRUE(box && inner);
    EXPECT_EQ(inner->getParent(), box);
    // Placed against the design size inside the box: (230, 110) less the box's lower-left
    // (195, 75) in the 320-point design.
    EXPECT_EQ(inner->getPosition(), Vec2(35, 35));
    // The file's 200 is a distance from the right edge: halved to 100 and taken from 480, it gives
    // 380.
    EXPECT_EQ(box->getPosition(), Vec2(380, 100));
    // The box is 50 points wide and high, so its lower-left corner is at (355, 75), and adding
    // (35, 35) gives (390, 110). In the design the inner item was at x = 230; it has moved by 160,
    // just as the box has.
    EXPECT_EQ(box->convertToWorldSpace(inner->getPosition()), Vec2(390, 110));
}

TEST_F(LayoutLoader, NestedLayoutHasItsOwnSizesItemsAndOptions) {
    delegate.importSize = {320, 480};
    QLBGUILayout* outer = load("nested-outer.json");
    ASSERT_NE(outer, nullptr);
    auto* nested = dynamic_cast<QLBGUILayout*>(outer->nodeNamed("panel-inner"));
    ASSERT_NE(nested, nullptr);
    EXPECT_EQ(nested->getLayoutName(), "panel-inner");
    EXPECT_EQ(nested->getContentSize(), Size(150, 50));  // the item's size in the outer layout
    EXPECT_EQ(nested->getDesignSize(), Size(100, 50));   // its own file's
    EXPECT_EQ(nested->getPosition(), Vec2(160, 240));
    // Its items snap against its own size and stay in its own records.
    Node* corner = nested->nodeNamed("corner");
    ASSERT_NE(corner, nullptr);
    // x = 140 lies beyond the 100 points of the nested file's own width, so it is worked out from
    // the 150 points that the outer layout gives the item.
    EXPECT_EQ(corner->getPosition(), Vec2(140, 25));
    // The two layouts keep separate records, so the same item name may be used in both without one
    // hiding the other.
    EXPECT_EQ(outer->itemNamed("corner"), nullptr);
    // Options keep the last piece of each entry.
    ASSERT_NE(nested->getOptions(), nullptr);
    EXPECT_EQ(nested->getOptions()->valueForKey("mode")->text(), "fast");
    EXPECT_EQ(nested->getOptions()->valueForKey("route")->text(), "c");
    EXPECT_EQ(outer->getOptions(), nullptr);
    // The nested layout announces its start, reports its items under its own name, and does
    // not announce a finish.
    EXPECT_EQ(delegate.calls, (std::vector<std::string>{"start outer", "start outer", "size outer", "start panel-inner",
                                                        "item panel-inner corner c1", "item outer panel-inner ",
                                                        "finish outer"}));
}

TEST_F(LayoutLoader, NestedLayoutWithoutIdIsReadFromItsNameAndMissingFilesLeaveItEmpty) {
    // The capture is set up before the load, so that the line about the missing file is caught.
    LogCapture logs;
    QLBGUILayout* layout = loadJson(layoutText("host", R"([
        {"name":"panel-inner","id":"","class":"QLBGUILayout","position":"{100,100}","rect":"{{0,0},{100,100}}"},
        {"name":"ghost","id":"no-such-panel","class":"QLBGUILayout","position":"{100,100}","rect":"{{0,0},{100,100}}"}])"));
    ASSERT_NE(layout, nullptr);
    // The id is empty here, so the file is chosen by the item's name.
    auto* byName = dynamic_cast<QLBGUILayout*>(layout->nodeNamed("panel-inner"));
    auto* ghost = dynamic_cast<QLBGUILayout*>(layout->nodeNamed("ghost"));
    ASSERT_TRUE(byName && ghost);
    EXPECT_EQ(byName->getLayoutName(), "panel-inner");
    EXPECT_NE(byName->nodeNamed("corner"), nullptr);
    // The missing file does not remove the item: it stays as a layout without children, with the
    // size from the outer file, {100,100} halved to 50 by 50.
    EXPECT_EQ(ghost->getChildrenCount(), 0u);
    EXPECT_EQ(ghost->getContentSize(), Size(50, 50));
    EXPECT_EQ(logs.count("could not be read"), 1u);
}

TEST_F(LayoutLoader, LayoutsThatNestThemselvesAreCutWithOneLineNamingTheChain) {
    // The placeholder is filled with the name of the layout to nest. There is no id, so that name
    // also chooses the file.
    const std::string nest = R"({"name":"%s","class":"QLBGUILayout","position":"{100,100}","rect":"{{0,0},{100,100}}"})";
    // Writes a layout file called `name` whose only item nests the layout `inner`.
    auto nesting = [&](const char* name, const char* inner) {
        dir.write(std::string(name) + ".json", layoutText(name, "[" + formatString(nest.c_str(), inner) + "]"));
    };
    nesting("self", "self");
    // Ping and pong refer to each other, so both files must be written before either is loaded.
    nesting("ping", "pong");
    nesting("pong", "ping");
    struct Case { const char* file; const char* chain; };
    // The chain begins with the file being loaded and ends with the first one that comes round
    // again. A layout that nests itself gives two entries, while ping and pong give three.
    const Case cases[] = {{"self.json", "(self.json -> self.json)"}, {"ping.json", "(ping.json -> pong.json -> ping.json)"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.file);
        // Each case has its own capture, so the count of one is per load and not for both
        // together.
        LogCapture logs;
        QLBGUILayout* layout = load(c.file);
        // Only the repeated nesting is cut; the layout that was asked for is still returned.
        ASSERT_NE(layout, nullptr);
        EXPECT_EQ(logs.count("nests itself"), 1u);
        EXPECT_EQ(logs.count(c.chain), 1u);
    }
}

// --- Files ----------------------------------------------------------------------------------------------

TEST_F(LayoutLoader, OwnAtlasServesItsItemsAndLeavesWithTheLayout) {
    FrameAtlasStore& frames = FrameAtlasStore::shared();
    {
        // The text is loaded as inline.json, yet the atlas found is widgets-screen.plist, so it is
        // the layout's name that selects the atlas and not the name of its file.
        RefPtr<QLBGUILayout> layout = loadJson(layoutText("widgets-screen", R"([
            {"name":"badge","class":"SpriteNode","position":"{100,100}","rect":"{{0,0},{64,64}}"}])"));
        // Drained while the RefPtr holds the layout. References left in the pool are gone after
        // this, and the ones that remain are known.
        drainAutoreleasePool();
        ASSERT_NE(layout, nullptr);
        EXPECT_EQ(layout->getAtlasPath(), dir.path() + "widgets-screen.plist");
        // The item has no id, so its frame is found by its name, as badge.png.
        auto* badge = dynamic_cast<QLBSprite*>(layout->nodeNamed("badge"));
        ASSERT_NE(badge, nullptr);
        EXPECT_EQ(badge->getContentSize(), Size(32, 32));
        EXPECT_NE(frames.findSpriteFrame("badge.png"), nullptr);
        // The delegate also holds the layout and its nodes. Without these two lines they would
        // outlive the block, and the atlas would stay loaded.
        delegate.finished = nullptr;
        delegate.reported.clear();
    }
    drainAutoreleasePool();
    EXPECT_EQ(frames.findSpriteFrame("badge.png"), nullptr);
    // The texture must go as well as the frames, since it takes up memory of its own under its own
    // key.
    EXPECT_EQ(TextureStore::shared().textureForKey(dir.path() + "widgets-screen.png"), nullptr);
}

TEST_F(LayoutLoader, OnlyExporterVersion200IsLoadedThroughTheManager) {
    // The version has to match in full: a later one, a shortened one and an empty one are all
    // refused.
    for (const char* version : {"2.0.1", "2.0", ""}) {
        delegate.calls.clear();
        const std::string text = std::string(R"({"exporter-version":")") + version +
                                 R"(","export-name":"v","dump":[{"name":"a","class":"Node","rect":"{{0,0},{4,4}}"}]})";
        EXPECT_EQ(loadJson(text), nullptr) << version;
        // The version is checked before the delegate is told anything, so a refused file does not
        // even announce a start.
        EXPECT_TRUE(delegate.calls.empty()) << version;
    }
}

TEST_F(LayoutLoader, InitWithFileIgnoresTheVersionAndFillsTheReceivingLayout) {
    dir.write("old.json", R"({"exporter-version":"1.9","export-name":"old","export-rect":"{{0,0},{640,960}}",
        "dump":[{"name":"a","class":"Node","position":"{20,20}","rect":"{{0,0},{4,4}}"}]})");
    // The layout is made by hand and filled in place, so the test owns it through adopt and
    // expects the same pointer back.
    RefPtr<QLBGUILayout> layout = RefPtr<QLBGUILayout>::adopt(new QLBGUILayout());
    // Version 1.9 would be refused by the path in the previous test; this call reads the file all
    // the same.
    EXPECT_EQ(layout->initWithFile("old.json", &delegate), layout.get());
    EXPECT_NE(layout->nodeNamed("a"), nullptr);
    EXPECT_EQ(delegate.finished.get(), layout.get());
}

TEST_F(LayoutLoader, BrokenFilesAreReportedOnceAndWhatWasReadIsUsed) {
    LogCapture logs;
    QLBGUILayout* cut = loadJson(R"({"exporter-version":"2.0.0", "export-name":"cut", "dump": [ {"name": )");
    // Columns count from 1. The text is 69 characters long, so column 70 is the place just after
    // its end, and any edit to the text moves it.
    EXPECT_EQ(logs.count("inline.json does not parse (line 1, column 70: the text ends where a value belongs)"), 1u);
    // Either outcome is accepted for a file cut off inside its first item: no layout, or one
    // without children.
    if (cut) {
        EXPECT_EQ(cut->getChildrenCount(), 0u);
    }
    // The items read before the break load.
    QLBGUILayout* half = loadJson(R"({"exporter-version":"2.0.0", "export-name":"half", "dump": [
        {"name":"whole","class":"Node","rect":"{{0,0},{4,4}}"}, {"name":"broken","class":"Node","rect": x]})",
                                  "half.json");
    // The indentation of the second line counts towards the column, so the 105 must be worked out
    // again if that text is moved or changed.
    EXPECT_EQ(logs.count("half.json does not parse (line 2, column 105: a value was expected, not 'x')"), 1u);
    ASSERT_NE(half, nullptr);
    // The item before the break was complete, so it is kept although the file as a whole does not
    // parse.
    EXPECT_NE(half->nodeNamed("whole"), nullptr);
    EXPECT_EQ(load("missing.json"), nullptr);
    EXPECT_EQ(logs.count("could not be read"), 1u);
}

TEST_F(LayoutLoader, ValuesOfTheWrongKindReadAsEmptyWithOneWarningPerFileAndKey) {
    // Objects where texts belong, texts where numbers belong: nothing throws, the item is a
    // sizeless placeholder, and each wrong key is named once with the file.
    LogCapture logs;
    QLBGUILayout* layout = loadJson(layoutText("odd-values", R"([
        {"name":{"x":1},"class":["Node"],"position":7,"rect":"{{0,0},{wide,tall}}"},
        {"name":"n","class":"Node","position":"{a,b}","rect":"{{0,0},{20,20}}","children":"none"},
        {"name":"q","class":"QLBColoredQuad","position":"{4,4}","rect":"{{0,0},{8,8}}","properties":{"opacity":"half"}},
        {"name":"r","class":"QLBColoredQuad","position":"{4,4}","rect":"{{0,0},{8,8}}","properties":{"opacity":"half"}}])"));
    ASSERT_NE(layout, nullptr);
    // Four items are listed and three are made: the first has an array for its class, which reads
    // as empty and so names no widget.
    EXPECT_EQ(layout->getChildrenCount(), 3u);
    // "{a,b}" holds no numbers, so both coordinates read as 0.
    EXPECT_EQ(layout->nodeNamed("n")->getPosition(), Vec2(0, 0));
    const std::string file = dir.path() + "inline.json: layout value ";
    EXPECT_EQ(logs.count(file + "\"name\" is an object where a text belongs; it reads as empty"), 1u);
    EXPECT_EQ(logs.count(file + "\"class\" is an array where a text belongs"), 1u);
    // Both q and r have the wrong opacity, but the same key in the same file is reported only
    // once.
    EXPECT_EQ(logs.count(file + "\"opacity\" is \"half\" where a number belongs; it reads as 0"), 1u);
    // One line each for name, class and opacity. The other odd values in the file add no line of
    // this kind.
    EXPECT_EQ(logs.count("layout value"), 3u);
}

// --- Shared readers ----------------------------------------------------------------------------------

TEST(LayoutSharedReaders, OptionStringsAreTrimmedAndSplit) {
    const auto options = QLBGUI_Shared::readOptions(" actionSound : tap.wav ;; vpadding:2 0;\r\nplain ; a:b:c ");
    // Empty entries, such as the one between the two semicolons, are dropped, and the line break
    // counts as space to be trimmed. That leaves four entries.
    ASSERT_EQ(options.size(), 4u);
    EXPECT_EQ(options[0], LayoutOption("actionSound", "tap.wav"));
    EXPECT_EQ(options[1], LayoutOption("vpadding", "20"));  // inner spaces go too
    EXPECT_EQ(options[2], LayoutOption("plain", ""));
    EXPECT_EQ(options[3], LayoutOption("a", "b"));
    // With several colons the value is the second piece by default; passing true takes the last
    // piece instead, so a:b:c gives b or c.
    EXPECT_EQ(QLBGUI_Shared::readOptions("a:b:c", true)[0], LayoutOption("a", "c"));
}

TEST(LayoutSharedReaders, ColoursAndFills) {
    const LayoutDocument color = parseJson(R"({"red":255.9,"grain":10,"green":99,"blue":3})");
    EXPECT_EQ(QLBGUI_Shared::readColorValue(color.root()), (Color3B{255, 10, 3}));  // "grain" first, truncated
    const LayoutDocument solid = parseJson(R"({"color":{"red":1,"green":2,"blue":3},"opacity":100,"enabled":true})");
    EXPECT_EQ(QLBGUI_Shared::readSolidFillColorValue(solid.root()), (Color4B{1, 2, 3, 1}));
    const LayoutDocument gradient = parseJson(R"({"enabled":true,"opacity":100,"reverse":false,"gradient":{
        "colors":[{"color":{"red":10,"green":0,"blue":0},"location":0},{"color":{"red":20,"green":0,"blue":0},"location":4096}],
        "transparency":[{"location":0,"opacity":100},{"location":4096,"opacity":50}]}})");
    Color4B slots[2];
    // Filled beforehand, so that finding it empty afterwards shows that the reader clears the list
    // it is given.
    std::vector<float> positions{1, 2};
    EXPECT_EQ(QLBGUI_Shared::readGradientFillColorValues(gradient.root(), slots, 2, &positions), 2u);
    EXPECT_EQ(slots[1], (Color4B{10, 0, 0, 1}));  // not reversed: the first stop goes last
    EXPECT_EQ(slots[0], (Color4B{20, 0, 0, 0}));
    EXPECT_TRUE(positions.empty());
    Color4B one[1];
    // The result is the number of stops in the gradient and not the number of slots written, so a
    // caller must limit it to the size of its buffer before reading.
    EXPECT_EQ(QLBGUI_Shared::readGradientFillColorValues(gradient.root(), one, 1), 2u);  // no write past the buffer
    // With room for one colour, the slot gets what slot 0 had above, the stop listed last.
    EXPECT_EQ(one[0].r, 20);
}

TEST(LayoutSharedReaders, NumbersOfPointAndRectangleTexts) {
    struct Case {
        const char* text;
        std::vector<float> numbers;
    };
    const Case cases[] = {
        {"{{1,2},{3,4}}", {1, 2, 3, 4}},
        {"{ -12.5 , +3 }", {-12.5f, 3}},
        {"{.5,-.25,5.}", {0.5f, -0.25f, 5}},
        {"{1e2,2.5E-1}", {100, 0.25f}},
        {"{+-7,--3}", {-7, -3}},          // a sign with no digits after it starts no number
        {"{-,+,.}", {}},
        {"{1e999,-1e999,3}", {0, 0, 3}},  // out of range reads as 0, as a non-finite value does
        {"12abc34", {12, 34}},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(QLBGUI_Shared::readNumbers(c.text), c.numbers) << c.text;
        // The buffer is shorter than some of the lists on purpose, to show that writing ends at
        // its capacity.
        float few[2] = {-1, -1};
        const size_t count = QLBGUI_Shared::readNumbers(c.text, few, 2);
        // Unlike the gradient reader, this overload returns how many numbers it wrote:
        // "{{1,2},{3,4}}" holds four, but with room for two it returns 2. A text without numbers
        // returns 0.
        EXPECT_EQ(count, std::min<size_t>(2, c.numbers.size())) << c.text;
        for (size_t i = 0; i < count; ++i) EXPECT_EQ(few[i], c.numbers[i]) << c.text;
    }
}

TEST(LayoutSharedReaders, SizesFromRectanglesAndBounds) {
    // Only the second pair of the rectangle counts, so the origin {3,4} has no effect. Both sides
    // are halved, and a negative one keeps its sign.
    EXPECT_EQ(QLBGUI_Shared::getScaledSizeFromRectString("{{3,4},{200,-50}}"), Size(100, -25));
    // A text without numbers gives a zero size instead of failing.
    EXPECT_EQ(QLBGUI_Shared::getScaledSizeFromRectString("garbage"), Size(0, 0));
    // The width is right less left, 120 - 20 = 100, and the height is bottom less top, 50 - 10 =
    // 40; halved, they give 50 by 20.
    EXPECT_EQ(QLBGUI_Shared::getScaledSizeFromBoundsDescription(
                  parseJson(R"({"top":10,"bottom":50,"left":20,"right":120})").root()),
              Size(50, 20));
}

}  // namespace
}  // namespace zl::test
