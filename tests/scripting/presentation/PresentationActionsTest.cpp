// Presentation actions: the animation choices (one-shot, by direction), the pitch climb,
// particle placement, fading, the distance fade of a marker and the character atlas events.
#include "tests/scripting/AnalyticsRecorder.h"
#include "tests/world/WorldTestSupport.h"

#include "app/SettingsManager.h"
#include "bridge/PlatformBridge.h"
#include "platform/render/ParticleEmitter.h"
#include "scripting/presentation/AnimateByDirection.h"
#include "scripting/presentation/LoadAtlas.h"
#include "scripting/presentation/PlaySound.h"
#include "world/Particle.h"
#include "world/ParticleCache.h"

namespace zl::test {
namespace {

// The tests build small definitions in memory, spawn objects from them, fire an event and step a
// few frames, then check what the presentation action left behind. The evidence is taken from
// object variables, the sprite's opacity, colour and running actions, emitters in the layer, and a
// journal that recording actions write as "type:text". Taking the journal also empties it, so each
// check sees only the entries since the last one. Sound pitches, settings and the particle cache
// are shared between objects, which is why tests use their own sound names and put switches back.
class PresentationActions : public ObjectWorldTest {
protected:
    void SetUp() override {
        ObjectWorldTest::SetUp();
        // Without gravity the velocity a test sets is still there when the action reads it; 32 is
        // the number of points per metre.
        world->initPhysicsWithGravity(Vec2(0, 0), 32);
        addBlankFrame("frame.png", 16, 16);
        // The cache is one shared instance that outlives the fixture, so particles loaded by an
        // earlier test would otherwise still be in it.
        ParticleCache::sharedInstance()->removeAllParticles();
    }

