// Contacts: who may collide (the "collisionsEnabled" flag, collide-with in both directions),
// the progress rows the filter reports by the second object's type, the two records per new
// contact delivered after the step as "onContactsBegan", the identity-keyed record store and
// the ray cast's closest hit.
#include "tests/world/RunTestSupport.h"

#include <box2d/b2_body.h>

#include "world/GameObjectContactFilter.h"
#include "world/PointContainer.h"
#include "world/PointKeyDictionary.h"
#include "world/QLBRayCastCallback.h"
#include "world/RunHooks.h"

namespace zl::test {
namespace {

/// Writes "<type>:<records>:<first other's type>" for each "onContactsBegan" it starts on.
class CaptureContacts : public GameObjectActionInstant {
public:
    ZL_ACTION_CLASS(CaptureContacts)
    void startWithTarget(Node* target) override {
        GameObjectActionInstant::startWithTarget(target);
        // An event without data or others leaves no line, so a line missing from the journal can
        // mean that as well as an event that never came.
        const Dictionary* data = getEventData();
        const Array* others = data ? data->arrayForKey("others") : nullptr;
        GameObject* self = getGameObject();
        if (!self || !others) return;
        const auto* first = others->objectAtIndexAs<Dictionary>(0);
        const auto* other = first ? first->objectForKeyAs<GameObject>("object") : nullptr;
        journal().push_back(self->getType() + ":" + std::to_string(others->count()) + ":" + (other ? other->getType() : "?"));
    }
};

// Gives the world its contact handlers and defines a floor and a ball that journal their contacts.
// Progress goes into reports as verb/subject/amount, so a test can compare whole rows and their
// order.
class ContactsTest : public ObjectWorldTest {
protected:
    void SetUp() override {
        ObjectWorldTest::SetUp();
        CaptureContacts::registerClass();
        world->installContactHandlers();
        RunHooks::shared().reset();
        RunHooks::shared().reportProgress = [this](const std::string& verb, const std::string& subject, const std::string& n) {
            reports.push_back(verb + "/" + subject + "/" + n);
        };
        // In these calls setObject takes the value first and the key second.
        Dictionary* box = staticBoxDef(200, 10);
        box->setObject(D({{"onContactsBegan", A({act("CaptureContacts")})}}), "events");
        define("floor", box);
        Dictionary* ball = ballDef(8);
        ball->setObject(D({{"onContactsBegan", A({act("CaptureContacts")})}}), "events");
        define("ball", ball);
    }
    void TearDown() override {
        // The progress hook holds this fixture's pointer, so it must be gone before the fixture
        // is; a later report would otherwise write into a dead object.
        RunHooks::shared().reset();
        ObjectWorldTest::TearDown();
    }
    std::vector<std::string> reports;
};

TEST_F(ContactsTest, NewContactGivesEachObjectTwoRecordsAfterTheStep) {
    spawn("floor", 100, 0);
    spawn("ball", 100, 14);
    int frame = 0;
    // The loop has to stop on the very frame of the landing, because the records last only until
    // the next step. The limit of 120 frames keeps a ball that never lands from hanging the test.
    while (world->getContactRecords().empty() && frame < 120) {
        frames(1);
        ++frame;
    }
    ASSERT_LT(frame, 120) << "the ball never landed";
    // The records of the step went out right after it, one event per object.
    ASSERT_EQ(world->getContactRecords().count(), 2u);
    // Sorted because the order in which the two objects get their events is not part of what is
    // tested. The store's count of 2 is objects; the 2 in each line is that object's records.
    std::vector<std::string> lines = takeJournal();
    std::sort(lines.begin(), lines.end());
    EXPECT_EQ(lines, (std::vector<std::string>{"ball:2:floor", "floor:2:ball"}));
    frames(1);
    EXPECT_TRUE(world->getContactRecords().empty());  // cleared before the next step
}

TEST_F(ContactsTest, RecordDescribesTheOtherObject) {
    NodeVariables::setVariableText(*world, "windy", "weather");
    GameObject* ball = spawn("ball", 10, 20);
    NodeVariables::setVariableText(*ball, "red", "colour");
    Dictionary* record = world->contactRecordFor(ball);
    EXPECT_EQ(record->objectForKey("object"), ball);
    EXPECT_EQ(record->objectForKeyAs<PointContainer>("position")->getPoint(), Vec2(10, 20));
    ASSERT_NE(record->objectForKeyAs<FloatContainer>("rotation"), nullptr);
    ASSERT_NE(record->objectForKeyAs<PointContainer>("linearVelocity"), nullptr);
    // Despite its name, selfVariables holds the variables of the object described, here the ball.
    // The keys that make up its definition are left out, so a receiver sees only true variables.
    const Dictionary* self = record->dictionaryForKey("selfVariables");
    EXPECT_EQ(self->valueForKey("colour")->text(), "red");
    for (const char* hidden : {"events", "node", "physics", "animations"}) EXPECT_FALSE(self->containsKey(hidden)) << hidden;
    EXPECT_EQ(record->dictionaryForKey("worldVariables")->valueForKey("weather")->text(), "windy");
}

TEST_F(ContactsTest, FilterNeedsBothFlagsAndOneAcceptingSide) {
    define("coin", staticBoxDef(8, 8));
    define("hazard", staticBoxDef(8, 8));
    GameObject* coin = spawn("coin", 0, 0);
    GameObject* floor = spawn("floor", 0, 0);
    GameObject* hazard = spawn("hazard", 0, 0);
    // A list narrows what an object accepts: the coin and the hazard now take only the player,
    // while the floor, with no list, still takes everything. One accepting side is enough, so coin
    // and floor collide, but coin and hazard do not.
    coin->addCollideWith("player");
    hazard->addCollideWith("player");
    GameObjectContactFilter filter;
    auto collide = [&](GameObject* a, GameObject* b) { return filter.ShouldCollide(a->getFixture(), b->getFixture()); };
    EXPECT_TRUE(collide(coin, floor));  // the floor accepts everything
    EXPECT_TRUE(collide(floor, coin));
    EXPECT_FALSE(collide(coin, hazard));  // neither accepts the other
    // The flag is a veto: one side switched off stops the pair in either order, even though the
    // floor's list would accept the coin.
    NodeVariables::setVariableText(*floor, "false", "collisionsEnabled");
    EXPECT_FALSE(collide(coin, floor));
    EXPECT_FALSE(collide(floor, coin));
}

TEST_F(ContactsTest, ProgressRowsForTheSecondObjectsType) {
    struct Case {
        std::string type;
        std::vector<std::string> reports;
    };
    // The rows do not follow from the type's prefix alone. The third part of star-yellow-big adds
    // nothing, platform-warping gives a moving row without the general platform row, and
    // coin-2x-extra gives none at all.
    const Case cases[] = {
        {"coin", {"collect/coin-1x/1"}},
        {"token-red", {"collect/tokens/1", "collect/tokens-red/1"}},
        {"star-yellow-big", {"collect/star/1", "collect/star-yellow/1"}},
        {"platform-onebounce", {"bounce/platform/1", "bounce/platform-cloud/1"}},
        {"platform-onebounce-moving", {"bounce/platform/1", "bounce/platform-cloud/1", "bounce/platform-moving/1"}},
        {"platform-warping", {"bounce/platform-moving/1"}},
        {"platform-fake", {"bounce/platform-fake/1"}},
        {"pickup-lucky-prize", {"collect/luckybox/1", "collect/luckybox-prize/1"}},
        {"coin-2x-extra", {}},
        {"enemy", {}},
    };
    for (const Case& c : cases) {
        reports.clear();
        GameObjectContactFilter::reportProgressForType(c.type);
        EXPECT_EQ(reports, c.reports) << c.type;
    }
    // Only the object of fixture B is reported.
    define("coin", staticBoxDef(8, 8));
    GameObject* coin = spawn("coin", 0, 0);
    GameObject* floor = spawn("floor", 0, 0);
    reports.clear();
    GameObjectContactFilter filter;
    // Reporting is a side effect of the filter's question, so its answer is ignored here. With the
    // coin first, the floor is the object looked at, and its type has no row; swapping the two
    // reports the coin.
    filter.ShouldCollide(coin->getFixture(), floor->getFixture());
    EXPECT_TRUE(reports.empty());
    filter.ShouldCollide(floor->getFixture(), coin->getFixture());
    EXPECT_EQ(reports, std::vector<std::string>{"collect/coin-1x/1"});
}

TEST_F(ContactsTest, PointKeyDictionaryKeysByIdentityInOrder) {
    PointKeyDictionary store;
    // Two separate strings with equal text: a store that compared contents would end up with one
    // entry instead of two.
    RefPtr<String> a = S("same"), b = S("same");
    store.setObject(S("1"), a.get());
    store.setObject(S("2"), b.get());
    store.setObject(S("3"), a.get());  // replaces, keeps its place
    ASSERT_EQ(store.count(), 2u);
    EXPECT_EQ(static_cast<String*>(store.objectForPointerKey(a.get()))->text(), "3");
    EXPECT_EQ(store.begin()->first.get(), a.get());
    store.clear();
    EXPECT_EQ(store.objectForPointerKey(a.get()), nullptr);
}

TEST_F(ContactsTest, RayCastKeepsTheClosestHit) {
    GameObject* near = spawn("floor", 100, 100);
    spawn("floor", 100, 200);
    QLBRayCastCallback hit;
    const float ptm = world->getPtmRatio();
    // Box2D casts in metres, so points are divided by the ratio. It reports fixtures in no fixed
    // order, so the callback itself has to make sure that the nearer floor wins over the one at
    // 200.
    world->getBox2DWorld()->RayCast(&hit, b2Vec2(100 / ptm, 0), b2Vec2(100 / ptm, 300 / ptm));
    ASSERT_NE(hit.fixture, nullptr);
    EXPECT_EQ(GameObject::fromBody(hit.fixture->GetBody()), near);
    EXPECT_LT(hit.point.y * ptm, 100);  // the near box's lower face
    // The ray starts at y = 0 and is 300 points long, so the fraction times 300 is the height of
    // the hit. The floor is 10 high around y = 100, which puts the hit near 95 and the fraction
    // near 0.317.
    EXPECT_NEAR(hit.fraction * 300, hit.point.y * ptm, 0.01);
}

}  // namespace
}  // namespace zl::test
