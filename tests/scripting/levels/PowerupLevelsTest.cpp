// The pack's climber and power-up effects in a world: the level the player owns (its settings
// record) sets how long each power-up lasts and the "duration" it posts for the timer bar.
// Level 1, and a missing or unreadable record, give the base duration; each level above adds
// 15 % of it. A second pickup while one runs starts it afresh.
#include "tests/world/WorldTestSupport.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "app/Globals.h"
#include "app/SettingsManager.h"
#include "platform/events/NotificationHub.h"
#include "world/NodeVariables.h"

namespace zl::test {
namespace {

constexpr char kObjects[] = ZL_CONTENT_PACK "/dlc/payloads/com.fernwick.zorblift2.obj.game/";
constexpr float kDt = 1.0f / 60;

struct Powerup {
    const char* name;     // in the level record "powerup.<name>1"
    const char* event;    // what its pickup sends the climber
    const char* effect;   // the object that lasts as long as it does
    float base;           // seconds at level 1
    float effectShorter;  // seconds the effect ends before the posted duration
};

constexpr Powerup kPowerups[] = {
    {"magnet", "onPowerup:magnet", "effect-magnet", 8, 0},
    {"embiggenate", "onPowerup:embiggenate", "effect-embiggenate", 7.4f, 0.4f},  // ends as it shrinks
    {"fireball", "onPowerup:fireball", "effect-fireball", 3.5f, 0},
    {"doublescore", "onPowerup:doublescore", "effect-doublescore", 12, 0},
    {"fever", "onPowerup:megamode", "effect-megamode", 8, 0},
};

class PowerupLevels : public ObjectWorldTest {
protected:
    void SetUp() override {
        ObjectWorldTest::SetUp();
        FileSystem::shared().setSearchPaths({kObjects});
        world->initPhysicsWithGravity(Vec2(0, 0), 32);  // the climber floats: a fall would end it and its effects
        NotificationHub::shared().addObserver(this, "ZL2PowerupStarted", [this](Ref* object) {
            auto* notice = dynamic_cast<Dictionary*>(object);
            Dictionary* info = notice ? notice->dictionaryForKey("userInfo") : nullptr;
            if (!info) return;
            posted.push_back(info->valueForKey("duration")->text());
            skus.push_back(info->valueForKey("sku")->text());
        });
    }
    void TearDown() override {
        NotificationHub::shared().removeAllObservers(this);
        ObjectWorldTest::TearDown();
    }

    /// Whether `player` carries a living object of `type` (the effects are spawned as its children).
    static bool hasLivingChild(const GameObject& player, const std::string& type) {
        return livingChildren(player, type) > 0;
    }

    /// How many living objects of `type` `player` carries.
    static int livingChildren(const GameObject& player, const std::string& type) {
        int count = 0;
        for (const RefPtr<Node>& child : player.getChildren()) {
            auto* object = dynamic_cast<GameObject*>(child.get());
            if (object && object->getType() == type && !object->dead()) ++count;
        }
        return count;
    }

    /// Starts `powerup` on a fresh climber; the seconds its effect lasted (-1 if it never ended).
    float lifetimeOf(const Powerup& powerup) {
        Globals::sharedInstance()->storeVariableToGlobal(String::create("0"), "FeverThemeSwitch");
        GameObject* player = spawn("player", 160, 200);
        if (!player) return -1;
        player->sendEvent(powerup.event);
        int frame = 0;
        for (; frame < 60 * 40; ++frame) {
            frames(1, kDt);
            if (frame > 0 && !hasLivingChild(*player, powerup.effect)) break;
        }
        player->kill();
        frames(2, kDt);
        return frame == 60 * 40 ? -1 : frame * kDt;
    }

    std::vector<std::string> posted, skus;
};

TEST_F(PowerupLevels, OwnedLevelLengthensEveryPowerupAndItsTimer) {
    // the record's text ("" for none; "=" followed by the name's level digit) -> the level it counts as
    const std::pair<std::string, int> records[] = {{"", 1}, {"=1", 1}, {"=3", 3}, {"=7", 7}, {"broken", 1}};
    for (const Powerup& powerup : kPowerups) {
        float levelOne = 0;
        for (const auto& [written, level] : records) {
            const std::string record =
                written.rfind('=', 0) == 0 ? std::string("powerup.") + powerup.name + written.substr(1) : written;
            SCOPED_TRACE(std::string(powerup.name) + " record \"" + record + "\"");
            SettingsManager::sharedSettingsManager()->setStringForKey(std::string("powerup.") + powerup.name + "1", record);
            posted.clear();
            skus.clear();

            const float lasted = lifetimeOf(powerup);
            const float expected = powerup.base * (1 + 0.15f * (level - 1));
            ASSERT_EQ(posted.size(), 1u);
            EXPECT_NEAR(std::strtod(posted[0].c_str(), nullptr), expected, 0.001);
            EXPECT_EQ(skus[0], std::string("com.fernwick.zorblift2.powerup.") + powerup.name + "1") << "the badge stays the power-up's";
            EXPECT_NEAR(lasted, expected - powerup.effectShorter, 2.5 * kDt);
            if (level == 1) levelOne = lasted;
            if (level == 3) {
                EXPECT_GT(lasted, levelOne + 0.29f * powerup.base);
            }
        }
    }
}

// The second pickup ends the running effect and starts a new one: one effect at a time,
// lasting the full time from the second pickup, and the world's flag of the power-up held
// throughout (the first one's end used to clear it while the second still ran).
TEST_F(PowerupLevels, ASecondPickupStartsThePowerupAfresh) {
    struct Flag { const char* powerup; const char* variable; double value; };
    const Flag flags[] = {{"magnet", "magnetActive", 1}, {"fireball", "hasaFireball", 1}, {"doublescore", nullptr, 0}};
    for (const Flag& flag : flags) {
        const Powerup& powerup = *std::find_if(std::begin(kPowerups), std::end(kPowerups),
                                               [&](const Powerup& p) { return std::string(p.name) == flag.powerup; });
        SCOPED_TRACE(powerup.name);
        SettingsManager::sharedSettingsManager()->setStringForKey(std::string("powerup.") + powerup.name + "1", "");
        GameObject* player = spawn("player", 160, 200);
        ASSERT_NE(player, nullptr);
        const int half = static_cast<int>(powerup.base * 30);  // frames: half the power-up's time
        player->sendEvent(powerup.event);
        frames(half, kDt);
        player->sendEvent(powerup.event);
        int frame = 0;
        for (; frame < 60 * 40 && hasLivingChild(*player, powerup.effect); ++frame) {
            // The old effect dies as the new one arrives: the two overlap for a frame at most.
            if (frame >= 3) {
                ASSERT_EQ(livingChildren(*player, powerup.effect), 1) << "at frame " << frame << " after the second pickup";
            }
            if (flag.variable && frame >= 3 && frame < half * 2 - 30) {
                Ref* value = NodeVariables::variableForKey(*world, flag.variable);
                auto* text = dynamic_cast<String*>(value);
                ASSERT_NE(text, nullptr) << flag.variable;
                const double read = text->text() == "true" ? 1 : std::strtod(text->text().c_str(), nullptr);
                ASSERT_EQ(read, flag.value) << flag.variable << " at frame " << frame << " after the second pickup";
            }
            frames(1, kDt);
        }
        EXPECT_NEAR(frame * kDt, powerup.base - powerup.effectShorter, 3 * kDt) << "the full time from the second pickup";
        player->kill();
        frames(2, kDt);
    }
}

}  // namespace
}  // namespace zl::test
