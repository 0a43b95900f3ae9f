// Particle widgets: the effect from the particle payload, made on first entry, and the
// autoplay and particle-type options.
#include <gtest/gtest.h>

#include <filesystem>

#include "gui/GUIParticleNode.h"
#include "gui/QLBGUILayout.h"
#include "platform/io/FileSystem.h"
#include "tests/gui/layouts/LayoutTestSupport.h"

namespace zl::test {
namespace {

// Checks particle widgets by loading small JSON layouts against an effect written to a temporary
// content folder. The fixture puts this emitter description and its picture where the widgets look
// for payloads, then points the shared resource root there for the length of a test. Each test
// loads a layout, reads the options while no emitter exists yet, then runs the layout in a scene
// and inspects the emitter the widget has made. The resource root is process-wide state, so it is
// saved before the change and put back afterwards.
constexpr const char* kSpark = R"(<?xml version="1.0" encoding="UTF-8"?>
<plist version="1.0"><dict>
<key>maxParticles</key><integer>20</integer><key>duration</key><real>-1</real>
<key>emitterType</key><integer>0</integer><key>particleLifespan</key><real>1</real>
<key>angle</key><real>90</real><key>angleVariance</key><real>30</real>
<key>speed</key><real>60</real><key>startParticleSize</key><real>16</real><key>finishParticleSize</key><real>4</real>
<key>startColorRed</key><real>1</real><key>startColorGreen</key><real>0.8</real><key>startColorBlue</key><real>0.2</real>
<key>startColorAlpha</key><real>1</real><key>finishColorAlpha</key><real>0</real>
<key>blendFuncSource</key><integer>770</integer><key>blendFuncDestination</key><integer>1</integer>
<key>textureFileName</key><string>star.png</string>
</dict></plist>)";

class WidgetParticle : public LayoutTest {
protected:
    void SetUp() override {
        // The base set-up comes first because the payload is written into its temporary folder and
        // the saved root should be the one it leaves behind.
        LayoutTest::SetUp();
        root = FileSystem::shared().getResourceRoot();
        const std::string payload = "content/dlc/payloads/com.fernwick.zorblift2.pfx.game/";
        dir.write(payload + "spark.plist", kSpark);
        // copy_file creates no folders and throws if the source is absent, so star.png must
        // already be in the temporary folder and the payload folder must exist by now. The effect
        // names its texture without a path, and the picture lies beside it.
        std::filesystem::copy_file(dir.path() + "star.png", dir.path() + payload + "star.png");
        FileSystem::shared().setResourceRoot(dir.path() + "content/");
    }
    void TearDown() override {
        // Restored before the base tears down, so that it finds the root it had set and later
        // tests do not look in this one's folder.
        FileSystem::shared().setResourceRoot(root);
        LayoutTest::TearDown();
    }
    GUIParticleNode* widget(QLBGUILayout* layout, const char* name) {
        // The cast gives null for a node of another class, so a wrongly built item fails an
        // assertion instead of being used as a particle node.
        return dynamic_cast<GUIParticleNode*>(layout->nodeNamed(name));
    }
    std::string root;
};

TEST_F(WidgetParticle, EffectIsMadeOnEntryWithItsOptions) {
    // The three items vary the spelling on purpose: an id with and without its extension, and
    // options with a space after the colon and the semicolon. The other test writes them without
    // spaces and expects the same result.
    QLBGUILayout* layout = loadJson(layoutText("sparks", R"([
        {"name":"plain","id":"spark","class":"GUIParticleNode","position":"{100,100}","rect":"{{0,0},{80,40}}"},
        {"name":"waiting","id":"spark.plist","class":"GUIParticleNode","position":"{300,100}","rect":"{{0,0},{80,40}}",
         "misc":"autoplay:false; particletype: grouped"},
        {"name":"relative","id":"spark","class":"GUIParticleNode","position":"{500,100}","rect":"{{0,0},{80,40}}",
         "misc":"particletypeX:relative"}])"));
    ASSERT_NE(layout, nullptr);
    GUIParticleNode* plain = widget(layout, "plain");
    GUIParticleNode* waiting = widget(layout, "waiting");
    ASSERT_TRUE(plain && waiting && widget(layout, "relative"));
    EXPECT_EQ(plain->getParticles(), nullptr);  // made on entry
    EXPECT_FALSE(waiting->getAutoplay());
    EXPECT_EQ(waiting->getPositionType(), ParticlePositionType::Grouped);
    EXPECT_EQ(widget(layout, "relative")->getPositionType(), ParticlePositionType::Relative);  // prefix match

    runInScene(layout);
    ASSERT_NE(plain->getParticles(), nullptr);
    EXPECT_TRUE(plain->getParticles()->isActive());
    // Free is what an item without a particle type gets.
    EXPECT_EQ(plain->getParticles()->getPositionType(), ParticlePositionType::Free);
    // The 80 × 40 rectangle comes out at half size, 40 × 20, whose centre is (20, 10). The emitter
    // is scaled by the same half.
    EXPECT_EQ(plain->getParticles()->getPosition(), Vec2(20, 10));
    EXPECT_FLOAT_EQ(plain->getParticles()->getScale(), 0.5f);
    ASSERT_NE(waiting->getParticles(), nullptr);
    EXPECT_FALSE(waiting->getParticles()->isActive());
    EXPECT_EQ(waiting->getParticles()->getPositionType(), ParticlePositionType::Grouped);
    frames(30);
    EXPECT_GT(plain->getParticles()->getParticleCount(), 0);
    EXPECT_EQ(waiting->getParticles()->getParticleCount(), 0);  // stopped until someone resets it
}

TEST_F(WidgetParticle, CopyKeepsTheOptionsAndMakesItsOwnEmitter) {
    QLBGUILayout* layout = loadJson(layoutText("sparks", R"([{"name":"waiting","id":"spark","class":"GUIParticleNode",
        "position":"{300,100}","rect":"{{0,0},{80,40}}","misc":"autoplay:false;particletype:grouped"}])"));
    runInScene(layout);
    // The copy arrives with a reference the caller owns; adopt takes it over without adding
    // another, which would leak the node.
    RefPtr<GUIParticleNode> copy =
        RefPtr<GUIParticleNode>::adopt(static_cast<GUIParticleNode*>(widget(layout, "waiting")->copy()));
    EXPECT_EQ(copy->getEffectName(), "spark");
    EXPECT_FALSE(copy->getAutoplay());
    // The original already has an emitter here, so null shows that the copy carries the options
    // but does not share the running effect.
    EXPECT_EQ(copy->getParticles(), nullptr);
    // The layout is already running, so adding the copy makes it enter at once and its emitter
    // exists without another frame.
    layout->addChild(copy.get());
    ASSERT_NE(copy->getParticles(), nullptr);
    EXPECT_NE(copy->getParticles(), widget(layout, "waiting")->getParticles());
    EXPECT_EQ(copy->getParticles()->getPositionType(), ParticlePositionType::Grouped);
}

}  // namespace
}  // namespace zl::test
