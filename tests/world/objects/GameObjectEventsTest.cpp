// The event table: binding per definition type, the running-action tag rule, event data,
// unknown names, and contacts as events.
#include "tests/world/WorldTestSupport.h"

#include "platform/base/Log.h"

namespace zl::test {
namespace {

using GameObjectEvents = ObjectWorldTest;

/// A class the factory knows that is no action at all.
class NotAnAction : public Ref {
public:
    ZL_REGISTRABLE_CLASS(NotAnAction)
};

TEST_F(GameObjectEvents, AnActionStillRunningIsNotStartedAgain) {
    define("ticker", D({{"events", D({{"onTick", A({act("Record", {{"label", S("tick")}, {"run", S("true")}})})},
                                      {"poke", A({act("CountSteps", {{"duration", S("0.1")}})})}})}}));
    GameObject* ticker = spawn("ticker");
    frames(1);
    EXPECT_EQ(takeJournal(), (std::vector<std::string>{"ticker:tick"}));
    ticker->sendEvent("onTick");  // the action is held by the manager until its step
    EXPECT_TRUE(takeJournal().empty());
    frames(1);
    EXPECT_EQ(takeJournal(), (std::vector<std::string>{"ticker:tick!", "ticker:tick"}));  // runs once, sent again

    auto* counter = static_cast<CountSteps*>(ticker->actionsForEvent("ticker", "poke").at(0));
    ticker->sendEvent("poke");
    frames(3);  // t = 0, then 1/60 and 2/60 of the 0.1 s
    ticker->sendEvent("poke");  // still running: not restarted
    frames(1);
    EXPECT_EQ(counter->steps, 4);
    frames(10);
    EXPECT_EQ(counter->steps, 7);  // finished at the 0.1 s mark
    EXPECT_FLOAT_EQ(counter->lastT, 1);
    ticker->sendEvent("poke");  // done: it can run again
    frames(1);
    EXPECT_EQ(counter->steps, 8);
    EXPECT_FLOAT_EQ(counter->lastT, 0);
}

TEST_F(GameObjectEvents, TagsAreUniquePerObjectAndUnknownNamesAreLoggedOnce) {
    NotAnAction::registerClass();
    define("busy", D({{"events", D({{"onTick", A({record("a")})},
                                    {"onHop", A({record("b"), act("NoSuchAction"), act("NotAnAction"), act("CountSteps")})}})}}));
    LogCapture log;
    GameObject* busy = spawn("busy");
    EXPECT_EQ(log.count("Object of type busy could not load action: NoSuchAction"), 1u);
    EXPECT_EQ(log.lines().size(), 1u);

    const std::vector<Ref*> tick = busy->actionsForEvent("busy", "onTick");
    const std::vector<Ref*> hop = busy->actionsForEvent("busy", "onHop");
    ASSERT_EQ(tick.size(), 2u);  // the built-in Tick first
    ASSERT_EQ(hop.size(), 3u);   // the unknown name is left out; the non-action is kept
    EXPECT_EQ(static_cast<NodeAction*>(tick[0])->getTag(), 1);
    EXPECT_EQ(static_cast<NodeAction*>(tick[1])->getTag(), 2);
    EXPECT_EQ(static_cast<NodeAction*>(hop[0])->getTag(), 3);
    EXPECT_EQ(static_cast<NodeAction*>(hop[2])->getTag(), 5);

    busy->sendEvent("onHop");  // the non-action is skipped; an interval without duration steps once
    frames(1);
    EXPECT_EQ(static_cast<CountSteps*>(hop[2])->steps, 1);
    EXPECT_FLOAT_EQ(static_cast<CountSteps*>(hop[2])->lastT, 0);
    frames(1);
    EXPECT_EQ(static_cast<CountSteps*>(hop[2])->steps, 1);
}

TEST_F(GameObjectEvents, DataReachesEvenARunningActionAndStaysUntilReplaced) {
    define("listener", D({{"events", D({{"onContactsBegan", A({act("CountSteps", {{"duration", S("1")}})})}})}}));
    GameObject* listener = spawn("listener");
    auto* action = static_cast<CountSteps*>(listener->actionsForEvent("listener", "onContactsBegan").at(0));
    RefPtr<Dictionary> first = D({{"others", A({})}});
    RefPtr<Dictionary> second = D({{"others", A({})}});  // held: frames drain the pool
    listener->sendEvent("onContactsBegan", first.get());
    EXPECT_EQ(action->getEventData(), first.get());
    frames(1);
    listener->sendEvent("onContactsBegan", second.get());  // still running
    EXPECT_EQ(action->getEventData(), second.get());
    listener->sendEvent("onContactsBegan");  // no data: the last data stays
    EXPECT_EQ(action->getEventData(), second.get());
}

TEST_F(GameObjectEvents, AncestorHandlersRunOnlyWhenAskedForByType) {
    define("animal", D({{"events", D({{"onSpawn", A({record("animal-spawn")})}, {"speak", A({record("animal-speak")})},
                                      {"sleep", A({record("animal-sleep")})}})}}));
    define("dog", D({{"isa", S("animal")}, {"events", D({{"speak", A({record("dog-speak")})}})}}));
    GameObject* dog = spawn("dog");
    // The composite keeps the parent's events the child does not declare: they are the dog's own.
    EXPECT_EQ(takeJournal(), (std::vector<std::string>{"dog:animal-spawn"}));
    dog->sendEvent("speak");
    EXPECT_EQ(takeJournal(), (std::vector<std::string>{"dog:dog-speak"}));
    frames(1);
    dog->sendEvent("speak", false, nullptr, "animal");
    EXPECT_EQ(takeJournal(), (std::vector<std::string>{"dog:animal-speak"}));
    EXPECT_TRUE(dog->isTypeOfGameObject("animal"));
}

TEST_F(GameObjectEvents, ContactsBecomeEventsForTheOthersTypesTargetAndSpawner) {
    define("platform", D({}));
    define("cloud", D({{"isa", S("platform")}}));
    Dictionary* handlers = D({});
    for (const char* name : {"onBeginContact", "onBeginContactWith:cloud", "onBeginContactWith:platform",
                             "onBeginContactWithTarget", "onBeginContactWithSpawner", "onEndContact",
                             "onEndContactWith:cloud", "onEndContactWith:platform", "onEndContactWithTarget",
                             "onEndContactWithSpawner"}) {
        handlers->setObject(A({record(name)}), name);
    }
    define("jumper", D({{"events", handlers}}));
    GameObject* jumper = spawn("jumper");
    GameObject* cloud = spawn("cloud");
    jumper->beginContact(nullptr, cloud);
    EXPECT_EQ(takeJournal(), (std::vector<std::string>{"jumper:onBeginContact", "jumper:onBeginContactWith:cloud",
                                                       "jumper:onBeginContactWith:platform"}));
    frames(1);
    jumper->acquireTarget(cloud);
    jumper->setSpawner(cloud);
    jumper->endContact(nullptr, cloud);
    EXPECT_EQ(takeJournal(), (std::vector<std::string>{"jumper:onEndContact", "jumper:onEndContactWith:cloud",
                                                       "jumper:onEndContactWith:platform", "jumper:onEndContactWithTarget",
                                                       "jumper:onEndContactWithSpawner"}));
}

}  // namespace
}  // namespace zl::test
