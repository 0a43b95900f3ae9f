// The "scene" trace record: one per change of the running scene, the first included, naming
// the scene's class and the change; a fade is recorded once, as the change that asked for it,
// when its scene is in place.
#include <fstream>
#include <sstream>

#include "platform/base/Trace.h"
#include "platform/scene/TransitionFade.h"
#include "tests/platform/scene/SceneManagerTestSupport.h"

namespace zl::test {
namespace {

class OtherScene : public Scene {
public:
    static OtherScene* create() { return createAutoreleased<OtherScene>([](OtherScene& s) { return s.init(); }); }
};

class SceneTraceTest : public SceneManagerTest {
protected:
    // The trace is closed first, so taking the scenes down adds no records and the file is shut
    // before dir is destroyed with the fixture.
    void TearDown() override {
        Trace::shared().close();
        SceneManagerTest::TearDown();
    }
    // Closing the trace finishes the file before it is read, so call this last: later changes are
    // not recorded. Each scene line is cut from its "name" field on, which drops the fields before
    // it.
    std::vector<std::string> sceneRecords() {
        Trace::shared().close();
        std::ifstream in(dir.path() + "trace.jsonl");
        std::vector<std::string> records;
        for (std::string line; std::getline(in, line);)
            if (line.find("\"kind\":\"scene\"") != std::string::npos) records.push_back(line.substr(line.find("\"name\"")));
        return records;
    }
    TempDir dir;
};

TEST_F(SceneTraceTest, EveryChangeOfTheRunningSceneIsRecordedOnce) {
    ASSERT_TRUE(Trace::shared().open(dir.path() + "trace.jsonl"));
    SceneManager& scenes = SceneManager::shared();
    scenes.runWithScene(JournalScene::create("a", journal));
    frames(1);
    scenes.pushScene(OtherScene::create());
    frames(1);
    scenes.popScene();
    frames(1);
    scenes.replaceScene(TransitionFade::create(0.1f, OtherScene::create()));
    // Twenty frames of 1/60 s last 0.33 s, well past the 0.1 s fade. The record names the scene
    // faded to, not the transition that ran first.
    frames(20);
    scenes.pushScene(TransitionFade::create(0.1f, JournalScene::create("b", journal)));
    frames(20);
    // A pop names the scene that comes back, and the first scene counts as a replace.
    EXPECT_EQ(sceneRecords(), (std::vector<std::string>{
                                  R"("name":"JournalScene","change":"replace"})",
                                  R"("name":"OtherScene","change":"push"})",
                                  R"("name":"JournalScene","change":"pop"})",
                                  R"("name":"OtherScene","change":"replace"})",
                                  R"("name":"JournalScene","change":"push"})",
                              }));
}

TEST_F(SceneTraceTest, ClassNamesCarryNoNamespace) {
    // OtherScene sits in an unnamed namespace within zl::test, so several qualifiers must go.
    EXPECT_EQ(SceneManager::sceneClassName(*OtherScene::create()), "OtherScene");
    EXPECT_EQ(SceneManager::sceneClassName(*Scene::create()), "Scene");
}

}  // namespace
}  // namespace zl::test
