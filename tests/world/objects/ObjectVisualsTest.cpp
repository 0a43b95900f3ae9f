// The object factory and the visual nodes: the class chosen along the "isa" chain, the keys
// of a sprite node, shader blocks, particle effects and the particle pool.
#include "tests/world/WorldTestSupport.h"

#include <SDL_image.h>

#include <filesystem>

#include "platform/base/Log.h"
#include "platform/scene/CompositeActions.h"
#include "platform/render/ParticleListCache.h"
#include "platform/render/ShaderProgram.h"
#include "world/Particle.h"
#include "world/ParticleCache.h"
#include "world/Sprite.h"
#include "world/ZL2GameObject.h"

namespace zl::test {
namespace {

/// Stands in for the player class, which registers itself under "ZL2Player".
class FakePlayer : public GameObject {
public:
    // Has the plain Ref* signature that ObjFromName::Register takes. The object comes back
    // autoreleased, so a caller that wants to keep it must retain it.
    static Ref* createZL2Player() { return ObjFromName::newAutoreleased<FakePlayer>(); }
};

class ObjectVisuals : public ObjectWorldTest {
protected:
    // Both caches are shared by the whole process and keyed by file name. Without clearing them, a
    // "spark.plist" of 7 particles from one test could serve another that writes its own. They go
    // before the base fixture is torn down.
    void TearDown() override {
        ParticleCache::sharedInstance()->removeAllParticles();
        ParticleListCache::shared().clear();
        ObjectWorldTest::TearDown();
    }

    /// A particle list with `maxParticles` in the particle payload (or at `relative`).
    void particleList(const std::string& name, int maxParticles, const std::string& relative = "") {
        Dictionary* list = D({{"maxParticles", S(std::to_string(maxParticles))}, {"emitterType", S("0")},
                              {"particleLifespan", S("1")}, {"duration", S("-1")}});
        const std::string file = relative.empty() ? "dlc/payloads/com.fernwick.zorblift2.pfx.game/" + name : relative;
        content.write(file, "");
        // ASSERT_TRUE leaves just this helper when the write fails; the calling test goes on and
        // fails at its own checks.
        ASSERT_TRUE(list->writeToFile(content.path() + file));
    }

