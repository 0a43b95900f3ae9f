// Particle lists, emission, the end of an emitter's life, position types and repeatability.
#include <SDL.h>
#include <gtest/gtest.h>
#include <zlib.h>

#include <string>
#include <vector>

#include "platform/base/Dictionary.h"
#include "platform/base/Log.h"
#include "platform/base/Random48.h"
#include "platform/media/FrameAtlasStore.h"
#include "platform/media/SpriteFrame.h"
#include "platform/media/TextureStore.h"
#include "platform/render/AtlasParticleSystem.h"
#include "platform/render/ParticleEmitter.h"
#include "platform/scene/Scene.h"
#include "platform/scene/Scheduler.h"
#include "tests/platform/render/RenderTestSupport.h"
#include "tests/support/TestSupport.h"

namespace zl::test {
namespace {

// A small particle list; `extra` adds or overrides keys (later keys win).
std::string particleList(const std::string& extra) {
    // The base list gives up to ten white, motionless particles of one size that live one second,
    // from an emitter without an end, so a test changes just the keys it is about. The string
    // opens with the XML declaration, since XML allows nothing before it, and extra must itself be
    // well-formed key and value pairs because it is pasted in ahead of the closing tags.
    return R"(<?xml version="1.0" encoding="UTF-8"?><plist version="1.0"><dict>
<key>maxParticles</key><integer>10</integer>
<key>particleLifespan</key><real>1</real>
<key>duration</key><real>-1</real>
<key>emitterType</key><integer>0</integer>
<key>speed</key><real>0</real>
<key>startParticleSize</key><real>8</real><key>finishParticleSize</key><real>8</real>
<key>startColorRed</key><real>1</real><key>startColorGreen</key><real>1</real><key>startColorBlue</key><real>1</real><key>startColorAlpha</key><real>1</real>
<key>finishColorRed</key><real>1</real><key>finishColorGreen</key><real>1</real><key>finishColorBlue</key><real>1</real><key>finishColorAlpha</key><real>1</real>
<key>blendFuncSource</key><integer>770</integer><key>blendFuncDestination</key><integer>771</integer>
)" + extra + "</dict></plist>";
}

// Fixture for emitters in a live scene. The scene is entered by hand instead of being run by
// SceneManager, and time passes when a test calls step(), so the number of updates is exact and
// nothing is drawn unless drawFrame() is called.
class ParticleEmitterTest : public RenderTest {
protected:
    void SetUp() override {
        // The base goes first: it seeds the shared generator with 42 and creates the renderer, so
        // the scene is built on a known state.
        RenderTest::SetUp();
        scene = Scene::create();
        scene->onEnter();
    }
    void TearDown() override {
        // Undo SetUp in reverse: leave the scene, clean it up and drop the reference. The base
        // then drains the autorelease pool before it frees the renderer, so textures let go here
        // are released while the renderer still exists.
        scene->onExit();
        scene->cleanup();
        scene = nullptr;
        RenderTest::TearDown();
    }
    // Drives the shared scheduler directly. With the default dt, 60 steps make one second, which
    // is how the frame counts below turn into particle ages.
    static void step(int frames, float dt = 1.0f / 60) {
        for (int i = 0; i < frames; ++i) Scheduler::shared().update(dt);
    }
    ParticleEmitter* load(const std::string& extra) {
        return ParticleEmitter::create(dir.write("effect.plist", particleList(extra)));
    }

