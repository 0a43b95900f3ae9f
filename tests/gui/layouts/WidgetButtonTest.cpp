// Buttons and toggles: where a button reacts, the tracking area while a finger moves, padding,
// enabling, empty buttons, the click notification and when it is posted, and the toggles.
#include <gtest/gtest.h>

#include "app/ButtonSoundSource.h"
#include "app/NotificationNames.h"
#include "gui/QLBBounceButton.h"
#include "gui/QLBBounceToggle.h"
#include "gui/QLBGUILayout.h"
#include "platform/base/Dictionary.h"
#include "platform/base/String.h"
#include "platform/events/NotificationHub.h"
#include "tests/gui/layouts/LayoutTestSupport.h"

namespace zl::test {
namespace {

// Counts "QLBBounceButtonClicked" posts and keeps the last one's payload.
class ClickCounter {
public:
    // The observer is registered under `this`, and the handler captures `this` too, so a counter
    // must stay at one address while it is registered. The destructor removes it by the same key.
    // A payload that is no Dictionary still counts as a click but leaves `last` null.
    ClickCounter() {
        NotificationHub::shared().addObserver(this, notification::QLBBounceButtonClicked, [this](Ref* object) {
            ++count;
            last = dynamic_cast<Dictionary*>(object);
        });
    }
    ~ClickCounter() { NotificationHub::shared().removeAllObservers(this); }
    // Without a payload this gives an empty string, so a test that saw no click fails on the
    // comparison and not on a null pointer.
    std::string lastName() const { return last ? last->valueForKey(notification_key::buttonName)->text() : ""; }
    Ref* lastButton() const { return last ? last->objectForKey(notification_key::button) : nullptr; }

    // Tests set this back to 0 between taps; `last` is left alone and keeps the payload of the
    // latest click.
    int count = 0;
    RefPtr<Dictionary> last;
};

class WidgetButton : public LayoutTest {
protected:
    // A layout of `items`, running in a scene.
    QLBGUILayout* screen(const std::string& items) {
        QLBGUILayout* layout = loadJson(layoutText("buttons", items));
        // EXPECT with a separate null check, because a function that returns a value cannot use
        // ASSERT. A layout that failed to load is not put into a scene.
        EXPECT_NE(layout, nullptr);
        if (layout) runInScene(layout);
        return layout;
    }
    // A finger down and up at the same point, then a few frames for the click to arrive.
    void tap(const Vec2& point) {
        // Clicks are posted after the touch has ended, so the count may be read only after these
        // frames. Tests about the moment of posting call touchDown and touchUp themselves.
        touchDown(point);
        touchUp(point);
        frames(3);
    }
    void TearDown() override {
        // The fixture's members are destroyed only after TearDown, so the payload, which refers to
        // a button, is let go here before the base class takes its things down.
        clicks.last = nullptr;
        LayoutTest::TearDown();
    }

