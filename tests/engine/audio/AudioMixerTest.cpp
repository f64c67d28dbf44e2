// The mixer's groups: every source plays at its own volume times its group's, live and from the start.
#include "engine/audio/AudioMixer.h"

#include "engine/audio/Audio.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/NullAudioBackend.h"
#include "engine/core/StaticResets.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <vector>

namespace {

// Shares its name with the class under test, so the tests write eng::AudioMixer for the real one.
// Group volumes are static and outlive a test, which is why they are reset both before and after.
class AudioMixer : public ::testing::Test {
protected:
    void SetUp() override {
        eng::AudioMixer::Reset();
        // With no backend given, the null one is in use; Heard relies on that when it reads the
        // play log.
        eng::Audio::SetBackend(nullptr);
    }
    void TearDown() override { eng::AudioMixer::Reset(); }

    static std::shared_ptr<eng::AudioClip> Clip(const char* name) {
        return std::make_shared<eng::AudioClip>(name, 30.0f, 2, 44100);
    }
    static float Heard(const char* clip) {
        const eng::NullAudioBackend* backend = eng::Audio::NullBackend();
        // Searches from the newest play, so a clip started twice reports its latest voice. The -1
        // for a clip not played cannot be confused with 0, which is silence.
        for (auto it = backend->plays().rbegin(); it != backend->plays().rend(); ++it) {
            if (it->clip == clip) {
                return backend->AudibleVolume(it->voice);
            }
        }
        return -1.0f;
    }
};

} // namespace

TEST_F(AudioMixer, AGroupScalesItsSourcesClipsAndOneShotsAtOnceAndLeavesTheOtherGroup) {
    eng::AudioSource music;
    music.SetMusic(true);
    music.SetClip(Clip("music"));
    music.SetVolume(0.5f);
    music.Play();
    eng::AudioSource sound;
    sound.SetClip(Clip("loop"));
    sound.Play();
    sound.PlayOneShot(Clip("shot"), 0.5f);
    EXPECT_EQ(music.group(), eng::AudioGroup::Music);
    EXPECT_EQ(sound.group(), eng::AudioGroup::Sound);

    // The music group is still at 1, so its source stays at 0.5 while both sound voices drop to 0.
    eng::AudioMixer::SetVolume(eng::AudioGroup::Sound, 0.0f);
    EXPECT_EQ(Heard("music"), 0.5f);
    EXPECT_EQ(Heard("loop"), 0.0f);
    EXPECT_EQ(Heard("shot"), 0.0f);
    EXPECT_EQ(sound.volume(), 1.0f) << "the source keeps its own volume";

    // 0.5 from the source times 0.5 from the group gives 0.25; these values are exact in binary,
    // so plain equality works.
    eng::AudioMixer::SetVolume(eng::AudioGroup::Music, 0.5f);
    EXPECT_EQ(Heard("music"), 0.25f);
    sound.PlayOneShot(Clip("late"), 1.0f);
    EXPECT_EQ(Heard("late"), 0.0f) << "a sound started while its group is off is silent";
    // The silenced voices were not stopped: raising the group again brings back the loop at 1 and
    // the shot at its own scale of 0.5.
    eng::AudioMixer::SetVolume(eng::AudioGroup::Sound, 1.0f);
    EXPECT_EQ(Heard("loop"), 1.0f);
    EXPECT_EQ(Heard("shot"), 0.5f);
}

TEST_F(AudioMixer, VolumesAreClampedNaNIsRefusedAndOnlyChangesAreRaised) {
    std::vector<float> raised;
    eng::Connection watch =
        eng::AudioMixer::OnVolumeChanged.Connect([&](eng::AudioGroup, float v) { raised.push_back(v); });
    // The three calls raise one event: 2 is clamped to the present 1 and changes nothing, -1
    // becomes 0 and is raised, and NaN leaves that 0 alone.
    eng::AudioMixer::SetVolume(eng::AudioGroup::Music, 2.0f);  // already 1 once clamped
    eng::AudioMixer::SetVolume(eng::AudioGroup::Music, -1.0f);
    eng::AudioMixer::SetVolume(eng::AudioGroup::Music, std::nanf(""));
    EXPECT_EQ(eng::AudioMixer::Volume(eng::AudioGroup::Music), 0.0f);
    EXPECT_EQ(raised, (std::vector<float>{0.0f}));

    eng::StaticResets::ResetAll();
    EXPECT_EQ(eng::AudioMixer::Volume(eng::AudioGroup::Music), 1.0f) << "the static reset restores it";
}
