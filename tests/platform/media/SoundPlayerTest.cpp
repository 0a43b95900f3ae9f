/*
 * Drives the shared SoundPlayer over a real SDL_mixer, using small WAV files written for each
 * test, and checks what it reports about ids, loaded files, lengths, volumes and log lines. The
 * fixture names an audio driver before the first sound can open the mixer. Because the player
 * outlives each test, the teardown stops the plays, drops the loaded beep and puts both volumes
 * back to full. Channel volumes are read from the mixer itself, so they show what was really set,
 * not what the player remembers. The test without a device runs in a child process, where closing
 * the mixer cannot disturb the others.
 */
#include "platform/media/SoundPlayer.h"

#include <SDL_mixer.h>

#include <cstdlib>
#include <set>

#include "platform/base/Log.h"
#include "platform/base/String.h"
#include "platform/media/AudioFile.h"
#include "platform/media/PitchResampler.h"
#include "tests/platform/media/MediaTestSupport.h"

namespace zl::test {
namespace {

// Divisible by two, so the pitch tests get whole lengths: 2205 frames at pitch 2 and 8820 at pitch
// 0.5.
constexpr uint32_t kBeepFrames = 4410;  // 0.1 s at the mixer's own rate, so nothing is converted

class SoundPlayerTest : public MediaTest {
protected:
    // The base class points the FileSystem at this test's own directory. The driver variable has
    // to be set before anything opens the mixer, since SDL reads it when audio starts.
    void SetUp() override {
        setenv("SDL_AUDIODRIVER", "dummy", 0);  // headless unless the caller chose a driver
        MediaTest::SetUp();
        writeWav(dir, "beep.wav", kBeepFrames);
        writeWav(dir, "song.wav", 44100);
    }
    // Plays are stopped before the base class empties the other caches. Unloading the beep also
    // discards its resampled copies; left in place, they would break the pitch test's check that a
    // pitch 2 copy has length 0, for example when the tests are repeated in one process.
    void TearDown() override {
        sound.stopAllEffects();
        sound.stopBackgroundMusic(true);
        sound.unloadEffect("beep.wav");
        sound.setEffectsVolume(1);
        sound.setBackgroundMusicVolume(1);
        MediaTest::TearDown();
    }

    /// The mixer volume of the one channel playing now (-1 when none or several).
    static int volumeOfTheChannelPlaying() {
        int found = -1, playing = 0;
        // An argument of -1 makes both mixer calls pure queries: the channel count and the volume
        // are returned and nothing is changed.
        for (int c = 0; c < Mix_AllocateChannels(-1); ++c) {
            // Mix_Playing is also true for a paused channel, so a paused effect counts as well.
            if (!Mix_Playing(c)) continue;
            ++playing;
            found = Mix_Volume(c, -1);
        }
        return playing == 1 ? found : -1;
    }

    /// A name no file has, new to this run (the player logs each missing name only once).
    std::string missingName(const char* extension) const { return "missing-" + path::lastComponent(dir.path()) + extension; }