    // Built together with the fixture, so it is already listening when SetUp runs.
    ClickCounter clicks;
};

// A button 40 wide and 100 high centred on (100, 200): x 80 … 120, y 150 … 250.
constexpr const char* kTallButton =
    R"([{"name":"tall","class":"QLBBounceButton","position":"{200,400}","rect":"{{0,0},{80,200}}","children":[]}])";

TEST_F(WidgetButton, TallButtonReactsOnlyInItsLowerSeventyPercent) {
    screen(kTallButton);
    // The file gives pixels and the content scale is 2, hence the halved numbers. The lower 70
    // percent of a height of 100 reaches from y 150 to 220, so 219 clicks and 221 does not. The
    // last two points probe the sides: 79 lies just left of x 80, 119 just inside x 120.
    struct { Vec2 point; int clicks; } cases[] = {
        {{100, 151}, 1}, {{100, 219}, 1}, {{100, 221}, 0}, {{100, 249}, 0}, {{79, 200}, 0}, {{119, 160}, 1}};
    for (const auto& c : cases) {
        clicks.count = 0;
        tap(c.point);
        EXPECT_EQ(clicks.count, c.clicks) << c.point.x << ", " << c.point.y;
    }
    EXPECT_EQ(clicks.lastName(), "tall");
}

TEST_F(WidgetButton, ClickArrivesOnTheNextAnimationStepNotInsideTheTouch) {
    screen(kTallButton);
    touchDown({100, 180});
    touchUp({100, 180});
    // The touch is over, but no frame has run yet, so nothing may have been posted.
    EXPECT_EQ(clicks.count, 0);
    frames(2);
    EXPECT_EQ(clicks.count, 1);
    auto* button = dynamic_cast<QLBBounceButton*>(clicks.lastButton());
    ASSERT_NE(button, nullptr);
    EXPECT_EQ(clicks.last->valueForKey(notification_key::notificationName)->text(), "QLBBounceButtonClicked");
    // By the time the click arrives, the button has returned from its pressed scale.
    EXPECT_FLOAT_EQ(button->getScale(), 1.0f);
}

TEST_F(WidgetButton, TrackingAreaIsThreeTimesTheButtonWhileTheFingerMoves) {
    QLBGUILayout* layout = screen(kTallButton);
    auto* button = static_cast<QLBBounceButton*>(layout->nodeNamed("tall"));

    // Wandering off the button but within the enlarged area still clicks.
    touchDown({100, 180});
    // The press is animated, so the scale is read only after two frames.
    frames(2);
    EXPECT_FLOAT_EQ(button->getScale(), QLBBounceButton::kPressedScale);
    // The point (150, 230) is right of the button's edge at x 120, yet inside the enlarged area,
    // which spans x 40 to 160 and y 80 to 290.
    touchMove({150, 230});
    touchUp({150, 230});
    frames(3);
    EXPECT_EQ(clicks.count, 1);

    // Leaving the enlarged area and ending outside does not, and the button comes back to rest.
    touchDown({100, 180});
    // At y 400 the finger is well above the enlarged area's upper edge at 290. The count therefore
    // stays at the 1 of the first gesture.
    touchMove({100, 400});
    touchUp({100, 400});
    frames(3);
    EXPECT_EQ(clicks.count, 1);
    EXPECT_FLOAT_EQ(button->getScale(), 1.0f);
    // The enlarged area: (x − w, y − h, 3w, 3h) of the 40 × 70 reacting part.
    EXPECT_EQ(button->getTouchRect(), Rect(40, 80, 120, 210));
}

TEST_F(WidgetButton, PaddingIsGivenInPixelsAndWidensWhereTouchesStart) {
    QLBGUILayout* layout = screen(R"([{"name":"padded","class":"QLBBounceButton","position":"{200,400}",
        "rect":"{{0,0},{200,100}}","misc":"vpadding:20;hpadding:20","children":[]}])");
    auto* button = static_cast<QLBBounceButton*>(layout->nodeNamed("padded"));
    EXPECT_EQ(button->getVerticalPadding(), 10);  // 20 pixels at content scale 2
    EXPECT_EQ(button->getHorizontalPadding(), 10);
    // The button spans x 50 … 150, y 175 … 225.
    struct { Vec2 point; int clicks; } cases[] = {{{100, 166}, 1}, {{100, 164}, 0}, {{41, 200}, 1}, {{39, 200}, 0}};
    for (const auto& c : cases) {
        clicks.count = 0;
        tap(c.point);
        EXPECT_EQ(clicks.count, c.clicks) << c.point.x << ", " << c.point.y;
    }
}

TEST_F(WidgetButton, DisabledOrHiddenButtonsIgnoreTouches) {
    QLBGUILayout* layout = screen(kTallButton);
    auto* button = static_cast<QLBBounceButton*>(layout->nodeNamed("tall"));
    button->setEnable(false);
    tap({100, 180});
    EXPECT_EQ(clicks.count, 0);
    // Enabling again must bring the clicks back. It also shows that the silence before came from
    // setEnable and not from a missed point.
    button->setEnable(true);
    tap({100, 180});
    EXPECT_EQ(clicks.count, 1);
    // Only the container is hidden; the button's own enable flag stays set. The count has to
    // remain at 1.
    layout->setVisible(false);  // an invisible container hides its buttons from touches
    tap({100, 180});
    EXPECT_EQ(clicks.count, 1);
}

TEST_F(WidgetButton, ButtonWhoseVisualClassIsUnknownStaysEmptyAndSilent) {
    // The part after the colon names the class of the button's visual. No such class exists, so
    // the button itself is created but has no visual node and is disabled.
    QLBGUILayout* layout = screen(R"([{"name":"ghost","class":"QLBBounceButton:NoSuchWidget","position":"{200,400}",
        "rect":"{{0,0},{80,80}}"}])");
    auto* button = dynamic_cast<QLBBounceButton*>(layout->nodeNamed("ghost"));
    ASSERT_NE(button, nullptr);
    EXPECT_EQ(button->getVisualNode(), nullptr);
    EXPECT_FALSE(button->getEnable());
    tap({100, 200});
    EXPECT_EQ(clicks.count, 0);
}

