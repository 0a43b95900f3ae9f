// The side screens close only the way they should, the help page gets its texts, and the
// climber wears the selected character's frames.
#include "app/NotificationNames.h"
#include "platform/base/Dictionary.h"
#include "platform/render/TextLabel.h"
#include "screens/side/SideScreens.h"
#include "screens/side/SideScrollViews.h"
#include "tests/screens/ScreenTestSupport.h"
#include "world/ClimberArt.h"

namespace zl {
namespace {

using test::ScreenTest;

// Runs the about, help, free coins and climber art code against the real content pack. Presses are
// simulated by posting the button notification with a name and an optional sender, then stepping
// frames so that a scene change can take effect before the running scene is compared. The climber
// test needs no scene: it asks ClimberArt for frame names and checks them against the game atlas.
class SideScreensTest : public ScreenTest {
protected:
    // With a null button the sender entry is left out of the payload, so a receiver sees only the
    // name.
    static void click(const std::string& name, Ref* button) {
        auto* info = Dictionary::create();
        info->setString(name, notification_key::buttonName);
        if (button) info->setObject(button, notification_key::button);
        NotificationHub::shared().postNotification(notification::QLBBounceButtonClicked, info);
        step();
    }
};

// About and free coins close only for their own "close" button; help closes for any button
// named "close"; nothing else closes any of them.
TEST_F(SideScreensTest, SideScreensCloseOnlyOnTheirCloseButton) {
    // Held by a RefPtr because TearDown, called inside the loop, drains the autorelease pool and
    // would otherwise free the node while it is still in use.
    RefPtr<Node> stranger = Node::create();
    struct Case {
        const char* name;
        // A function and not a ready scene, because each screen has to be created after that row's
        // SetUp has reset the scene manager and catalogs.
        Scene* (*make)();
        bool closesForAnyClose;
    };
    const Case cases[] = {
        {"AboutScene", [] { return static_cast<Scene*>(AboutScene::create()); }, false},
        {"HelpScene", [] { return static_cast<Scene*>(HelpScene::create()); }, true},
        {"FreeCoinScene", [] { return static_cast<Scene*>(FreeCoinScene::create()); }, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TearDown();
        SetUp();
        // Gives the pushed screen something to return to when it closes.
        run(Scene::create());
        auto* screen = dynamic_cast<LayoutScene*>(c.make());
        ASSERT_NE(screen, nullptr);
        SceneManager::shared().pushScene(screen);
        step();
        // Needed for the last click: a null button would be sent as a press without a sender and
        // would not test the screen's own button.
        ASSERT_NE(screen->item("close"), nullptr);
        click("play", stranger.get());
        EXPECT_EQ(running(), screen);
        click("close", stranger.get());
        EXPECT_EQ(running() == screen, !c.closesForAnyClose);
        // Help has already closed by now, so its pointer may no longer be valid. It is compared
        // but used only if the screen is still running.
        if (running() == screen) click("close", screen->item("close"));
        EXPECT_NE(running(), screen);
    }
}

TEST_F(SideScreensTest, TheHelpPageGetsItsTextsAndTheListsTheirRows) {
    run(HelpScene::create());
    auto* help = dynamic_cast<HelpScene*>(running());
    auto* list = dynamic_cast<HelpScrollView*>(help->item("widget-help-panel"));
    ASSERT_NE(list, nullptr);
    EXPECT_EQ(list->numberOfCellsInScrollList(list->getList()), 1u);
    HelpItemLayout* page = list->getRow();
    ASSERT_NE(page, nullptr);
    auto* say = dynamic_cast<TextLabel*>(page->nodeNamed("monster-say-en"));
    ASSERT_NE(say, nullptr);
    EXPECT_EQ(say->getString(), "ZORBLIFT!");
    EXPECT_EQ(dynamic_cast<TextLabel*>(page->nodeNamed("grabtokens2"))->getDimensions().width, 190);
}

TEST_F(SideScreensTest, TheClimberWearsTheSelectedCharactersOwnFrames) {
    // The fixture loads only the interface atlases, so the game atlas with the characters' art is
    // added here.
    FrameAtlasStore::shared().addSpriteFramesWithFile(
        FileSystem::shared().fullPathForFilename("dlc/payloads/com.fernwick.zorblift2.tx.game/gamelayerobjects.plist"));
    struct Case {
        const char* frame;
        const char* character;
        const char* shown;
    };
    // Only the leading character name changes and the rest of the frame name is kept:
    // "zadeziv-idle-1.png" for bluto becomes "bluto-idle-1.png".
    const Case cases[] = {
        {"zadeziv-idle-1.png", "com.fernwick.zorblift2.char.bluto", "bluto-idle-1.png"},
        {"zadeziv-lean-left-4.png", "com.fernwick.zorblift2.char.penny", "penny-lean-left-4.png"},
        {"zadeziv-idle-1.png", "com.fernwick.zorblift2.char.zadeziv", "zadeziv-idle-1.png"},
        {"zadeziv-idle-1.png", "com.fernwick.zorblift2.char.nobody", "zadeziv-idle-1.png"},  // no art: the default
        {"zadeziv-idle-1.png", "", "zadeziv-idle-1.png"},
        {"coin-1x-1.png", "com.fernwick.zorblift2.char.bluto", "coin-1x-1.png"},  // not the climber
    };
    for (const Case& c : cases) EXPECT_EQ(ClimberArt::frameFor(c.frame, c.character), c.shown) << c.frame << " " << c.character;
    // Every frame of the default climber has its counterpart for each character in the store.
    Dictionary* atlas = Dictionary::createWithContentsOfFile(
        FileSystem::shared().fullPathForFilename("dlc/payloads/com.fernwick.zorblift2.tx.game/gamelayerobjects.plist"));
    ASSERT_NE(atlas, nullptr);
    int climberFrames = 0;
    // Frames that do not start with the default climber's prefix are skipped. For the others
    // frameFor returns its input when a character has no matching art, so a changed name proves
    // that the counterpart exists.
    for (const auto& [frame, value] : *atlas->dictionaryForKey("frames")) {
        if (frame.rfind(ClimberArt::kDefaultPrefix, 0) != 0) continue;
        ++climberFrames;
        for (const char* name : {"bluto", "penny"})
            EXPECT_NE(ClimberArt::frameFor(frame, std::string(ClimberArt::kCharacterPrefix) + name), frame) << name << " " << frame;
    }
    // Guards the loop above, which would pass without checking anything if no frame matched the
    // prefix.
    EXPECT_EQ(climberFrames, 26);
}

}  // namespace
}  // namespace zl
