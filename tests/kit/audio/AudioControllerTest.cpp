/*
 * Tests the audio controller against the null audio backend and a real save file in a test folder.
 * Volumes set on the controller go through the save store into the file, and a restart reads them
 * back; plays are observed as entries recorded by the backend. Controller, store, paths and
 * backend are global state, so the fixture resets them before and after each test. The store has
 * to be started before the controller for volumes to be kept.
 */
#include "kit/audio/AudioController.h"

#include <gtest/gtest.h>

#include <string>

#include "engine/EngineFixture.h"
#include "engine/audio/Audio.h"
#include "engine/audio/NullAudioBackend.h"
#include "engine/data/Files.h"
#include "engine/data/Paths.h"
#include "engine/data/TestFolder.h"
#include "kit/audio/AudioSettings.h"
#include "kit/save/SaveFileFormat.h"
#include "kit/save/SaveNameHash.h"
#include "kit/save/SaveStore.h"

namespace {

using kit::AudioController;
using kit::AudioType;
using kit::SaveStore;

class AudioControllerTest : public engtest::EngineFixture {
protected:
    // Redirects the save data to the test folder before anything is started, so no test reads or
    // writes a player's file. Nothing is started here, because some tests need to write a file
    // first or leave the store out.
    void SetUp() override {
        EngineFixture::SetUp();
        eng::Paths::SetPersistentDataPath(m_dir.Path());
        eng::Paths::SetAssetsRoot(std::string(MAHJONG_SOURCE_DIR) + "/assets");
        eng::Audio::SetBackend(nullptr);
        SaveStore::Reset();
        AudioController::Reset();
    }
    // Takes the controller down before the store it saves through, and resets the paths only after
    // both.
    void TearDown() override {
        AudioController::Reset();
        SaveStore::Reset();
        eng::Audio::SetBackend(nullptr);
        eng::Paths::Reset();
        EngineFixture::TearDown();
    }

    // The order matters: a controller initialised without a running store logs a message and does
    // not keep its volumes.
    static void Start() {
        SaveStore::Init();
        AudioController::Init();
    }
    // Drops the state of both parts in memory, so whatever is known after Start can only have come
    // from the file.
    static void Restart() {
        AudioController::Reset();
        SaveStore::Reset();
        Start();
    }
    // Dereferences without a check, so it needs the null backend to be the one in use; SetUp
    // leaves no other backend set.
    [[nodiscard]] static eng::NullAudioBackend& Backend() { return *eng::Audio::NullBackend(); }
    // Reads the file itself and not the store's memory. A missing file is decoded as empty text,
    // and both a failed decode and a missing audio entry give nullopt, which compares unequal to
    // any expected text.
    [[nodiscard]] std::optional<std::string> StoredAudioJson() const {
        auto decoded = kit::SaveFileFormat::Decode(eng::files::ReadAll(m_dir / "save").value_or(""));
        if (decoded.ok()) {
            for (const auto& c : decoded.value().saveObjects) {
                // Entries carry the hash of their name and not the name, so the search has to hash
                // "audio" in the same way.
                if (c.hash == kit::SaveNameHash("audio")) {
                    return c.json;
                }
            }
        }
        return std::nullopt;
    }

    eng::test::TestFolder m_dir;
    // Holds the log messages of the test, which several tests search for the expected text.
    eng::test::QuietLog m_log;
};

} // namespace

TEST_F(AudioControllerTest, EveryNamedSoundOfTheSetIsLoaded) {
    Start();
    ASSERT_TRUE(AudioController::HasClips());
    for (const auto& entry : kit::GameSounds::Entries()) {
        SCOPED_TRACE(std::string(entry.name));
        // entry.clip is a pointer to a member, so the table leads to the matching field of the
        // loaded set. A named sound whose clip failed to load shows up as null here.
        const auto& clip = AudioController::Sounds().*entry.clip;
        ASSERT_NE(clip, nullptr);
        EXPECT_EQ(clip->name(), entry.name);
        EXPECT_GT(clip->length(), 0.0f);
    }
}

TEST_F(AudioControllerTest, FirstStartHasBothTypesOnAndTheFileThenHoldsBoth) {
    Start();
    EXPECT_EQ(AudioController::GetVolume(AudioType::Music), 1.0f);
    EXPECT_EQ(AudioController::GetVolume(AudioType::Sound), 1.0f);
    // The file is read straight after this call, without WaitForWrites, so this form of Save must
    // have finished writing when it returns.
    SaveStore::Save(true, false);
    EXPECT_EQ(StoredAudioJson(), R"({"VolumeDatas":[{"AudioType":0,"Volume":1.0},{"AudioType":1,"Volume":1.0}]})");
}

TEST_F(AudioControllerTest, VolumeSwitchSurvivesARestart) {
    Start();
    int notices = 0;
    // Checks type and value inside the listener; the counter outside is needed because a listener
    // that is never called would check nothing.
    AudioController::OnVolumeChanged += [&](AudioType type, float volume) {
        ++notices;
        EXPECT_EQ(type, AudioType::Music);
        EXPECT_EQ(volume, 0.0f);
    };
    AudioController::SetVolume(AudioType::Music, 0.0f);
    EXPECT_EQ(notices, 1);
    EXPECT_TRUE(SaveStore::IsSaveRequired());
    SaveStore::Save(true, true);
    // The save above may still be writing, so the file can only be compared after this wait.
    SaveStore::WaitForWrites();
    EXPECT_EQ(StoredAudioJson(), R"({"VolumeDatas":[{"AudioType":0,"Volume":0.0},{"AudioType":1,"Volume":1.0}]})");

    Restart();
    EXPECT_EQ(AudioController::GetVolume(AudioType::Music), 0.0f);
    EXPECT_EQ(AudioController::GetVolume(AudioType::Sound), 1.0f);
}