TEST_F(WidgetButton, PictureButtonShowsItsItemImageAndNamesItsSound) {
    QLBGUILayout* layout = screen(R"([{"name":"play","id":"button","class":"QLBBounceButton","position":"{200,400}",
        "rect":"{{0,0},{160,60}}","misc":"actionSound:play.wav"}])");
    auto* button = static_cast<QLBBounceButton*>(layout->nodeNamed("play"));
    ASSERT_NE(button->getVisualNode(), nullptr);
    EXPECT_EQ(button->getContentSize(), Size(80, 30));
    // The position is in the button's own coordinates: half of 80 by 30.
    EXPECT_EQ(button->getVisualNode()->getPosition(), Vec2(40, 15));  // centred inside
    EXPECT_EQ(button->getID(), "button");
    tap({100, 200});
    ASSERT_EQ(clicks.count, 1);
    // The payload carries the button as a plain Ref. The cast shows that a listener can reach the
    // sound name through ButtonSoundSource without knowing the button's class.
    auto* sound = dynamic_cast<ButtonSoundSource*>(clicks.lastButton());
    ASSERT_NE(sound, nullptr);
    EXPECT_EQ(sound->getActionSoundName(), "play.wav");
}

TEST_F(WidgetButton, ButtonsWithTheSameNameAreToldApartByTheirContainer) {
    // Both layouts hold a button called "tall", so the name alone cannot tell which container a
    // button belongs to.
    QLBGUILayout* first = loadJson(layoutText("first", kTallButton), "first.json");
    QLBGUILayout* second = loadJson(layoutText("second", kTallButton), "second.json");
    ASSERT_TRUE(first && second);
    Node* a = first->nodeNamed("tall");
    EXPECT_TRUE(QLBBounceButton::isButton(a, first, false));
    EXPECT_FALSE(QLBBounceButton::isButton(a, second, false));
    Node* holder = Node::create();
    holder->addChild(first);
    // With false as the last argument, a container that holds the button only through another
    // layout does not match; with true it does.
    EXPECT_FALSE(QLBBounceButton::isButton(a, holder, false));
    EXPECT_TRUE(QLBBounceButton::isButton(a, holder, true));
}

// A toggle of two pictures: the visual's child 1 is the "on" marker.
QLBBounceToggle* makeToggle(QLBBounceToggle* toggle) {
    // Takes a freshly made toggle, initialises it and passes the reference from `new` to the
    // autorelease pool, so callers need not release it. The visual's position is the point at
    // which both toggle tests touch.
    Node* visual = Node::create();
    visual->setContentSize({40, 40});
    visual->setPosition({100, 200});
    visual->addChild(Node::create());
    visual->addChild(Node::create());
    toggle->initWithNode(visual, "switch");
    toggle->autorelease();
    return toggle;
}

TEST_F(WidgetButton, PlainToggleFlipsItsMarkerAndPostsInTheSameFrame) {
    QLBBounceToggle* toggle = makeToggle(new QLBToggle());
    runInScene(toggle);
    EXPECT_TRUE(toggle->getBtnIsActivated());
    touchDown({100, 200});
    // Checked while the finger is still down, when a bouncing button would begin to change its
    // scale.
    EXPECT_FLOAT_EQ(toggle->getScale(), 1.0f);  // no bounce
    touchUp({100, 200});
    // No frame has run since the touch, so the plain toggle must have posted from within the touch
    // itself.
    EXPECT_EQ(clicks.count, 1);
    EXPECT_FALSE(toggle->getBtnIsActivated());
    EXPECT_FALSE(toggle->getOnMarker()->isVisible());
}

TEST_F(WidgetButton, BounceToggleFlipsItsStateButLeavesTheMarkerToTheObserver) {
    QLBBounceToggle* toggle = makeToggle(new QLBBounceToggle());
    runInScene(toggle);
    touchDown({100, 200});
    touchUp({100, 200});
    // Unlike the plain toggle, this one posts only once frames have run.
    EXPECT_EQ(clicks.count, 0);
    frames(3);
    EXPECT_EQ(clicks.count, 1);
    EXPECT_FALSE(toggle->getBtnIsActivated());
    EXPECT_TRUE(toggle->getOnMarker()->isVisible());
    // The state is already false here, so setBtnActivated has to update the marker even when the
    // state does not change.
    toggle->setBtnActivated(false);
    EXPECT_FALSE(toggle->getOnMarker()->isVisible());
}

}  // namespace
}  // namespace zl::test