    SoundPlayer& sound = SoundPlayer::shared();
};

TEST_F(SoundPlayerTest, EffectIdsAreFreshAndDrivePauseResumeAndStop) {
    // Both plays loop, so neither can run out during the checks below; a single beep lasts only a
    // tenth of a second.
    const unsigned first = sound.playEffect("beep.wav", true);
    const unsigned second = sound.playEffect("beep.wav", true);
    ASSERT_TRUE(sound.isAudioOpen()) << "the dummy audio driver should open";
    std::set<unsigned> ids = {first, second};
    // The set drops duplicates, so 2 looping plus 20 single plays give 22 entries only if no id is
    // repeated. Id 0 must not be handed out.
    for (int i = 0; i < 20; ++i) ids.insert(sound.playEffect("beep.wav"));
    EXPECT_EQ(ids.size(), 22u);
    EXPECT_EQ(ids.count(0), 0u);

    // A paused effect is reported as paused and not as playing, and pausing one play leaves the
    // other play of the same file running.
    sound.pauseEffect(first);
    EXPECT_TRUE(sound.isEffectPaused(first));
    EXPECT_FALSE(sound.isEffectPlaying(first));
    EXPECT_TRUE(sound.isEffectPlaying(second));
    sound.resumeEffect(first);
    EXPECT_TRUE(sound.isEffectPlaying(first));

    // A stopped effect is neither playing nor paused, which tells it apart from one that can be
    // resumed.
    sound.stopEffect(first);
    EXPECT_FALSE(sound.isEffectPlaying(first));
    EXPECT_FALSE(sound.isEffectPaused(first));
    EXPECT_TRUE(sound.isEffectPlaying(second));
    sound.resumeEffect(first);  // an ended play stays ended
    EXPECT_FALSE(sound.isEffectPlaying(first));

    sound.pauseAllEffects();
    EXPECT_TRUE(sound.isEffectPaused(second));
    sound.resumeAllEffects();
    EXPECT_TRUE(sound.isEffectPlaying(second));
    sound.stopAllEffects();
    EXPECT_FALSE(sound.isEffectPlaying(second));
}

TEST_F(SoundPlayerTest, PhoneSoundNamesMapToTheShippedFiles) {
    // Empty files are enough, because only the resolved paths are compared. The name b exists as
    // both .ogg and .wav to show which of the two is preferred.
    dir.write("a.wav", "");
    dir.write("b.ogg", "");
    dir.write("b.wav", "");
    dir.write("c.mp3", "");
    const std::string root = dir.path();
    struct Case { const char* name; std::string file; };
    // Phone extensions are matched in either case and lead to .ogg before .wav, so b.AIFF gives
    // b.ogg. A phone name with no counterpart, like d.aac, gives an empty path. So does a.flac
    // although a.wav exists, because that extension is not mapped.
    const Case cases[] = {
        {"a.aac", root + "a.wav"}, {"b.aif", root + "b.ogg"}, {"b.AIFF", root + "b.ogg"},
        {"a.caf", root + "a.wav"}, {"c.mp3", root + "c.mp3"},  {"a.wav", root + "a.wav"},
        {"d.aac", ""},             {"a.flac", ""},              {"", ""},
    };
    for (const Case& c : cases) EXPECT_EQ(resolveAudioFile(c.name), c.file) << c.name;

    // The player goes through the same mapping.
    sound.preloadEffect("beep.aac");
    // The effect is known by the file it resolved to, so loading it as beep.aac makes beep.wav
    // loaded.
    EXPECT_TRUE(sound.isEffectLoaded("beep.wav"));
}

TEST_F(SoundPlayerTest, PitchPlaysAResampledCopyMadeOncePerPitch) {
    sound.preloadEffect("beep.wav");
    EXPECT_EQ(sound.effectLengthInFrames("beep.wav"), kBeepFrames);
    // Asking for a length does not create the copy: a pitch that has not been played reports 0
    // frames.
    EXPECT_EQ(sound.effectLengthInFrames("beep.wav", 2), 0u) << "made before anyone asked";

    sound.playEffect("beep.wav", false, 2);
    sound.playEffect("beep.wav", false, 0.5f);
    EXPECT_EQ(sound.effectLengthInFrames("beep.wav", 2), kBeepFrames / 2);
    EXPECT_EQ(sound.effectLengthInFrames("beep.wav", 0.5f), kBeepFrames * 2);
    EXPECT_EQ(sound.effectLengthInFrames("beep.wav", 1), kBeepFrames);

    // Resampling interpolates between neighbouring frames, channel by channel.
    const int16_t stereo[] = {0, 100, 10, 200, 20, 300};
    // Pitch 0.5 reads at frames 0, 0.5, 1, 1.5, 2 and 2.5. The left channel gives 0, 5, 10, 15,
    // 20, and then 20 again, because the last frame has no neighbour to blend with. At pitch 2,
    // three frames shrink to one, the half frame being dropped.
    EXPECT_EQ(resampleForPitch(stereo, 3, 2, 0.5f), (std::vector<int16_t>{0, 100, 5, 150, 10, 200, 15, 250, 20, 300, 20, 300}));
    EXPECT_EQ(resampleForPitch(stereo, 3, 2, 2), (std::vector<int16_t>{0, 100}));
    // A negative pitch becomes the normal pitch 1 and not some lowest allowed value, while one
    // that is too high is cut to the maximum.
    EXPECT_EQ(clampPitch(-1), 1);
    EXPECT_EQ(clampPitch(100), kMaximumPitch);
}

TEST_F(SoundPlayerTest, UnloadingStopsThePlaysAndFreesEveryCopy) {
    // Pitch 1.5 makes the play use a resampled copy, so unloading has to find and stop plays of
    // copies as well as of the original.
    const unsigned id = sound.playEffect("beep.wav", true, 1.5f);
    ASSERT_TRUE(sound.isEffectPlaying(id));
    sound.unloadEffect("beep.wav");
    EXPECT_FALSE(sound.isEffectLoaded("beep.wav"));
    EXPECT_FALSE(sound.isEffectPlaying(id));
    EXPECT_EQ(sound.effectLengthInFrames("beep.wav", 1.5f), 0u);

    // Unloading is not final: the next play reads the file again.
    const unsigned again = sound.playEffect("beep.wav", true);
    EXPECT_TRUE(sound.isEffectPlaying(again));
    EXPECT_TRUE(sound.isEffectLoaded("beep.wav"));
}

TEST_F(SoundPlayerTest, GainTimesEffectsVolumeSetsTheChannelVolume) {
    sound.setEffectsVolume(0.5f);
    // Looping keeps exactly one channel busy, as the volume helper requires. Gain 0.5 times
    // effects volume 0.5 is 0.25, and a quarter of the mixer's 128 is 32.
    sound.playEffect("beep.wav", true, 1, -1, 0.5f);
    EXPECT_EQ(volumeOfTheChannelPlaying(), MIX_MAX_VOLUME / 4);
    // A new effects volume reaches plays already running and keeps their own gain: 1 times 0.5
    // gives 64.
    sound.setEffectsVolume(1);
    EXPECT_EQ(volumeOfTheChannelPlaying(), MIX_MAX_VOLUME / 2);
    sound.setEffectsVolume(7);
    EXPECT_EQ(sound.getEffectsVolume(), 1);
}

TEST_F(SoundPlayerTest, MissingEffectIsLoggedOnceAndStillGetsAnId) {
    const std::string name = missingName(".aac");
    LogCapture logs;
    const unsigned a = sound.playEffect(name);
    const unsigned b = sound.playEffect(name);
    EXPECT_NE(a, 0u);
    EXPECT_NE(b, a);
    EXPECT_FALSE(sound.isEffectPlaying(a));
    EXPECT_EQ(logs.count(name), 1u);
    EXPECT_EQ(logs.lines().size(), 1u);
}

TEST_F(SoundPlayerTest, MusicPlaysPausesResumesRewindsAndStops) {
    EXPECT_FALSE(sound.willPlayBackgroundMusic());
    // Music names go through the same mapping as effects, so song.aac plays song.wav.
    sound.playBackgroundMusic("song.aac", true);
    EXPECT_TRUE(sound.isBackgroundMusicPlaying());
    sound.pauseBackgroundMusic();
    EXPECT_FALSE(sound.isBackgroundMusicPlaying());
    sound.resumeBackgroundMusic();
    EXPECT_TRUE(sound.isBackgroundMusicPlaying());

    // Without the argument, stopping keeps the music loaded; passing true, as further down,
    // releases it.
    sound.stopBackgroundMusic();
    EXPECT_FALSE(sound.isBackgroundMusicPlaying());
    sound.rewindBackgroundMusic();  // still loaded: plays again from the start
    EXPECT_TRUE(sound.isBackgroundMusicPlaying());

    sound.stopBackgroundMusic(true);
    sound.rewindBackgroundMusic();  // released: nothing to play
    sound.resumeBackgroundMusic();
    EXPECT_FALSE(sound.isBackgroundMusicPlaying());

    sound.setBackgroundMusicVolume(0.25f);
    EXPECT_EQ(sound.getBackgroundMusicVolume(), 0.25f);
    EXPECT_EQ(Mix_VolumeMusic(-1), MIX_MAX_VOLUME / 4);
    sound.setBackgroundMusicVolume(-3);
    EXPECT_EQ(sound.getBackgroundMusicVolume(), 0);

    const std::string name = missingName(".mp3");
    LogCapture logs;
    sound.playBackgroundMusic(name, true);
    EXPECT_FALSE(sound.isBackgroundMusicPlaying());
    EXPECT_EQ(logs.count(name), 1u);
}

// Without an audio device every operation does nothing; ids are still handed out. Runs in a
// child process, which starts with a mixer of its own that cannot open.
TEST_F(SoundPlayerTest, WithoutAnAudioDeviceEverythingIsQuiet) {
    // In this style the child starts the test program afresh and runs this test from its
    // beginning, instead of continuing from a fork, which matters when other threads may be
    // running.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    // Failed expectations in the child would not reach the parent, so the results are folded into
    // the exit code: 0 needs two different non-zero ids, nothing playing and a single log line for
    // all the calls together.
    EXPECT_EXIT(
        {
            sound.end();
            setenv("SDL_AUDIODRIVER", "no-such-driver", 1);
            LogCapture logs;
            const unsigned a = sound.playEffect("beep.wav", true);
            const unsigned b = sound.playEffect("beep.wav", true, 2, 1, 1);
            sound.preloadEffect("beep.wav");
            sound.playBackgroundMusic("song.wav", true);
            sound.pauseEffect(a);
            sound.resumeAllEffects();
            sound.stopEffect(b);
            sound.rewindBackgroundMusic();
            sound.unloadEffect("beep.wav");
            const bool quiet = !sound.isAudioOpen() && !sound.isBackgroundMusicPlaying() && !sound.isEffectPlaying(a);
            std::exit(a != 0 && b != 0 && a != b && quiet && logs.lines().size() == 1 ? 0 : 1);
        },
        ::testing::ExitedWithCode(0), "");
}

}  // namespace
}  // namespace zl::test
