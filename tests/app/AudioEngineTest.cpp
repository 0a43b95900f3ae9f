/*
 * Checks how the "sounds" and "music" settings govern the shared audio engine. The engine outlives
 * each test, so SetUp and TearDown bring it back to silence, and each test writes the setting it
 * depends on before playing. Expectations that need an open mixer are guarded by isAudioOpen, so
 * the tests also run on machines without a device.
 */
#include <gtest/gtest.h>

#include "app/QLBAudioEngine.h"
#include "app/SettingsManager.h"
#include "tests/app/AppTestSupport.h"

namespace zl {
namespace {

// Sounds in a throw-away resource root, played through the dummy audio driver.
class AudioEngineTest : public test::WritableDirTest {
protected:
    void SetUp() override {
        WritableDirTest::SetUp();
        FileSystem::shared().setResourceRoot(dir.path());
        // The files must exist under the resource root before anything is loaded. At 22 050
        // samples a second, 2205 frames last 0.1 s and 22050 last 1 s.
        dir.write("tap.wav", test::wavFile(2205));
        dir.write("theme.wav", test::wavFile(22050));
        audio().stopBackgroundMusic(true);
        // An earlier test may have left this effect loaded, which would spoil the isEffectLoaded
        // check.
        audio().unloadEffect("tap.wav");
        audio().preloadEffect("theme.wav");  // opens the mixer when there is a device
    }
    void TearDown() override {
        audio().stopBackgroundMusic(true);
        audio().stopAllEffects();
        WritableDirTest::TearDown();
    }
    static QLBAudioEngine& audio() { return *QLBAudioEngine::sharedEngine(); }
    static void setSetting(const char* name, const char* value) { SettingsManager::sharedSettingsManager()->setStringForKey(name, value); }
};

TEST_F(AudioEngineTest, EffectsPlayUnlessSoundsIsExactlyFalse) {
    setSetting("sounds", "false");
    // An id of 0 means that nothing was played; the longer call with its extra arguments must obey
    // the setting too.
    EXPECT_EQ(audio().playEffect("tap.wav"), 0u);
    EXPECT_EQ(audio().playEffect("tap.wav", false, 1.5f, 0, 1), 0u);
    if (audio().isAudioOpen()) {
        EXPECT_FALSE(audio().isEffectLoaded("tap.wav")) << "nothing reached the player";
    }

    // Only the exact text "false" silences effects, so empty text and "FALSE" count as on. A
    // non-zero id is expected here even without an open device.
    for (const char* on : {"", "true", "FALSE"}) {
        setSetting("sounds", on);
        EXPECT_NE(audio().playEffect("tap.wav"), 0u) << '"' << on << '"';
    }
}

TEST_F(AudioEngineTest, MusicSwitchedOffDoesNotStartButStillResumes) {
    setSetting("music", "true");
    audio().playBackgroundMusic("theme.wav", true);
    if (!audio().isAudioOpen()) GTEST_SKIP() << "no audio device, even the dummy one";
    ASSERT_TRUE(audio().isBackgroundMusicPlaying());
    audio().pauseBackgroundMusic();

    setSetting("music", "false");
    audio().resumeBackgroundMusic();  // resuming never consults the switch
    EXPECT_TRUE(audio().isBackgroundMusicPlaying());

    // Music has to be stopped first, or the last check would see the resumed track instead of a
    // refused start.
    audio().stopBackgroundMusic(true);
    audio().playBackgroundMusic("theme.wav", true);
    EXPECT_FALSE(audio().isBackgroundMusicPlaying());
}

}  // namespace
}  // namespace zl