    // Spawns an object whose definition holds nothing but `node` and returns its visual node, or
    // null when that node is not a Sprite. The object stays in the world, which keeps the returned
    // sprite alive.
    Sprite* spriteOf(Dictionary* node) {
        define("sprite-holder", D({{"node", node}}));
        GameObject* object = spawn("sprite-holder");
        // Each call reuses the name "sprite-holder" with another node, so the cached definition
        // must go. This empties the whole cache: a test that needs further types should define
        // them after its calls to this helper.
        GameobjectDefCache::sharedInstance()->removeAllDefinitions();
        return dynamic_cast<Sprite*>(object->getVisualNode());
    }
};

TEST_F(ObjectVisuals, TheFactoryPicksTheClassAlongTheIsaChain) {
    // "platform-moving-fast" reaches "platform" over two "isa" links. Both the class and the
    // "from-top" value have to come from the far end of that chain, since the two derived
    // definitions hold nothing else.
    define("platform", D({{"physics", D({{"shape", D({{"collision", D({{"from-top", S("true")}})}})}})}}));
    define("platform-moving", D({{"isa", S("platform")}}));
    define("platform-moving-fast", D({{"isa", S("platform-moving")}}));
    define("player-ghost", D({}));
    define("player", D({}));
    GameObjectCache* factory = GameObjectCache::sharedInstance();

    // The factory is called directly, so the objects below are created without being added to a
    // pattern.
    auto* fast = dynamic_cast<ZL2GameObject*>(factory->gameObjectWithDefinition(D({{"type", S("platform-moving-fast")}})));
    ASSERT_NE(fast, nullptr);
    EXPECT_EQ(static_cast<String*>(fast->getFromTop())->text(), "true");
    // "player-ghost" shares the beginning of its name with "player" but has no "isa", so it gets
    // the plain class.
    GameObject* ghost = factory->gameObjectWithDefinition(D({{"type", S("player-ghost")}}));
    ASSERT_NE(ghost, nullptr);
    EXPECT_EQ(dynamic_cast<ZL2GameObject*>(ghost), nullptr);  // a name is not a chain

    // The stand-in replaces whatever the action catalogue registered under the player's name.
    ObjFromName::Register("ZL2Player", &FakePlayer::createZL2Player);
    GameObject* player = factory->gameObjectWithDefinition(D({{"type", S("player")}}));
    EXPECT_NE(dynamic_cast<FakePlayer*>(player), nullptr);
    EXPECT_EQ(player->getType(), "player");

    // Run last in this test, because afterwards even "platform" no longer gets the class checked
    // above.
    factory->setupWithDelegate(nullptr);  // no loaders: every object is plain
    EXPECT_EQ(dynamic_cast<ZL2GameObject*>(factory->gameObjectWithDefinition(D({{"type", S("platform")}}))), nullptr);
}

TEST_F(ObjectVisuals, SpriteKeysAreClampedAndMapped) {
    addBlankFrame("gem.png", 10, 10);
    struct Case {
        const char* opacity;
        uint8_t expected;
    };
    // One value above the range, one below and one inside. The keys are strings, so the clamping
    // has to happen before the value is narrowed to a byte: 300 cut to eight bits would give 44
    // instead of 255.
    for (const Case& c : {Case{"300", 255}, Case{"-5", 0}, Case{"128", 128}}) {
        Sprite* sprite = spriteOf(D({{"type", S("Sprite")}, {"frame", S("gem.png")}, {"opacity", S(c.opacity)}}));
        ASSERT_NE(sprite, nullptr);
        EXPECT_EQ(sprite->getOpacity(), c.expected) << c.opacity;
    }
    Sprite* sprite = spriteOf(D({{"type", S("Sprite")},
                                 {"frame", S("gem.png")},
                                 {"color", D({{"r", S("512")}, {"g", S("-1")}, {"b", S("128")}})},
                                 {"blendfunc", D({{"src", S("GL_ONE")}, {"dst", S("GL_ONE_MINUS_SRC_ALPHA")}})},
                                 {"texture-parameters", D({{"min-filter", S("GL_LINEAR")}, {"mag-filter", S("GL_NEAREST")},
                                                           {"wrap-s", S("GL_REPEAT")}, {"wrap-t", S("GL_CLAMP")}})}}));
    // The colour channels follow the same rule one by one: 512 becomes 255, -1 becomes 0 and 128
    // stays.
    EXPECT_EQ(sprite->getColor(), (Color3B{255, 0, 128}));
    // The names are mapped to their OpenGL values: GL_ONE is 1 and GL_ONE_MINUS_SRC_ALPHA is 771
    // (0x0303).
    EXPECT_EQ(sprite->getBlendFunc(), (BlendFunc{1, 771}));
    EXPECT_EQ(sprite->getContentSize(), Size(10, 10));
    const Sprite::TextureParameters& params = sprite->getTextureParameters();
    // All four keys are present, so the set counts as given even though the last name maps to 0.
    EXPECT_TRUE(params.isSet);
    EXPECT_EQ(params.minFilter, 0x2601u);
    EXPECT_EQ(params.magFilter, 0x2600u);
    EXPECT_EQ(params.wrapS, 0x2901u);
    EXPECT_EQ(params.wrapT, 0u);  // not a name of the list

    // With one key of the four the parameters do not count as set. The blend function is treated
    // differently: each half is mapped by itself, so the known source keeps 0x0302 and the unknown
    // destination becomes 0.
    Sprite* partial = spriteOf(D({{"type", S("Sprite")}, {"frame", S("gem.png")},
                                  {"texture-parameters", D({{"min-filter", S("GL_LINEAR")}})},
                                  {"blendfunc", D({{"src", S("GL_SRC_ALPHA")}, {"dst", S("GL_WHATEVER")}})}}));
    EXPECT_FALSE(partial->getTextureParameters().isSet);
    EXPECT_EQ(partial->getBlendFunc(), (BlendFunc{0x0302, 0}));
}

TEST_F(ObjectVisuals, APictureFileTakesNoneOfTheSpriteKeys) {
    // The picture is written to the content directory and not registered as an atlas frame, so the
    // sprite must load it as a file. Its pixels do not matter, just its size of 6 by 4, and the
    // surface can be freed once it is saved.
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, 6, 4, 32, SDL_PIXELFORMAT_RGBA32);
    ASSERT_EQ(IMG_SavePNG(surface, (content.path() + "poster.png").c_str()), 0);
    SDL_FreeSurface(surface);
    Sprite* sprite = spriteOf(D({{"type", S("Sprite")}, {"frame", S("poster.png")}, {"opacity", S("10")},
                                 {"color", D({{"r", S("1")}, {"g", S("2")}, {"b", S("3")}})}}));
    ASSERT_NE(sprite->getTexture(), nullptr);
    EXPECT_EQ(sprite->getContentSize(), Size(6, 4));
    // The opacity of 10 and the colour (1, 2, 3) are ignored: the sprite keeps full opacity and
    // white.
    EXPECT_EQ(sprite->getOpacity(), 255);
    EXPECT_EQ(sprite->getColor(), (Color3B{255, 255, 255}));