TEST_F(AudioControllerTest, StoredEntriesOfUnknownTypesAreIgnored) {
    kit::SaveFileRecord file;
    // The unknown type 7 stands before a valid entry, to show that reading goes on after it. Music
    // has no entry at all and must therefore come out at the default of 1.0.
    file.saveObjects.push_back({kit::SaveNameHash("audio"),
                                std::string(R"({"VolumeDatas":[{"AudioType":7,"Volume":0.0},)"
                                            R"({"AudioType":1,"Volume":0.0}]})"),
                                false});
    // Written before Start, since the store reads the file when it is started.
    ASSERT_TRUE(eng::files::WriteAtomic(m_dir / "save", kit::SaveFileFormat::Encode(file)));
    Start();
    EXPECT_EQ(AudioController::GetVolume(AudioType::Music), 1.0f);
    EXPECT_EQ(AudioController::GetVolume(AudioType::Sound), 0.0f);
    EXPECT_TRUE(m_log.Contains("stored volume entry of type 7 ignored"));
}

TEST_F(AudioControllerTest, VolumeChangesReachWhatPlaysScaledByEachClipsOwnVolume) {
    Start();
    // The audible volume is the clip's own volume times that of its type: 0.5 x 1.0 gives 0.5, and
    // 0.5 x 0.0 gives silence. Returning the type to 1.0 must bring back 0.5, so the clip's own
    // volume may not be overwritten.
    AudioController::PlaySound(AudioController::Sounds().mj_winning, 0.5f);
    AudioController::PlayMusic(AudioController::Sounds().levelFailed, 0.8f);
    ASSERT_EQ(Backend().plays().size(), 2u);
    const auto sound = Backend().plays()[0].voice;
    const auto music = Backend().plays()[1].voice;
    EXPECT_FLOAT_EQ(Backend().AudibleVolume(sound), 0.5f);
    EXPECT_TRUE(Backend().plays()[1].params.music);

    AudioController::SetVolume(AudioType::Sound, 0.0f);
    EXPECT_EQ(Backend().AudibleVolume(sound), 0.0f);
    EXPECT_FLOAT_EQ(Backend().AudibleVolume(music), 0.8f) << "music keeps its own volume";
    AudioController::SetVolume(AudioType::Sound, 1.0f);
    EXPECT_FLOAT_EQ(Backend().AudibleVolume(sound), 0.5f);
    AudioController::SetVolume(AudioType::Music, 0.0f);
    EXPECT_EQ(Backend().AudibleVolume(music), 0.0f);

    AudioController::PlayButtonSound();
    EXPECT_EQ(Backend().PlayCount("buttonSound"), 1);
    EXPECT_FLOAT_EQ(Backend().plays().back().params.volume, 1.0f);
}

TEST_F(AudioControllerTest, MinimumDelaySkipsRepeatsOfTheSameClipOnly) {
    Start();
    struct Step {
        double at; ///< seconds after the first play
        const char* name;
        int expectedPlays; ///< of iceCrackSound so far
    };
    // With a delay of 0.3 the try at 0.1 is skipped and the one at 0.35 plays. That one comes only
    // 0.25 after the skipped try, so the delay counts from the last real play. At 0.5 only 0.15
    // has passed since then, and it is skipped. The crate sound at 0.1 plays because each clip has
    // its own delay.
    const Step steps[] = {
        {0.0, "iceCrackSound", 1},  {0.1, "iceCrackSound", 1}, {0.1, "crateCrackSound", 1},
        {0.35, "iceCrackSound", 2}, {0.5, "iceCrackSound", 2},
    };
    for (const Step& s : steps) {
        SCOPED_TRACE(s.at);
        // Turns the absolute time of the table into a step from the current clock; two entries at
        // 0.1 give a step of 0.
        StepTime(s.at - eng::Time::unscaledTime());
        AudioController::PlaySound(s.name, 0.5f, 1.0f, 0.3f);
        EXPECT_EQ(Backend().PlayCount("iceCrackSound"), s.expectedPlays);
    }
    EXPECT_EQ(Backend().PlayCount("crateCrackSound"), 1);
    AudioController::PlaySound("iceCrackSound"); // no delay asked
    EXPECT_EQ(Backend().PlayCount("iceCrackSound"), 3);
}

TEST_F(AudioControllerTest, WithoutTheSaveStoreVolumesStillWorkButAreNotKept) {
    // The store is left out on purpose: the controller must log this and still hold volumes in
    // memory.
    AudioController::Init();
    EXPECT_TRUE(m_log.Contains("the save store is not started"));
    AudioController::SetVolume(AudioType::Sound, 0.0f);
    EXPECT_EQ(AudioController::GetVolume(AudioType::Sound), 0.0f);
    AudioController::PlaySound("no such sound");
    EXPECT_TRUE(m_log.Contains("no sound 'no such sound'"));
}