    TempDir dir;
    RefPtr<Scene> scene;
};

TEST_F(ParticleEmitterTest, SampleListsLoadWithTheirEmbeddedTextures) {
    struct Case {
        const char* file;
        ParticleEmitterMode mode;
        int total;
        float life;
        BlendFunc blend;
        int textureWidth;
    };
    const Case cases[] = {
        {"render/debian.plist", ParticleEmitterMode::Gravity, 500, 10, {770, 1}, 32},
        {"render/phoenix.plist", ParticleEmitterMode::Radius, 285, 0, {770, 1}, 64},
    };
    for (const Case& c : cases) {
        // A fresh capture for each sample keeps log lines of one file from being blamed on the
        // next. An empty log shows that no value had to fall back to a default.
        LogCapture capture;
        ParticleEmitter* e = ParticleEmitter::create(fixturePath(c.file));
        ASSERT_NE(e, nullptr) << c.file;
        EXPECT_TRUE(capture.lines().empty()) << c.file << ": " << (capture.lines().empty() ? "" : capture.lines()[0]);
        EXPECT_EQ(e->getEmitterMode(), c.mode) << c.file;
        EXPECT_EQ(e->getTotalParticles(), c.total) << c.file;
        EXPECT_FLOAT_EQ(e->getLife(), c.life) << c.file;
        EXPECT_EQ(e->getBlendFunc(), c.blend) << c.file;
        ASSERT_NE(e->getTexture(), nullptr) << c.file;
        EXPECT_EQ(e->getTexture()->getPixelsWide(), c.textureWidth) << c.file;
    }
    // The list's source position places the emitter.
    ParticleEmitter* debian = ParticleEmitter::create(fixturePath("render/debian.plist"));
    EXPECT_NEAR(debian->getPosition().x, 175.58f, 1e-3);
    EXPECT_NEAR(debian->getPosition().y, 247.06f, 1e-3);
}

TEST_F(ParticleEmitterTest, MalformedListsGiveOneLogLineAndNoEmitter) {
    struct Case {
        const char* what;
        // Held as std::string, not const char*, because particleList() returns a temporary whose
        // characters would be gone before the loop below reads them.
        std::string contents;
        const char* logged;
    };
    // Each list breaks at a different stage. The last two separate the steps of unpacking a
    // texture: one fails as Base64, the other passes that step and fails when inflated. Overriding
    // a key works here because extra comes after the defaults.
    const Case cases[] = {
        {"not a property list", "this is not a plist", "effect.plist"},
        {"no particles", particleList("<key>maxParticles</key><integer>0</integer>"), "maxParticles"},
        {"unknown emitter type", particleList("<key>emitterType</key><integer>4</integer>"), "emitterType"},
        {"texture data not Base64", particleList("<key>textureImageData</key><string>**not base64**</string>"),
         "not Base64"},
        {"texture data not compressed", particleList("<key>textureImageData</key><string>aGVsbG8gd29ybGQ=</string>"),
         "does not inflate"},
    };
    {
        // The missing file stands apart from the table because its whole message is checked, not
        // just a word of it.
        LogCapture capture;
        EXPECT_EQ(ParticleEmitter::create("no-such-effect.plist"), nullptr);
        EXPECT_EQ(capture.count("no-such-effect.plist was asked for but there is no such file"), 1u);
    }
    for (const Case& c : cases) {
        LogCapture capture;
        EXPECT_EQ(ParticleEmitter::create(dir.write("effect.plist", c.contents)), nullptr) << c.what;
        // This must be an ASSERT: the next line indexes the first log line, which would be out of
        // range on an empty log.
        ASSERT_EQ(capture.lines().size(), 1u) << c.what;
        EXPECT_NE(capture.lines()[0].find(c.logged), std::string::npos) << c.what << ": " << capture.lines()[0];
    }
}

// A value of the wrong kind reads as the default with one warning naming the list and the key,
// however many emitters are made from the list.
TEST_F(ParticleEmitterTest, WrongKindValuesFallBackWithOneWarningPerListAndKey) {
    struct Case {
        const char* file;
        const char* extra;
        const char* logged;
    };
    const Case cases[] = {
        {"angle.plist", "<key>angle</key><string>wide</string>", "\"angle\" is \"wide\" where a number belongs; it reads as 0"},
        {"speed.plist", "<key>speed</key><dict/>", "\"speed\" is a dictionary where a number belongs"},
        {"spin.plist", "<key>rotationIsDir</key><string>sometimes</string>", "\"rotationIsDir\" is \"sometimes\" where true or false"},
        {"blend.plist", "<key>blendFuncSource</key><string>additive</string>", "\"blendFuncSource\" is \"additive\" where a whole number"},
    };
    for (const Case& c : cases) {
        // Each case gets its own file name, since warnings are given once per list and key, and
        // the path is also needed to check how the message begins.
        const std::string path = dir.write(c.file, particleList(c.extra));
        LogCapture capture;
        // A wrong kind of value does not stop creation. All three attempts succeed, while the log
        // must still hold one line afterwards.
        for (int i = 0; i < 3; ++i) ASSERT_NE(ParticleEmitter::create(path), nullptr) << c.file;
        ASSERT_EQ(capture.lines().size(), 1u) << c.file;
        // Searching backwards from position 0 can match only at the very start, so a result of 0
        // means the line begins with the list's path.
        EXPECT_EQ(capture.lines()[0].rfind(path + ": content value ", 0), 0u) << capture.lines()[0];
        EXPECT_NE(capture.lines()[0].find(c.logged), std::string::npos) << capture.lines()[0];
    }
    // The particle count is the exception to falling back: without a usable number no emitter is
    // made. The warning about the kind is then the sole line, with no second one about a count of
    // zero.
    LogCapture capture;
    ParticleEmitter* e = ParticleEmitter::create(dir.write("count.plist", particleList("<key>maxParticles</key><string>lots</string>")));
    EXPECT_EQ(e, nullptr) << "a count that is no number makes no emitter";
    ASSERT_EQ(capture.lines().size(), 1u);
    EXPECT_NE(capture.lines()[0].find("\"maxParticles\" is \"lots\" where a whole number belongs"), std::string::npos);
}

// The Base64 text of `size` zero bytes, zlib-compressed (about a thousandth of the size).
std::string compressedZeros(size_t size) {
    const std::vector<uint8_t> zeros(size, 0);
    // compressBound gives the worst-case size for the buffer. compress then overwrites length with
    // the size really used, so the loop below must stop at length and not at packed.size().
    uLongf length = compressBound(uLong(size));
    std::vector<uint8_t> packed(length);
    EXPECT_EQ(compress(packed.data(), &length, zeros.data(), uLong(size)), Z_OK);
    static const char alphabet[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
    std::string text;
    // Base64 turns three bytes into four characters. Bytes missing from the last group count as
    // zero bits and their characters become '='. With length 4, the second group has one byte and
    // ends in "==".
    for (size_t i = 0; i < length; i += 3) {
        const uint32_t group = uint32_t(packed[i]) << 16 | (i + 1 < length ? uint32_t(packed[i + 1]) << 8 : 0) |
                               (i + 2 < length ? uint32_t(packed[i + 2]) : 0);
        // Shifts bind tighter than &, so this takes the top six of the group's 24 bits. The
        // following lines take the next sixes in turn.
        text += alphabet[group >> 18 & 63];
        text += alphabet[group >> 12 & 63];
        text += i + 1 < length ? alphabet[group >> 6 & 63] : '=';
        text += i + 2 < length ? alphabet[group & 63] : '=';
    }
    return text;
}

// The two limits act differently: too high a count is cut down and the emitter is still made,
// while too large a picture refuses the whole emitter. Both leave one log line.
TEST_F(ParticleEmitterTest, HugeCountsAndTexturesAreBoundedWithOneLogLine) {
    {
        LogCapture capture;
        ParticleEmitter* e = load("<key>maxParticles</key><integer>2000000000</integer>");
        ASSERT_NE(e, nullptr);
        EXPECT_EQ(e->getTotalParticles(), ParticleEmitter::kMaxTotalParticles);
        EXPECT_EQ(capture.lines().size(), 1u);
        EXPECT_EQ(capture.count("maxParticles 2000000000 is more than"), 1u);
    }
    LogCapture capture;
    // One byte over the limit is the smallest picture that must be refused. Zeros pack so well
    // that the list on disk stays small although the inflated data is huge.
    const std::string bomb = compressedZeros(ParticleEmitter::kMaxTextureImageBytes + 1);
    EXPECT_EQ(load("<key>textureImageData</key><string>" + bomb + "</string>"), nullptr);
    EXPECT_EQ(capture.lines().size(), 1u);
    EXPECT_EQ(capture.count("inflates past"), 1u);
}

// The rate comes from capacity divided by lifespan, here 10 / 2 = 5 a second, so the emitter fills
// up just as its first particles grow old.
TEST_F(ParticleEmitterTest, EmitsAtCapacityOverLifeAndRefillsAsParticlesDie) {
    // 10 particles living 2 s: 5 a second.
    ParticleEmitter* e = load("<key>particleLifespan</key><real>2</real>");
    scene->addChild(e);
    EXPECT_FLOAT_EQ(e->getEmissionRate(), 5);
    // One second at 5 a second gives about 5 particles. The tolerance of 1 covers rounding in the
    // summed time steps.
    step(60);
    EXPECT_NEAR(e->getParticleCount(), 5, 1);
    // Now 121 frames, just over 2 s, have passed: the tenth particle has been born at about 2.0 s
    // and the first, born at about 0.2 s, lives until about 2.2 s. The one frame beyond 120 allows
    // for rounding.
    step(61);
    EXPECT_TRUE(e->isFull());
    // A stopped emitter lets its particles live out their lives.
    e->stopSystem();
    // Half a second after the stop the youngest particles still have well over a second to live.
    step(30);
    EXPECT_GT(e->getParticleCount(), 0);
    // By now 251 frames, about 4.2 s, have passed, while the last particle was born at about 2 s
    // and lives 2 s.
    step(100);
    EXPECT_EQ(e->getParticleCount(), 0);
    e->resetSystem();
    // A third of a second at 5 a second is enough for one new particle, so the reset must have
    // restarted emission.
    step(20);
    EXPECT_TRUE(e->isActive());
    EXPECT_GT(e->getParticleCount(), 0);
}

// Removal waits for the particles, not just for the duration. Emission ends at 0.5 s and the
// youngest particle then lives one more second, so the emitter should leave at about 1.5 s: after
// the 40 frames (0.67 s) and before all 110 (1.83 s) have passed.
TEST_F(ParticleEmitterTest, FinishedEmitterWithAutoRemoveLeavesItsParent) {
    ParticleEmitter* e = load("<key>duration</key><real>0.5</real>");
    e->setAutoRemoveOnFinish(true);
    scene->addChild(e);
    step(40);  // past the duration: no longer emitting, particles still alive
    EXPECT_FALSE(e->isActive());
    EXPECT_EQ(e->getParent(), scene.get());
    step(70);  // the last particle dies
    // The question goes to the scene and not to the emitter, which may no longer exist once its
    // parent has let it go.
    EXPECT_EQ(scene->getChildrenCount(), 0u);
}

TEST_F(ParticleEmitterTest, PositionTypesDecideWhoParticlesFollow) {
    // One motionless particle, then either the emitter or its parent moves 50 points right.
    struct Case {
        ParticlePositionType type;
        bool moveParent;
        float expectedX;  // where the particle is drawn (points)
    };
    const Case cases[] = {
        {ParticlePositionType::Free, true, 30},    // stays in the world
        {ParticlePositionType::Free, false, 30},
        {ParticlePositionType::Relative, true, 80},  // follows the parent only
        {ParticlePositionType::Relative, false, 30},
        {ParticlePositionType::Grouped, true, 80},   // moves with the emitter
        {ParticlePositionType::Grouped, false, 80},
    };
    for (const Case& c : cases) {
        Node* parent = Node::create();
        scene->addChild(parent);
        // With room for one particle that lives 100 s, nothing dies or is added during a case. The
        // default speed of 0 leaves the particle where it was born, so a change of place can come
        // only from the moved node.
        ParticleEmitter* e = load("<key>maxParticles</key><integer>1</integer><key>particleLifespan</key><real>100</real>");
        // The rate derived from the list would be 1 / 100 a second, far too slow. At 60 a second
        // the particle appears within the two frames stepped below.
        e->setEmissionRate(60);
        e->setPositionType(c.type);
        e->setPosition(30, 60);
        parent->addChild(e);
        step(2);
        ASSERT_EQ(e->getParticleCount(), 1);
        (c.moveParent ? parent : static_cast<Node*>(e))->setPosition(c.moveParent ? Vec2(50, 0) : Vec2(80, 60));
        step(1);
        drawFrame(scene);
        // Points become pixels at scale 2. A height of 60 points is 120 pixels up, and pixel rows
        // count down from the top of 240, so y is 120. For an expected x of 30 points the column
        // is 60, for 80 it is 160.
        const int x = int(c.expectedX * 2), y = 240 - 120;
        EXPECT_EQ(pixelAt(x, y), (Color4B{255, 255, 255, 255})) << int(c.type) << " " << c.moveParent;
        // The particle must also be absent from the other candidate place, which rules out a
        // picture that is white in both.
        const int other = int((c.expectedX == 30 ? 80 : 30) * 2);
        EXPECT_NE(pixelAt(other, y), (Color4B{255, 255, 255, 255})) << int(c.type) << " " << c.moveParent;
        // Without this the white particle of one case would still be drawn in the next and could
        // satisfy or spoil its checks.
        parent->removeFromParent();
    }
}

TEST_F(ParticleEmitterTest, SameSeedGivesSameParticles) {
    auto run = [&](long seed) {
        // Seeding comes before creation, so that numbers drawn while the emitter is made are
        // repeated as well as those drawn while it runs.
        Random48::shared().srand48(seed);
        ParticleEmitter* e = ParticleEmitter::create(fixturePath("render/phoenix.plist"));
        scene->addChild(e);
        step(20);
        std::vector<float> state;
        for (int i = 0; i < e->getParticleCount(); ++i) {
            const auto& p = e->getParticles()[i];
            state.insert(state.end(), {p.pos.x, p.pos.y, p.size, p.color.r, p.timeToLive});
        }
        // An emitter left in the scene would go on being updated during the next run and could
        // take numbers from the same shared generator, shifting the sequence that run sees.
        e->removeFromParent();
        return state;
    };
    const auto first = run(11);
    // Two empty states would compare equal, so the comparison below proves nothing unless
    // particles exist.
    EXPECT_FALSE(first.empty());
    EXPECT_EQ(run(11), first);
    EXPECT_NE(run(12), first);
}

TEST_F(ParticleEmitterTest, AtlasSystemTakesAnAtlasFrameBeforeAnyFile) {
    RefPtr<Texture> sheet = makeQuarterTexture(32, 32);
    FrameAtlasStore::shared().addSpriteFrame(SpriteFrame::create(sheet, Rect(16, 0, 16, 16), false, {}, Size(16, 16)),
                                             "spark.png");
    // No spark.png file exists anywhere: the frame is all it needs.
    LogCapture capture;
    AtlasParticleSystem* fromFrame = AtlasParticleSystem::create(
        dir.write("spark.plist", particleList("<key>textureFileName</key><string>spark.png</string>")));
    ASSERT_NE(fromFrame, nullptr);
    // The system holds the whole sheet and not a cut-out of the frame, hence the comparison with
    // the sheet itself.
    EXPECT_EQ(fromFrame->getTexture(), sheet.get());
    EXPECT_TRUE(capture.lines().empty());
    // The store is shared by the whole process, so the frame is taken out again to keep later
    // lookups of this name from finding it.
    FrameAtlasStore::shared().removeSpriteFrameByName("spark.png");

    // Neither a frame nor a file, and no packed picture: an emitter without texture.
    AtlasParticleSystem* bare = AtlasParticleSystem::create(dir.write(
        "bare.plist",
        particleList("<key>textureFileName</key><string>nowhere.png</string><key>textureImageData</key><string></string>")));
    // A picture that is found nowhere does not prevent the system from being made; callers must be
    // ready for a null texture.
    ASSERT_NE(bare, nullptr);
    EXPECT_EQ(bare->getTexture(), nullptr);

    // A picture file beside the list.
    writeQuarterPng(dir.path() + "beside.png", 8, 8);
    AtlasParticleSystem* beside = AtlasParticleSystem::create(
        dir.write("beside.plist", particleList("<key>textureFileName</key><string>beside.png</string>")));
    ASSERT_NE(beside, nullptr);
    ASSERT_NE(beside->getTexture(), nullptr);
    // The width identifies the source: the file is 8 pixels wide, the atlas sheet above 32.
    EXPECT_EQ(beside->getTexture()->getPixelsWide(), 8);
    TextureStore::shared().removeUnusedTextures();
}

}  // namespace
}  // namespace zl::test
