// Modal layers, the touch blocker, progress call-backs and the extras button.
#include <gtest/gtest.h>

#include <vector>

#include "app/NotificationNames.h"
#include "app/SettingsManager.h"
#include "gui/GUIExtrasButton.h"
#include "gui/QLBBounceButton.h"
#include "gui/QLBCallFuncWithProgress.h"
#include "gui/QLBGUILayout.h"
#include "gui/QLBModalLayer.h"
#include "gui/QLBTouchBlocker.h"
#include "platform/base/Dictionary.h"
#include "platform/base/Log.h"
#include "platform/base/String.h"
#include "platform/events/NotificationHub.h"
#include "platform/io/FileSystem.h"
#include "platform/io/KeyValueStore.h"
#include "platform/scene/SceneManager.h"
#include "tests/gui/layouts/LayoutTestSupport.h"

namespace zl::test {
namespace {

using WidgetModal = LayoutTest;

// Posts a click of a button called `name` (no button object: nobody here needs one).
void postClick(const std::string& name) {
    // adopt takes over the reference from `new`, so the payload is released on return. Observers
    // hear the post inside this call, which is why the tests can check the result without running
    // a frame.
    RefPtr<Dictionary> info = RefPtr<Dictionary>::adopt(new Dictionary());
    info->setString(name, notification_key::buttonName);
    NotificationHub::shared().postNotification(notification::QLBBounceButtonClicked, info.get());
}

// A popup that writes down the buttons it hears.
class PauseMenu : public QLBModalLayer {
public:
    static PauseMenu* create() {
        return createAutoreleased<PauseMenu>([](PauseMenu& m) { return m.init(); });
    }
    void handleButtonWithNotification(Ref* object) override {
        // The static_cast relies on each click being posted with a Dictionary as its payload.
        heard.push_back(static_cast<Dictionary*>(object)->valueForKey(notification_key::buttonName)->text());
    }
    std::vector<std::string> heard;
};

TEST_F(WidgetModal, HiddenModalLayerIgnoresClicksUntilShownAgain) {
    PauseMenu* menu = PauseMenu::create();
    runInScene(menu);
    postClick("play");
    menu->setVisible(false);
    postClick("home");
    menu->setVisible(true);
    postClick("home");
    // "home" was posted twice but appears once, because the first post came while the menu was
    // hidden.
    EXPECT_EQ(menu->heard, (std::vector<std::string>{"play", "home"}));

    // Leaving the screen stops it too, visible or not.
    RefPtr<PauseMenu> keep(menu);
    menu->removeFromParent();
    postClick("play");
    EXPECT_EQ(menu->heard.size(), 2u);
}

TEST_F(WidgetModal, ModalLayerHiddenBeforeEnteringStartsDeaf) {
    PauseMenu* menu = PauseMenu::create();
    // Hidden before it enters the scene, so entering must not make it listen. Only showScene does
    // that.
    menu->hideScene();
    runInScene(menu);
    postClick("play");
    EXPECT_TRUE(menu->heard.empty());
    menu->showScene();
    postClick("play");
    EXPECT_EQ(menu->heard.size(), 1u);
}

// A sliding layer that writes down its hooks.
class Slider : public ZLModalLayer {
public:
    static Slider* create() {
        return createAutoreleased<Slider>([](Slider& s) { return s.init(); });
    }
    // Both hooks note the vertical position, so the list tells in which order they ran and also
    // where the layer stood: below the screen at the start, settled at the end.
    void startAction() override { hooks.push_back("start@" + std::to_string(int(getPositionY()))); }
    void endAction() override { hooks.push_back("end@" + std::to_string(int(getPositionY()))); }
    std::vector<std::string> hooks;
};

// Overrides nothing, as the test checks only that the slider remembers which delegate it was
// given.
class ClosedListener : public ZLModalLayerDelegate {};

TEST_F(WidgetModal, SlidingLayerRisesFromBelowAndSettlesWithAnOvershootInHalfASecond) {
    Node* root = Node::create();
    runInScene(root);
    Slider* slider = Slider::create();
    ClosedListener listener;
    slider->addToParent(root, &listener);
    EXPECT_EQ(slider->getDelegate(), &listener);
    EXPECT_EQ(slider->getParent(), root);
    EXPECT_EQ(slider->getPosition(), Vec2(0, -480));
    // Starts at the layer's first position and follows the highest point reached, since the
    // overshoot is over before the loop ends.
    float highest = -480;
    // 36 frames of 1/60 s run a little past the half second of the slide, so the end hook has
    // fired by then.
    for (int i = 0; i < 36; ++i) {  // 0.6 s
        frames(1);
        highest = std::max(highest, slider->getPositionY());
    }
    EXPECT_GT(highest, 1.0f);  // the elastic ease overshoots
    // After swinging past 0 the layer has to rest at exactly 0, not merely close to it.
    EXPECT_EQ(slider->getPosition(), Vec2(0, 0));
    EXPECT_EQ(slider->hooks, (std::vector<std::string>{"start@-480", "end@0"}));
}

TEST_F(WidgetModal, TouchBlockerSwallowsTouchesThatStartInsideIt) {
    QLBGUILayout* layout = loadJson(layoutText("covered", R"([{"name":"under","class":"QLBBounceButton",
        "position":"{200,400}","rect":"{{0,0},{200,200}}","children":[]}])"));
    ASSERT_NE(layout, nullptr);
    // The button spans 50 … 150 in both directions; the blocker covers its left half.
    QLBTouchBlocker* blocker = QLBTouchBlocker::create();
    // A size of 50 by 100 at (50, 150) covers x 50 to 100 and y 150 to 250. The point (70, 200) is
    // therefore blocked, while (130, 200) reaches the button.
    blocker->setContentSize({50, 100});
    blocker->setPosition({50, 150});
    layout->addChild(blocker);
    runInScene(layout);
    int clicks = 0;
    // The handler captures the local counter by reference, so the observer has to be removed
    // before the test returns, as the last line does.
    NotificationHub::shared().addObserver(this, notification::QLBBounceButtonClicked, [&](Ref*) { ++clicks; });
    auto tap = [&](Vec2 p) {
        touchDown(p);
        touchUp(p);
        frames(3);
    };
    tap({70, 200});
    EXPECT_EQ(clicks, 0);
    tap({130, 200});
    EXPECT_EQ(clicks, 1);
    // A hidden blocker must let the same point through that it swallowed before.
    blocker->setVisible(false);
    tap({70, 200});
    EXPECT_EQ(clicks, 2);
    NotificationHub::shared().removeAllObservers(this);
}

// A node that follows a progress.
class Bar : public Node {
public:
    void onProgress(BoxedDouble* progress) { seen.push_back(progress->getValue()); }
    std::vector<double> seen;
};

TEST_F(WidgetModal, ProgressCallbackSeesEveryStepAndStopsWithItsTarget) {
    // The bar is in no scene, so this reference is what keeps it alive for the test.
    RefPtr<Bar> bar = RefPtr<Bar>::adopt(new Bar());
    Node* runner = Node::create();
    runInScene(runner);
    runner->runAction(QLBCallFuncWithProgress::create(1.0f, bar.get(), &Bar::onProgress));
    frames(5, 0.25f);
    // Five frames of 0.25 s give five calls: the first step starts the action at 0, and the other
    // four add up to the full second.
    EXPECT_EQ(bar->seen, (std::vector<double>{0, 0.25, 0.5, 0.75, 1}));

    // A target that is gone is not called.
    auto* orphan = QLBCallFuncWithProgress::create(1.0f, nullptr, [](Ref*, BoxedDouble*) { ADD_FAILURE(); });
    runner->runAction(orphan);
    frames(2, 0.25f);
}

// The extras scene stand-in, registered under the name the extras button asks for.
class ExtrasStandIn : public Scene {
public:
    // Returns a plain Ref pointer, as noScene does, because both are registered as creators under
    // the same name.
    static Ref* create() { return ObjFromName::newAutoreleased<ExtrasStandIn>(); }
};
// A creator that is registered but yields nothing, for the case of a scene that cannot be made.
Ref* noScene() { return nullptr; }

class WidgetExtras : public LayoutTest {
protected:
    void SetUp() override {
        LayoutTest::SetUp();
        // Settings and saved values go into the test's own directory, so flags set here do not
        // touch a real save file.
        FileSystem::shared().setWritablePath(dir.path() + "saves/");
        KeyValueStore::shared().setFilePath(dir.path() + "saves/UserDefault.plist");
        // The button's own layout has to be written before the "hud" layout is loaded, because the
        // "extras" button that the tests click comes from this file.
        dir.write("extras-widget.json", layoutText("extras-widget", R"([{"name":"extras","class":"QLBBounceButton",
            "position":"{40,40}","rect":"{{0,0},{80,80}}","children":[]}])", "{{0,0},{80,80}}"));
        layout = loadJson(layoutText("hud", R"([{"name":"extras-widget","class":"GUIExtrasButton",
            "position":"{600,900}","rect":"{{0,0},{80,80}}"}])"));
        ASSERT_NE(layout, nullptr);
        widget = dynamic_cast<GUIExtrasButton*>(layout->nodeNamed("extras-widget"));
        ASSERT_NE(widget, nullptr);
        runInScene(layout);
    }
    void TearDown() override {
        // Releases the layout before the base class tears down; as a member it would otherwise
        // last until the fixture is destroyed. `widget` must not be used after this.
        layout = nullptr;
        LayoutTest::TearDown();
    }
    void clickExtras() {
        // Posts the click straight from the widget's inner button, without a touch or frames to
        // wait for. The payload therefore carries the real button, unlike that of postClick.
        static_cast<QLBBounceButton*>(widget->nodeNamed("extras"))->postClickNotification();
    }
    static bool flag(const char* name) { return SettingsManager::sharedSettingsManager()->getBoolForKey(name); }

    RefPtr<QLBGUILayout> layout;
    // A plain pointer into the tree of `layout`, good only as long as that reference is held.
    GUIExtrasButton* widget = nullptr;
};