    LogCapture log;
    Sprite* missing = spriteOf(D({{"type", S("Sprite")}, {"frame", S("nothing.png")}}));
    EXPECT_EQ(missing->getTexture(), nullptr);  // without image, but there
    EXPECT_EQ(log.count("nothing.png"), 1u);

    // A node type that cannot be loaded costs the object its visual node, not its existence, so
    // code that uses getVisualNode() must expect null.
    define("odd", D({{"node", D({{"type", S("Mesh")}})}}));
    EXPECT_EQ(spawn("odd")->getVisualNode(), nullptr);
    EXPECT_EQ(log.count("Object of type odd could not load node of type: Mesh"), 1u);
}

TEST_F(ObjectVisuals, ShaderBlocksBuildACachedProgramWithTheirUniforms) {
    addBlankFrame("glow.png", 4, 4);
    // Empty shaders will do, because the attribute slot checked below does not depend on the
    // source: "a_texCoord" sits at 2 although neither file mentions it.
    content.write("glow.vsh", "void main() {}");
    content.write("glow.fsh", "void main() {}");
    Dictionary* shader = D({{"vertex-shader", S("glow.vsh")}, {"fragment-shader", S("glow.fsh")},
                            {"uniforms", D({{"u_strength", A({S("0.5")})}, {"u_tint", A({S("1"), S("0.5"), S("0.25")})}})}});
    Sprite* sprite = spriteOf(D({{"type", S("Sprite")}, {"frame", S("glow.png")}, {"shader", shader}}));
    ShaderProgram* program = sprite->getShaderProgram();
    ASSERT_NE(program, nullptr);
    // The cache key is the two file names joined by "|". A second sprite with the same pair
    // therefore gets the same program, as `again` shows below.
    EXPECT_EQ(ShaderCache::shared().programForKey("glow.vsh|glow.fsh"), program);
    EXPECT_EQ(program->getAttributes().at("a_texCoord"), 2);
    // Uniform values are written as lists of strings and arrive as floats in the same order, one
    // entry per component.
    EXPECT_EQ(program->getUniformValues("u_tint"), (std::vector<float>{1, 0.5f, 0.25f}));
    EXPECT_EQ(sprite->getUniformLocations()->count(), 2u);
    EXPECT_NE(sprite->getUniforms(), shader->dictionaryForKey("uniforms"));  // a copy

    Sprite* again = spriteOf(D({{"type", S("Sprite")}, {"frame", S("glow.png")}, {"shader", shader}}));
    EXPECT_EQ(again->getShaderProgram(), program);

    LogCapture log;
    // One unreadable file of the pair is enough to leave the sprite without a program. The sprite
    // itself is still created, and the file is named once in the log.
    Sprite* broken = spriteOf(D({{"type", S("Sprite")}, {"frame", S("glow.png")},
                                 {"shader", D({{"vertex-shader", S("none.vsh")}, {"fragment-shader", S("glow.fsh")}})}}));
    EXPECT_EQ(broken->getShaderProgram(), nullptr);
    EXPECT_EQ(log.count("none.vsh"), 1u);
}

TEST_F(ObjectVisuals, AnimationsAreBuiltFromTheFramesTheAtlasHas) {
    addBlankFrame("walk-1.png", 8, 8);
    addBlankFrame("walk-2.png", 8, 8);
    // "lost.png" is never added as a frame, so this animation keeps two of its three frames, while
    // "gone" below ends up with none.
    Array* walkFrames = A({S("walk-1.png"), S("lost.png"), S("walk-2.png")});
    define("walker", D({{"node", D({{"type", S("Sprite")}, {"frame", S("walk-1.png")}})},
                        {"animations", D({{"walk", D({{"frames", walkFrames}, {"fps", S("10")}, {"loop", S("true")}})},
                                          {"blink", D({{"frames", A({S("walk-1.png"), S("walk-2.png")})}, {"fps", S("10")},
                                                       {"ping-pong", S("true")}, {"flipx", S("true")}})},
                                          {"gone", D({{"frames", A({S("lost.png")})}, {"fps", S("10")}})},
                                          {"frozen", D({{"frames", A({S("walk-1.png")})}, {"fps", S("0")}})}})}}));
    // Opened before the spawn, because the animations are built and their messages logged while
    // the object is created.
    LogCapture log;
    GameObject* walker = spawn("walker");
    EXPECT_EQ(log.count("Object of type walker could not load animation frame: lost.png"), 2u);  // once per animation
    // A rate of 0 gives no usable time per frame, so the animation is reported and left out
    // although its frame exists.
    EXPECT_EQ(log.count("frozen"), 1u);
    Dictionary* animations = walker->getAnimations();
    ASSERT_NE(animations, nullptr);
    EXPECT_EQ(animations->allKeys(), (std::vector<std::string>{"walk", "blink"}));  // none without a frame
    // "loop" wraps the animation in an action that repeats for ever; "blink", without that key, is
    // a finite sequence.
    EXPECT_NE(animations->objectForKeyAs<RepeatForever>("walk"), nullptr);
    auto* blink = animations->objectForKeyAs<zl::Sequence>("blink");
    ASSERT_NE(blink, nullptr);
    EXPECT_FLOAT_EQ(blink->getDuration(), 0.4f);  // two frames there and two back, a tenth each

    auto* sprite = static_cast<SpriteNode*>(walker->getVisualNode());
    sprite->runAction(blink);
    frames(1);
    EXPECT_TRUE(sprite->isFlipX());  // the instant flip comes first
}

TEST_F(ObjectVisuals, ParticlesComeFromTheThemeOrThePayload) {
    particleList("spark.plist", 7);
    define("sparkler", D({{"node", D({{"type", S("Particle")}, {"file", S("spark.plist")}, {"position-type", S("grouped")}})}}));
    auto* particle = dynamic_cast<Particle*>(spawn("sparkler")->getVisualNode());
    ASSERT_NE(particle, nullptr);
    EXPECT_EQ(particle->getTotalParticles(), 7);
    // The list itself names no scale: the effect is drawn at half size by default, and the two
    // ways of creating one further down do the same.
    EXPECT_FLOAT_EQ(particle->getScale(), 0.5f);
    EXPECT_TRUE(particle->isActive());
    EXPECT_EQ(particle->getPositionType(), ParticlePositionType::Grouped);

    // The same file name now exists in two places with different counts, 7 in the payload and 3 in
    // the theme, so the count tells which was read. The theme wins, even though the payload's list
    // has been used before.
    particleList("spark.plist", 3, "theme/particles/spark.plist");
    ObjectHooks::shared().themePathForParticleFile = [this](const std::string& name) {
        return content.path() + "theme/particles/" + name;
    };
    define("sparkler2", D({{"node", D({{"type", S("Particle")}, {"file", S("spark.plist")}, {"position-type", S("sideways")}})}}));
    auto* themed = dynamic_cast<Particle*>(spawn("sparkler2")->getVisualNode());
    EXPECT_EQ(themed->getTotalParticles(), 3);
    // An unknown position type falls back to free particles instead of failing.
    EXPECT_EQ(themed->getPositionType(), ParticlePositionType::Free);

    // The static helper follows the same theme lookup and returns an effect that is already
    // running. For a file it cannot find it returns null, which callers must check.
    AtlasParticleSystem* effect = GameObject::particleWithFile("spark.plist");
    ASSERT_NE(effect, nullptr);
    EXPECT_EQ(effect->getTotalParticles(), 3);
    EXPECT_TRUE(effect->isActive());
    EXPECT_FLOAT_EQ(effect->getScale(), 0.5f);
    EXPECT_EQ(GameObject::particleWithFile("absent.plist"), nullptr);
}

TEST_F(ObjectVisuals, ParticleListsReadBeforeTheRunServeEveryEffectWithoutTheFiles) {
    particleList("spark.plist", 7);
    particleList("puff.plist", 4);
    Particle::preloadLists();
    // With the directory gone, nothing below can be read from disk, so the lists must come from
    // memory. Preloading has to come before this line.
    std::filesystem::remove_all(content.path() + "dlc/payloads/com.fernwick.zorblift2.pfx.game");

    define("sparkler", D({{"node", D({{"type", S("Particle")}, {"file", S("spark.plist")}})}}));
    // Spawned twice to show that the first effect does not use up or alter the stored list.
    for (int i = 0; i < 2; ++i) {
        auto* particle = dynamic_cast<Particle*>(spawn("sparkler")->getVisualNode());
        ASSERT_NE(particle, nullptr);
        EXPECT_EQ(particle->getTotalParticles(), 7) << "spawn " << i;
    }
    // "puff.plist" was not used before its file went away, and it takes the other route, the
    // static helper; both routes share the stored lists.
    AtlasParticleSystem* effect = GameObject::particleWithFile("puff.plist");
    ASSERT_NE(effect, nullptr);
    EXPECT_EQ(effect->getTotalParticles(), 4);
}

TEST_F(ObjectVisuals, ThePoolHandsOutItsEffectsInRotation) {
    particleList("puff.plist", 5);
    ParticleCache* pool = ParticleCache::sharedInstance();
    pool->preloadParticleForFile("puff.plist", 3);
    // The number is a total to reach and not an amount to add: 3 and then 2 leaves three effects,
    // not five.
    pool->preloadParticleForFile("puff.plist", 2);  // already has enough
    ASSERT_EQ(pool->countForFile("puff.plist"), 3u);
    Particle* first = pool->particleForFile("puff.plist");
    EXPECT_FALSE(first->isActive());  // prepared stopped
    EXPECT_FLOAT_EQ(first->getScale(), 0.5f);
    Particle* second = pool->particleForFile("puff.plist");
    pool->particleForFile("puff.plist");
    EXPECT_NE(first, second);
    // With three effects the fourth request comes round to the first again, although nothing was
    // handed back. Whoever takes an effect from the pool must expect it to be given out again
    // after enough further requests.
    EXPECT_EQ(pool->particleForFile("puff.plist"), first);

    LogCapture log;
    pool->preloadParticleForFile("absent.plist", 2);
    EXPECT_EQ(pool->countForFile("absent.plist"), 0u);
    EXPECT_EQ(pool->particleForFile("absent.plist"), nullptr);
    // One line in all, though two effects were asked for and a request for one followed. An empty
    // pool answers with null.
    EXPECT_EQ(log.count("absent.plist"), 1u);
}

}  // namespace
}  // namespace zl::test
