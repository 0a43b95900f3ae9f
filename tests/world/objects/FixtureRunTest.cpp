// A headless run of a fixture world: the driver sets up a world, a contact listener and one
// static pattern from the fixture files, steps frames through the scheduler with a trace
// open, and reads back what every object heard ("event") and started ("action").
#include "tests/world/WorldTestSupport.h"

#include <fstream>
#include <sstream>

#include "platform/base/Trace.h"
#include "platform/events/NotificationHub.h"
#include "world/ZL2GameObject.h"

namespace zl::test {
namespace {

class FixtureRun : public ObjectWorldTest {
protected:
    void SetUp() override {
        ObjectWorldTest::SetUp();
        FileSystem::shared().setSearchPaths({fixturePath("world/run")});
        world->setContactListener(&contacts_);
    }
    void TearDown() override {
        Trace::shared().close();
        world->setContactListener(nullptr);
        NotificationHub::shared().removeAllObservers(this);
        ObjectWorldTest::TearDown();
    }

    /// Builds the pattern's groups and objects from the fixture pattern file.
    void loadPattern() {
        Dictionary* file = Dictionary::createWithContentsOfFile("pattern.plist");
        ASSERT_NE(file, nullptr);
        world->removePattern(pattern.get());  // the fixture's empty one
        pattern = Pattern::patternWithWorld(world.get());
        world->addPattern(pattern.get());
        for (const RefPtr<Ref>& item : *file->arrayForKey("groups")) {
            const Dictionary* group = static_cast<Dictionary*>(item.get());
            const std::string& name = group->valueForKey("name")->text();
            pattern->addGroupNode(name);
            for (const RefPtr<Ref>& entry : *group->arrayForKey("objects"))
                pattern->loadAndAddGameObject(static_cast<Dictionary*>(entry.get()), name);
        }
    }

    /// Lines of the trace whose text holds every fragment.
    std::vector<std::string> traced(std::initializer_list<std::string> fragments) const {
        std::ifstream in(traceFile);
        std::vector<std::string> found;
        for (std::string line; std::getline(in, line);) {
            bool all = true;
            for (const std::string& f : fragments) all = all && line.find(f) != std::string::npos;
            if (all) found.push_back(line);
        }
        return found;
    }

    std::string traceFile = saves.path() + "run.jsonl";

private:
    ObjectContacts contacts_;
};

TEST_F(FixtureRun, TheTraceShowsWhatEveryObjectHeardAndDid) {
    ASSERT_TRUE(Trace::shared().open(traceFile));
    int popped = 0;
    NotificationHub::shared().addObserver(this, "BallPopped", [&](Ref*) { ++popped; });
    loadPattern();
    Array* balls = pattern->gameObjectsOfType("ball");
    ASSERT_EQ(balls->count(), 1u);
    RefPtr<GameObject> ball = static_cast<GameObject*>(balls->objectAtIndex(0));
    GameObject* ground = static_cast<GameObject*>(pattern->gameObjectsOfType("platform")->objectAtIndex(0));
    EXPECT_NE(dynamic_cast<ZL2GameObject*>(ground), nullptr);

    for (uint64_t frame = 1; frame <= 600 && ball->getParent(); ++frame) {
        Trace::shared().setFrame(frame);
        frames(1);
    }
    Trace::shared().close();

    EXPECT_EQ(ball->getParent(), nullptr);  // it bounced twice, died and was removed
    EXPECT_EQ(popped, 1);
    EXPECT_EQ(var(*ball, "bounces"), "2.000000");
    EXPECT_EQ(var(*ball, "state"), "falling");
    EXPECT_EQ(var(*ground, "hits"), "2.000000");
    EXPECT_EQ(world->getBox2DWorld()->GetBodyCount(), 1);

    const std::string ballId = "\"object\":" + std::to_string(ball->traceId());
    EXPECT_EQ(traced({"\"kind\":\"event\"", ballId, "\"type\":\"ball\"", "\"event\":\"onSpawn\""}).size(), 1u);
    EXPECT_EQ(traced({"\"kind\":\"action\"", ballId, "\"action\":\"SetVariable\""}).size(), 1u);
    EXPECT_EQ(traced({"\"kind\":\"event\"", ballId, "\"event\":\"onBeginContactWith:ground\""}).size(), 2u);
    EXPECT_EQ(traced({"\"kind\":\"event\"", ballId, "\"event\":\"onBeginContactWith:platform\""}).size(), 2u);
    EXPECT_EQ(traced({"\"kind\":\"action\"", ballId, "\"action\":\"ModifyNumber\""}).size(), 2u);
    EXPECT_EQ(traced({"\"kind\":\"action\"", ballId, "\"action\":\"IfStatement\""}).size(), 2u);
    EXPECT_EQ(traced({"\"kind\":\"action\"", ballId, "\"action\":\"Die\""}).size(), 1u);
    EXPECT_EQ(traced({"\"kind\":\"event\"", ballId, "\"event\":\"onDie\""}).size(), 1u);
    EXPECT_EQ(traced({"\"kind\":\"action\"", ballId, "\"action\":\"PostNotification\""}).size(), 1u);
    EXPECT_EQ(traced({"\"kind\":\"notification\"", "\"name\":\"BallPopped\""}).size(), 1u);
    const std::string groundId = "\"object\":" + std::to_string(ground->traceId());
    EXPECT_EQ(traced({"\"kind\":\"event\"", groundId, "\"event\":\"ballGone\""}).size(), 1u);
    EXPECT_GT(traced({"\"kind\":\"action\"", groundId, "\"action\":\"Tick\""}).size(), 10u);

    // The run ticks every living object every frame, and the frames are stamped.
    const std::vector<std::string> ticks = traced({"\"kind\":\"event\"", ballId, "\"event\":\"onTick\""});
    ASSERT_FALSE(ticks.empty());
    EXPECT_EQ(ticks.front().rfind("{\"frame\":1,", 0), 0u);
}

}  // namespace
}  // namespace zl::test