    /// { "frames": ["frame.png"], "fps": fps, "loop": loop }
    static Dictionary* animation(const char* fps = "10", const char* loop = "false") {
        // With a single picture the whole animation lasts 1 / fps seconds, so the default "10"
        // gives 0.1 s, or six steps at 60 frames a second.
        return D({{"frames", A({S("frame.png")})}, {"fps", S(fps)}, {"loop", S(loop)}});
    }
    /// An object with a sprite, a dynamic body, `animations` and "go" running `action`; its
    /// "onPlayAnimation:<name>" and "onFinishAnimation:<name>" events are journalled for
    /// `names`.
    GameObject* animated(const std::string& type, Dictionary* action, std::initializer_list<std::string> names,
                         Dictionary* animations) {
        // Only animations listed in `names` leave a trace. One that plays without being listed
        // gives an empty journal, so a wrong choice still fails the comparison in the tests.
        Dictionary* events = D({{"go", A({action})}});
        for (const std::string& name : names) {
            events->setObject(A({record("play " + name)}), "onPlayAnimation:" + name);
            events->setObject(A({record("finish " + name)}), "onFinishAnimation:" + name);
        }
        // The sprite is the node the animation runs on, and the dynamic body is there for the
        // tests that steer the object by its velocity.
        define(type, D({{"node", D({{"type", S("Sprite")}, {"frame", S("frame.png")}})},
                        {"physics", D({{"body-type", S("dynamic")}, {"shape", D({{"type", S("circle")}, {"radius", S("8")}, {"density", S("1")}})}})},
                        {"animations", animations},
                        {"events", events}}));
        return spawn(type);
    }
    // Sending the event is not enough by itself: effects may wait for the next scheduler step, so
    // at least one frame has to pass before a result is checked.
    static void go(GameObject* object, int count = 1) {
        object->sendEvent("go");
        frames(count);
    }
};

TEST_F(PresentationActions, OneShotAnimationMarksItselfWhilePlaying) {
    GameObject* object = animated("blinker", act("PlayAnimation", {{"animation", S("blink")}}), {"blink"},
                                  D({{"blink", animation("10")}}));
    go(object);
    EXPECT_EQ(var(*object, "isAnimating"), "true");
    EXPECT_EQ(takeJournal(), (std::vector<std::string>{"blinker:play blink"}));
    // Ten frames are about 0.167 s, well past the six the animation needs, which leaves a few for
    // the finish event to reach the journal.
    frames(10);  // one frame of 0.1 s at 60 frames a second
    EXPECT_EQ(var(*object, "isAnimating"), "false");
    EXPECT_EQ(takeJournal(), (std::vector<std::string>{"blinker:finish blink"}));

    GameObject* looping = animated("looper", act("PlayAnimation", {{"animation", S("spin")}}), {"spin"},
                                   D({{"spin", animation("10", "true")}}));
    // Thirty frames are half a second, enough for five full rounds of 0.1 s, so a wrongly reported
    // end would show up in the journal.
    go(looping, 30);  // a loop never finishes
    EXPECT_EQ(var(*looping, "isAnimating"), "true");
    EXPECT_EQ(takeJournal(), (std::vector<std::string>{"looper:play spin"}));
    // The action is run directly from its definition, without an event; the frame after it lets
    // the stop take effect.
    looping->runActionForDef(act("StopAnimation"));
    frames(1);
    EXPECT_EQ(var(*looping, "isAnimating"), "false");
    // The variable and the node have to agree: a loop left running on the sprite would go
    // unnoticed if only "isAnimating" were checked.
    EXPECT_EQ(looping->getVisualNode()->numberOfRunningActions(), 0u);
}

TEST_F(PresentationActions, AnimateByMovementPicksTheNearestAngleItHas) {
    Dictionary* all = D({});
    // Eight directions, 45 degrees apart, so a velocity is at most 22.5 degrees from the nearest
    // one.
    for (const char* d : {"e", "ne", "n", "nw", "w", "sw", "s", "se"}) all->setObject(animation("10", "true"), std::string("move-") + d);
    all->setObject(animation("10", "true"), "idle");
    GameObject* object = animated("walker", act("AnimateByMovement"), {"move-n", "move-w", "idle"}, all);
    struct Case {
        Vec2 velocity;
        const char* expected;
    };
    // One object goes through the cases in order, and each case has to call for a different
    // animation than the one before. Repeating a choice would journal nothing, as the check after
    // the loop shows for "idle".
    for (const Case& c : {Case{{0, 1}, "walker:play move-n"}, Case{{-1, 0.176f}, "walker:play move-w"}, Case{{0, 0}, "walker:play idle"}}) {
        object->setLinearVelocity(c.velocity);  // 0.176 / -1: about 170 degrees, nearer 180 than 135
        go(object);
        EXPECT_EQ(takeJournal(), (std::vector<std::string>{c.expected}));
    }
    go(object);  // still idle: nothing restarts
    EXPECT_TRUE(takeJournal().empty());

    // Only east and west exist here, so steep angles still have to fall to one of them. (1, -0.9)
    // lies 42 degrees from east, (-1, 0.9) lies 42 degrees from west, and (0.1, 1) is about 84
    // degrees from east but 96 from west, so east wins.
    GameObject* sideways = animated("crab", act("AnimateByMovement"), {"move-e", "move-w"},
                                    D({{"move-e", animation("10", "true")}, {"move-w", animation("10", "true")}}));
    // Moved well clear of the walker's body, so that a contact between the two circles cannot
    // change the velocities under test.
    sideways->setPosition(Vec2(300, 0));
    for (const Case& c : {Case{{1, -0.9f}, "crab:play move-e"}, Case{{-1, 0.9f}, "crab:play move-w"}, Case{{0.1f, 1}, "crab:play move-e"}}) {
        sideways->setLinearVelocity(c.velocity);
        go(sideways);
        EXPECT_EQ(takeJournal(), (std::vector<std::string>{c.expected}));
    }
}

TEST_F(PresentationActions, PitchShiftingClimbsThroughEightPitchesWhileSoundsAreOn) {
    // The climb has eight steps, from 1.0 to just over double; the ninth and tenth calls start
    // again with 1.0 and 1.15.
    const float expected[] = {1.0f, 1.15f, 1.3065f, 1.388f, 1.5575f, 1.7335f, 1.916f, 2.0105f, 1.0f, 1.15f};
    // The place in the climb is kept under the sound's name, so the first value is 1.0 only for a
    // name that has not been played before.
    for (float pitch : expected) EXPECT_FLOAT_EQ(actions::PlaySound::nextPitchFor("sfx-climb.aac"), pitch);

    define("jingle", D({{"events", D({{"go", A({act("PlaySound", {{"sound", S("sfx-coin.aac")}, {"pitchShifting", S("true")}})})}})}}));
    GameObject* object = spawn("jingle");
    // The setting lives in a shared manager, so it is turned on again below, both for the second
    // half of the test and for whatever runs later.
    SettingsManager::sharedSettingsManager()->setStringForKey("sounds", "false");
    object->sendEvent("go");
    frames(1);
    EXPECT_FALSE(actions::PlaySound::shiftingSounds()->containsKey("sfx-coin.aac"));  // switched off: nothing at all
    SettingsManager::sharedSettingsManager()->setStringForKey("sounds", "true");
    // Two plays leave "1", the zero-based place of the second pitch, 1.15. The muted play before
    // them did not count towards the climb.
    for (int i = 0; i < 2; ++i) {
        object->sendEvent("go");
        frames(1);
    }
    EXPECT_EQ(actions::PlaySound::shiftingSounds()->valueForKey("sfx-coin.aac")->text(), "1");
}

TEST_F(PresentationActions, PlayParticleAddsItsOffsetTwiceInThePatternAndOnceAsAChild) {
    // The hook decides which file a particle name leads to. This one ignores the name and points
    // to the fixture; the last part of the test replaces it with a path where no file exists.
    ObjectHooks::shared().themePathForParticleFile = [](const std::string&) { return fixturePath("scripting/spark.plist"); };
    define("sparkler", D({{"events", D({{"free", A({act("PlayParticle", {{"particle", S("spark.plist")}, {"offset", D({{"x", S("0")}, {"y", S("10")}})}})})},
                                        {"child", A({act("PlayParticle", {{"particle", S("spark.plist")}, {"child-to", S("self")},
                                                                          {"position-type", S("relative")},
                                                                          {"offset", D({{"x", S("0")}, {"y", S("10")}})}})})}})}}));
    GameObject* object = spawn("sparkler", 40, 50);
    PatternLayer* layer = pattern->groupNamed("objects");
    // The sparkler itself is already in this layer, so the emitter is recognised by the count
    // growing by one.
    const size_t before = layer->getChildrenCount();
    object->sendEvent("free");
    frames(1);
    ASSERT_EQ(layer->getChildrenCount(), before + 1);
    // The emitter was added last and lies one above the object in z order, so it is the last
    // child.
    auto* emitter = dynamic_cast<ParticleEmitter*>(layer->getChildren().back().get());
    ASSERT_NE(emitter, nullptr);
    // The object stands at (40, 50) and the offset is (0, 10). Counted twice, it gives y = 50 + 10
    // + 10 = 70.
    EXPECT_EQ(emitter->getPosition(), Vec2(40, 70));
    EXPECT_EQ(emitter->getZOrder(), object->getZOrder() + 1);
    EXPECT_TRUE(emitter->isAutoRemoveOnFinish());

    object->sendEvent("child");
    frames(1);
    ASSERT_EQ(object->getChildrenCount(), 1u);
    auto* child = dynamic_cast<ParticleEmitter*>(object->getChildren()[0].get());
    ASSERT_NE(child, nullptr);
    // A child's position is measured from its parent, so the object's own (40, 50) does not appear
    // and the offset counts once.
    EXPECT_EQ(child->getPosition(), Vec2(0, 10));
    EXPECT_EQ(child->getPositionType(), ParticlePositionType::Relative);

    ObjectHooks::shared().themePathForParticleFile = [](const std::string&) { return std::string("/nowhere/none.plist"); };
    define("dud", D({{"events", D({{"go", A({act("PlayParticle", {{"particle", S("none.plist")}})})}})}}));
    GameObject* dud = spawn("dud");
    // Counted after the dud is spawned, since the dud joins the layer too; a difference could then
    // only come from an emitter.
    const size_t count = layer->getChildrenCount();
    go(dud);
    EXPECT_EQ(layer->getChildrenCount(), count);
}

TEST_F(PresentationActions, FadeAndTintClampTheirTargets) {
    // The targets lie outside 0 to 255 on both sides: opacity 300 and blue 999 end at 255, red -20
    // ends at 0, and green 128 is in range and stays. Both actions last six frames and run side by
    // side.
    define("ghost", D({{"node", D({{"type", S("Sprite")}, {"frame", S("frame.png")}})},
                       {"events", D({{"go", A({act("FadeTo", {{"duration", S("0.1")}, {"opacity", S("300")}}),
                                               act("TintTo", {{"duration", S("0.1")}, {"color", D({{"r", S("-20")}, {"g", S("128")}, {"b", S("999")}})}})})}})}}));
    GameObject* object = spawn("ghost");
    // Starting fully transparent makes the result meaningful, since a new sprite is already opaque
    // and would pass without any fade.
    object->getVisualNode()->setOpacity(0);
    go(object, 10);
    EXPECT_EQ(object->getVisualNode()->getOpacity(), 255);
    EXPECT_EQ(object->getVisualNode()->getColor(), (Color3B{0, 128, 255}));
}

TEST_F(PresentationActions, DistanceFadeFadesByDistanceAndNotifiesOnce) {
    define("owner", D({}));
    GameObject* owner = spawn("owner", 0, 0);
    define("pointer", D({{"node", D({{"type", S("Sprite")}, {"frame", S("frame.png")}})},
                         {"events", D({{"go", A({act("DistanceFadeNotification", {{"transparentDistance", S("200")}, {"opaqueDistance", S("100")},
                                                                                  {"onOpaque", record("opaque")}})})}})}}));
    // The pointer is a child of the owner at the origin, so the positions set below are its
    // offsets from the owner and their length is the distance.
    GameObject* pointer = owner->addChildWithDef(D({{"type", S("pointer")}}));
    ASSERT_NE(pointer, nullptr);
    struct Case {
        Vec2 at;
        int opacity;
    };
    // Opacity falls linearly from 100 to 200 points. (90, 120) is 150 points away, so (200 - 150)
    // / (200 - 100) * 255 = 127.5, cut to 127; 250 points gives 0, while 50 and 80 are inside the
    // opaque distance and give 255.
    for (const Case& c : {Case{{0, 250}, 0}, Case{{90, 120}, 127}, Case{{50, 0}, 255}, Case{{0, 80}, 255}}) {
        pointer->setPosition(c.at);
        go(pointer);
        EXPECT_EQ(pointer->getVisualNode()->getOpacity(), c.opacity) << c.at.x << "," << c.at.y;
    }
    // Two cases in a row are fully opaque and the event was sent again for each, yet the
    // notification ran only once.
    EXPECT_EQ(takeJournal(), (std::vector<std::string>{"pointer:opaque"}));
}


TEST_F(PresentationActions, LoadAtlasReportsKnownCharactersOnly) {
    AnalyticsRecorder recorder;
    // The bridge keeps a pointer to a local object, so it has to be taken out again before the
    // test returns.
    PlatformBridge::install(&recorder);
    define("loader", D({{"events", D({{"bluto", A({act("LoadAtlas", {{"sku", S("com.fernwick.zorblift2.char.bluto")}, {"atlas", S("bluto.plist")}})})},
                                      {"other", A({act("LoadAtlas", {{"sku", S("com.fernwick.zorblift2.char.nobody")}, {"atlas", S("x.plist")}})})}})}}));
    GameObject* object = spawn("loader");
    object->sendEvent("bluto");
    object->sendEvent("other");
    frames(1);
    PlatformBridge::install(nullptr);
    // Both events ran in the same frame, but only the known character left an entry.
    EXPECT_EQ(recorder.events, (std::vector<int>{36}));
}

}  // namespace
}  // namespace zl::test
