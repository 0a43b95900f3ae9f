// Layers take touches and tilt samples only while they are in the running scene, and register
// as their touch mode says.
#include "platform/input/TouchInput.h"
#include "platform/scene/Layer.h"
#include "tests/platform/scene/SceneManagerTestSupport.h"

namespace zl::test {
namespace {

using Layers = SceneManagerTest;

// A layer that writes what reaches it.
class JournalLayer : public Layer {
public:
    // The journal pointer is set before init() runs, and init()'s result decides whether creation
    // succeeded.
    static JournalLayer* create(Journal& journal) {
        return createAutoreleased<JournalLayer>([&](JournalLayer& l) {
            l.journal_ = &journal;
            return l.init();
        });
    }
    // Returning true claims the touch; the one-by-one part of the test then expects the matching
    // end to arrive too.
    bool ccTouchBegan(Touch*) override { journal_->push_back("began"); return true; }
    void ccTouchEnded(Touch*) override { journal_->push_back("ended"); }
    // The list call-backs write other words than the single-touch ones, so the journal also shows
    // which touch mode delivered the event.
    void ccTouchesBegan(const TouchList& touches) override { journal_->push_back("touches-began"); }
    void ccTouchesEnded(const TouchList& touches) override { journal_->push_back("touches-ended"); }
    void didAccelerate(const Acceleration& sample) override { journal_->push_back("tilt"); }

private:
    // Not owned: the journal must outlive the layer.
    Journal* journal_ = nullptr;
};

// Takes one layer through its states: enabled but outside the scene, entered, switched to another
// touch mode, and removed.
TEST_F(Layers, InputFollowsEnterAndExit) {
    Scene* scene = Scene::create();
    manager.runWithScene(scene);
    // One frame lets the scene start running, so that adding the layer later makes it enter at
    // once.
    frames(1);
    JournalLayer* layer = JournalLayer::create(journal);
    EXPECT_EQ(layer->getContentSize(), manager.getWinSize());
    EXPECT_TRUE(layer->isIgnoreAnchorPointForPosition());
    layer->setTouchEnabled(true);
    layer->setAccelerometerEnabled(true);
    EXPECT_FALSE(TouchDispatcher::shared().isRegistered(layer));  // not in the scene yet
    EXPECT_FALSE(Accelerometer::shared().hasDelegate(layer));

    // Entering is what registers the layer; until now the two enable calls were only remembered.
    scene->addChild(layer);
    EXPECT_TRUE(TouchDispatcher::shared().isRegistered(layer));
    TouchInput::shared().begin(0, {10, 10});
    TouchInput::shared().end(0, {10, 10});
    Accelerometer::shared().feedDeviceReading(0, 0, 9.8, 0);
    EXPECT_EQ(journal, (Journal{"touches-began", "touches-ended", "tilt"}));  // standard by default

    journal.clear();
    // The same touch now arrives through the single-touch call-backs alone, so the old
    // registration must be gone.
    layer->setTouchMode(TouchMode::OneByOne);  // re-registers as a targeted, swallowing delegate
    TouchInput::shared().begin(0, {10, 10});
    TouchInput::shared().end(0, {10, 10});
    EXPECT_EQ(journal, (Journal{"began", "ended"}));

    journal.clear();
    // Removal drops the parent's reference, while the checks below still use the layer pointer.
    RefPtr<JournalLayer> kept = layer;
    layer->removeFromParent();
    EXPECT_FALSE(TouchDispatcher::shared().isRegistered(layer));
    EXPECT_FALSE(Accelerometer::shared().hasDelegate(layer));
    // The same input as before the removal, so an empty journal means that nothing reaches the
    // layer any more.
    TouchInput::shared().begin(0, {10, 10});
    TouchInput::shared().end(0, {10, 10});
    Accelerometer::shared().feedDeviceReading(0, 0, 9.8, 0);
    EXPECT_TRUE(journal.empty());
}

TEST_F(Layers, SwitchingTouchesWhileRunningTakesEffectAtOnce) {
    Scene* scene = Scene::create();
    manager.runWithScene(scene);
    frames(1);
    JournalLayer* layer = JournalLayer::create(journal);
    scene->addChild(layer);
    EXPECT_FALSE(TouchDispatcher::shared().isRegistered(layer));
    // Here the layer is already running, so the switch must register it directly; no later enter
    // will do it.
    layer->setTouchEnabled(true);
    EXPECT_TRUE(TouchDispatcher::shared().isRegistered(layer));
    layer->setTouchEnabled(false);
    EXPECT_FALSE(TouchDispatcher::shared().isRegistered(layer));
}

}  // namespace
}  // namespace zl::test
