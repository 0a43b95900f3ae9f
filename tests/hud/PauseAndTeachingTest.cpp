// The pause menu's navigation flags and home confirmation, and the teaching's spotlight and
// tilt lesson.
#include "bridge/Popup.h"
#include "gui/QLBBounceButton.h"
#include "gui/QLBGUILayout.h"
#include "hud/NewTeachingLayer.h"
#include "hud/PauseMenuLayer.h"
#include "platform/input/TouchInput.h"
#include "platform/render/TextLabel.h"
#include "tests/hud/HudTestSupport.h"

namespace zl {
namespace {

// Drives the pause menu and the teaching lessons the way a player would and checks what gets
// through. Pause menu tests send button notices directly and read the navigation flags kept in the
// settings; lesson tests use real touches, which pass through the touch input and the buttons
// before a click is posted. An observer set up by the fixture records the name in each click
// notice in `clicks`, so an empty or unchanged list proves that a touch was held back.
class PauseAndTeachingTest : public test::HudTest {
protected:
    void SetUp() override {
        HudTest::SetUp();
        // Written after the base set-up, which switches to this test's own save folder.
        SettingsManager::sharedSettingsManager()->setStringForKey("desktop.headless", "true");
        // Registered with the fixture as owner, which is how the base TearDown finds and removes
        // it. The callback needs a Dictionary with a buttonName and checks for neither, so a
        // notice of this name must carry both.
        NotificationHub::shared().addObserver(this, "QLBBounceButtonClicked", [this](Ref* object) {
            clicks.push_back(static_cast<Dictionary*>(object)->valueForKey("buttonName")->text());
        });
    }
    static bool flag(const char* name) { return SettingsManager::sharedSettingsManager()->getBoolForKey(name); }
    // Can only raise a flag; clearing is left to the menu, since that is what the tests examine.
    static void setFlag(const char* name) { SettingsManager::sharedSettingsManager()->setBoolForKey(name, true); }
    /// A finger down and up at `points`.
    static void tap(const Vec2& points) {
        // Touches come in window pixels while the tests place their buttons in points. Begin and
        // end must use the same finger number to count as one tap.
        const Vec2 pixels = SceneManager::shared().convertToUI(points);
        TouchInput::shared().begin(3, pixels);
        TouchInput::shared().end(3, pixels);
        step(2 * kDt);  // a click is posted on the next animation step
    }
    static QLBBounceButton* addButton(Node* parent, const std::string& name, const Vec2& at) {
        // The bare node has no picture, only a size, which gives the button an area to be touched.
        // The tests keep their buttons more than 60 points apart so that a tap cannot hit two.
        Node* face = Node::create();
        face->setContentSize(Size(60, 60));
        QLBBounceButton* button = QLBBounceButton::createWithNode(face, name);
        button->setPosition(at);
        parent->addChild(button);
        return button;
    }
    std::vector<std::string> clicks;
};

TEST_F(PauseAndTeachingTest, ASecondNavigationOnlyClearsTheFlags) {
    RefPtr<PauseMenuLayer> menu = PauseMenuLayer::create();
    scene->addChild(menu.get());
    menu->setVisible(false);
    menu->setVisible(true);  // a pause: no navigation is under way
    QLBGUILayout* layout = menu->getLayout();
    // The named layout item is a holder; the button that sends the click is its first child.
    Node* play = layout->nodeNamed("play")->getChildren().front().get();
    Node* home = layout->nodeNamed("homebutton")->getChildren().front().get();
    Node* extras = layout->nodeNamed("extrasbutton");
    ASSERT_NE(extras, nullptr);
    menu->setHomeButtonVisible(false);  // the home and extras buttons go together
    EXPECT_FALSE(layout->nodeNamed("homebutton")->isVisible() || extras->isVisible());
    menu->setHomeButtonVisible(true);

    // The flag stands for a navigation already under way. The next click must cancel it and start
    // nothing: all three flags end up clear and the menu stays open.
    setFlag("HomeButton");  // going home already
    click(play, "play");
    EXPECT_FALSE(flag("HomeButton") || flag("PlayButton") || flag("ExtrasButton"));
    EXPECT_TRUE(menu->isVisible());

    setFlag("PlayButton");
    click(home, "home");
    EXPECT_FALSE(flag("PlayButton"));
    EXPECT_EQ(Popup::pendingDelegate(), nullptr);  // no confirmation asked

    // The same click as the first one, but now no flag is set, so it goes ahead. This relies on
    // the two clicks before it having cleared everything.
    click(play, "play");
    EXPECT_TRUE(flag("PlayButton"));
    EXPECT_FALSE(menu->isVisible());  // the game scene counts down from here
}

TEST_F(PauseAndTeachingTest, HomeAsksFirstAndCancellingKeepsTheMenu) {
    RefPtr<PauseMenuLayer> menu = PauseMenuLayer::create();
    scene->addChild(menu.get());
    Node* home = menu->getLayout()->nodeNamed("homebutton")->getChildren().front().get();
    // The popup's answer is chosen before the click that opens it; 2 is the cancelling one and 1,
    // used below, is OK.
    SettingsManager::sharedSettingsManager()->setStringForKey("desktop.popup-answer", "2");
    click(home, "home");
    EXPECT_EQ(Popup::pendingDelegate(), menu.get());
    // The answer comes through the main thread queue. The second drain also runs work queued
    // during the first, so the checks below see the state after cancelling and not one where the
    // question is still open.
    MainThreadQueue::shared().drain();
    MainThreadQueue::shared().drain();
    EXPECT_TRUE(menu->isVisible());
    EXPECT_FALSE(flag("HomeButton"));
    EXPECT_FALSE(SceneManager::shared().hasEnded());

    // Hands the menu its answer directly, without a second popup. The flag was still clear after
    // cancelling, so it is the confirmation that sets it and not the click.
    menu->onPopupCallBack(1);  // OK: without a main menu or a next run the program ends
    step(kDt);
    EXPECT_TRUE(flag("HomeButton"));
    EXPECT_TRUE(SceneManager::shared().hasEnded());
}

TEST_F(PauseAndTeachingTest, TheSpotlightLetsOnlyItsControlThrough) {
    // The base set-up saved the teaching as over, and in that state no lesson is made, as the end
    // of this test shows.
    NewTeachingManager::shareInstance()->saveCurrentType(NewTeachingManager::kInProgress);
    Node* hud = Node::create();
    scene->addChild(hud);
    QLBBounceButton* shield = addButton(hud, "overshield", Vec2(60, 60));
    QLBBounceButton* pause = addButton(hud, "button-pause", Vec2(280, 440));
    QLBBounceButton* free = addButton(hud, "free", Vec2(160, 300));
    // The list names buttons to be disabled while the lesson is up, and 99 is the tag under which
    // the lesson is added to the parent.
    Node* lesson = NewTeachingManager::shareInstance()->showNewTeachingWithButton(shield, 3, 0, hud, {pause}, true, 99);
    ASSERT_NE(lesson, nullptr);
    EXPECT_EQ(hud->getChildByTag(99), lesson);
    EXPECT_FALSE(shield->isVisible());  // its copy stands in the light
    EXPECT_FALSE(pause->getEnable());

    tap(Vec2(160, 300));  // a button in the dark
    // This button is both in the dark and disabled, so it alone would not show what stopped the
    // touch. The enabled one tapped before it proves that the dark does.
    tap(Vec2(280, 440));
    EXPECT_TRUE(clicks.empty());
    tap(Vec2(60, 60));
    // The original is hidden, so this click comes from the copy, which must carry the same name
    // for the listeners to know it. Comparing the whole list also rules out a double click.
    EXPECT_EQ(clicks, std::vector<std::string>{"overshield"});
    (void)free;

    NewTeachingManager::shareInstance()->saveCurrentType(NewTeachingManager::kOver);
    EXPECT_EQ(NewTeachingManager::shareInstance()->showNewTeachingWithButton(free, 3, 0, hud, {}, false, 99), nullptr);
}

TEST_F(PauseAndTeachingTest, TheTiltLessonLetsTouchesPassUntilItIsLearnt) {
    int started = 0;
    QLBBounceButton* below = addButton(scene.get(), "below", Vec2(160, 240));
    // Held here because the lesson leaves its parent at the end, and its state is still read after
    // that.
    RefPtr<NewTeachingLayer> lesson = NewTeachingLayer::create();
    lesson->showTiltLesson(scene.get(), [&] { ++started; });
    tap(Vec2(160, 240));
    EXPECT_EQ(clicks, std::vector<std::string>{"below"});  // the game still has its touches
    EXPECT_TRUE(lesson->isMoving());

    // The spelling is the name the lesson listens for; a corrected one would leave it waiting for
    // the tilt.
    NotificationHub::shared().postNotification("moveFinsh");
    EXPECT_FALSE(lesson->isMoving());
    // The same spot as before, over the same button: only the lesson's state has changed, so this
    // touch starts the game instead of reaching the button.
    tap(Vec2(160, 240));
    EXPECT_EQ(started, 1);
    EXPECT_EQ(lesson->getParent(), nullptr);
    EXPECT_EQ(clicks.size(), 1u);  // the starting touch was the lesson's
    (void)below;
}

}  // namespace
}  // namespace zl