TEST_F(WidgetExtras, PushesTheExtrasSceneWhenNoOtherNavigationRuns) {
    ObjFromName::Register(GUIExtrasButton::kExtrasSceneClass, &ExtrasStandIn::create);
    clickExtras();
    EXPECT_TRUE(flag("ExtrasButton"));
    // No frame runs after the click, so the pushed scene is still waiting as the next one.
    EXPECT_NE(dynamic_cast<ExtrasStandIn*>(SceneManager::shared().getNextScene()), nullptr);
}

TEST_F(WidgetExtras, ClearsEveryFlagWhenAnotherNavigationIsUnderWay) {
    ObjFromName::Register(GUIExtrasButton::kExtrasSceneClass, &ExtrasStandIn::create);
    // A set "HomeButton" flag means another navigation is under way. "ExtrasButton" is set as
    // well, so the checks show that the click clears it too instead of leaving it alone.
    SettingsManager::sharedSettingsManager()->setBoolForKey("HomeButton", true);
    SettingsManager::sharedSettingsManager()->setBoolForKey("ExtrasButton", true);
    clickExtras();
    EXPECT_FALSE(flag("HomeButton"));
    EXPECT_FALSE(flag("PlayButton"));
    EXPECT_FALSE(flag("ExtrasButton"));
    EXPECT_EQ(SceneManager::shared().getNextScene(), nullptr);
}

TEST_F(WidgetExtras, IgnoresOtherButtonsAndMissingScenes) {
    ObjFromName::Register(GUIExtrasButton::kExtrasSceneClass, &noScene);
    // The name matches but the payload has no button object, so the widget must go by the button
    // itself and not by its name.
    postClick("extras");  // not its own button
    EXPECT_FALSE(flag("ExtrasButton"));
    // Capture starts only now, so the single message counted below comes from the click that
    // follows.
    LogCapture logs;
    clickExtras();
    // The scene could not be made, so the flag must not stay set, or later clicks would take a
    // navigation to be running.
    EXPECT_FALSE(flag("ExtrasButton"));
    EXPECT_EQ(logs.count("no scene class ExtrasLayer"), 1u);
    EXPECT_EQ(SceneManager::shared().getNextScene(), nullptr);
}

}  // namespace
}  // namespace zl::test
