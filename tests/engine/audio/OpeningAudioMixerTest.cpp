// A sound device that opens while the game starts: what plays meanwhile must reach the device when it opens,
// still answer to the sources that started it, and a missing device must still be told.
#include <gtest/gtest.h>

#include <future>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/AudioSystem.h"
#include "engine/audio/OpeningAudioMixer.h"
#include "engine/core/World.h"
#include "tests/support/HeadlessWorld.h"

using namespace Engine;

namespace {

// Stands for the sound device: remembers what it was asked to do.
class RecordingDevice final : public IAudioMixer {
public:
    // What was handed over at the start of a voice. Later volume changes go to gains instead, so
    // the two can be checked apart.
    struct Played {
        std::string clip;
        bool loop;
        float gain;
    };
    std::vector<Played> played;
    std::set<VoiceId> playing;
    std::vector<VoiceId> stopped;
    std::map<VoiceId, float> gains;
    // No real gain is negative, so -1 shows that the master volume was never passed on.
    float master = -1;
    bool paused = false;

    VoiceId Play(const AudioClip& clip, bool loop, float gain) override {
        played.push_back({clip.Path(), loop, gain});
        // The entry is pushed first, so the first voice is 101. The tests look for that number in
        // gains and stopped.
        const VoiceId id = 100 + played.size();
        playing.insert(id);
        return id;
    }
    void Stop(VoiceId voice) override {
        playing.erase(voice);
        stopped.push_back(voice);
    }
    bool IsPlaying(VoiceId voice) const override { return playing.count(voice) != 0; }
    void SetGain(VoiceId voice, float gain) override { gains[voice] = gain; }
    void SetMasterGain(float gain) override { master = gain; }
    void StopAll() override { playing.clear(); }
    void SetPaused(bool value) override { paused = value; }
    bool IsSilent() const override { return false; }
};

class OpeningAudioMixerTest : public Testing::WorldTest {
protected:
    AudioSystem& Audio() { return AudioSystem::For(W()); }
    // Puts an opening mixer in place whose device (or failure) comes when `gate` is released.
    OpeningAudioMixer& Opening(std::shared_future<void> gate, bool deviceExists) {
        // The tests go on working while the gate is closed, so the opener has to run on another
        // thread. It captures by value to depend on nothing in this call, and a shared_future can
        // be copied into it where a plain future could not.
        Audio().UseMixer(std::make_unique<OpeningAudioMixer>(
            W().GetClock(), [gate, deviceExists](std::string& error) -> std::unique_ptr<IAudioMixer> {
                gate.wait();
                if (!deviceExists) {
                    // The text ends up in the log's warning, in the brackets after "No sound
                    // device".
                    error = "no card";
                    return nullptr;
                }
                return std::make_unique<RecordingDevice>();
            }));
        return dynamic_cast<OpeningAudioMixer&>(Audio().Mixer());
    }
    AudioSource* Source(const std::string& clip, bool loop, float volume) {
        auto* source = W().CreateGameObject(clip)->AddComponent<AudioSource>();
        source->SetClip(Audio().LoadClip(clip));
        EXPECT_TRUE(source->GetClip()) << clip;
        source->SetLoop(loop);
        source->SetVolume(volume);
        return source;
    }
};

TEST_F(OpeningAudioMixerTest, WhatStillPlaysWhenTheDeviceOpensMovesToItUnderTheSameSources) {
    std::promise<void> open;
    OpeningAudioMixer& mixer = Opening(open.get_future().share(), true);
    EXPECT_FALSE(mixer.IsSilent()) << "clips loaded while opening must keep their bytes for the device";
    AudioSource* music = Source("Audio/stage_bgm", true, 0.5f);
    AudioSource* click = Source("Audio/ui_btn_click", false, 1.0f);  // 40 ms
    music->Play();
    click->Play();
    // No device exists yet to take this or the pause below; the opening mixer has to remember both
    // and apply them when it takes the device up.
    Audio().SetMasterVolume(0.25f);
    mixer.SetPaused(true);
    EXPECT_TRUE(music->IsPlaying());
    EXPECT_TRUE(click->IsPlaying()) << "voices count as playing while the device opens";
    // 100 ms is past the click's 40 ms but well within the music, so one voice is left to move
    // over.
    world.Advance(0.1);
    EXPECT_FALSE(click->IsPlaying());

    // The gate has to be released before the wait, or the opener would never finish and the test
    // would hang.
    open.set_value();
    mixer.WaitUntilOpened();
    EXPECT_TRUE(mixer.Opening()) << "the outcome is taken up by a frame, on the main thread";
    world.Step();
    ASSERT_FALSE(mixer.Opening());
    auto* device = dynamic_cast<RecordingDevice*>(mixer.Device());
    ASSERT_NE(device, nullptr);
    ASSERT_EQ(device->played.size(), 1u) << "the click had ended: only the music starts on the device";
    EXPECT_EQ(device->played[0].clip, "Audio/stage_bgm");
    EXPECT_TRUE(device->played[0].loop);
    EXPECT_FLOAT_EQ(device->played[0].gain, 0.5f);
    EXPECT_FLOAT_EQ(device->master, 0.25f);
    EXPECT_TRUE(device->paused) << "a pause asked for while opening holds on the device";

    EXPECT_TRUE(music->IsPlaying());
    music->SetVolume(0.2f);
    // The source still holds the voice it was given before the device opened, and the mixer has to
    // translate it to the device's 101. A missing entry would read as 0 and fail the check.
    EXPECT_FLOAT_EQ(device->gains[101], 0.2f) << "the source reaches its voice on the device";
    music->Stop();
    EXPECT_EQ(device->stopped, std::vector<VoiceId>{101});
    EXPECT_FALSE(music->IsPlaying());
    click->Play();
    ASSERT_EQ(device->played.size(), 2u) << "new sounds go straight to the device";
    EXPECT_TRUE(click->IsPlaying());
}

TEST_F(OpeningAudioMixerTest, WithoutADeviceTheGameRunsSilentOnTheClockAndSaysSoOnce) {
    std::promise<void> open;
    OpeningAudioMixer& mixer = Opening(open.get_future().share(), false);
    AudioSource* click = Source("Audio/ui_btn_click", false, 1.0f);
    open.set_value();
    mixer.WaitUntilOpened();
    // Several frames run, so a message repeated on each one would give a count of 3 instead of 1.
    world.Step(3);
    EXPECT_FALSE(mixer.Opening());
    EXPECT_TRUE(mixer.IsSilent());
    EXPECT_EQ(mixer.Device(), nullptr);
    EXPECT_EQ(world.Log().Count("No sound device (no card): the game runs silent"), 1);
    click->Play();
    EXPECT_TRUE(click->IsPlaying());
    world.Advance(0.1);
    EXPECT_FALSE(click->IsPlaying()) << "a silent voice still ends when its clip would have";
}

TEST(OpeningAudioMixerEnd, AGameThatEndsWhileTheDeviceOpensStillTellsItHasNone) {
    Testing::HeadlessWorld headless;
    std::promise<void> open;
    {
        // The mixer is built directly, outside the audio system, so the block decides when it is
        // destroyed.
        OpeningAudioMixer mixer(headless.World().GetClock(), [gate = open.get_future().share()](std::string& error) {
            gate.wait();
            error = "no card";
            return std::unique_ptr<IAudioMixer>();
        });
        // The "no card" text comes only from the opener, so the destructor has to wait for it to
        // finish. Left closed, the gate would block the end of this scope for good.
        open.set_value();
    }  // no frame ran: the mixer goes before it learnt anything
    EXPECT_TRUE(headless.Log().ContainsSubstring("No sound device (no card): the game runs silent"));
}

}  // namespace
