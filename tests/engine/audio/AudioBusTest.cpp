// The music and effects buses (volumes, switching one off for a run) and the pause while the window is away.
#include <gtest/gtest.h>

#include <map>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/AudioSystem.h"
#include "engine/audio/NullAudioMixer.h"
#include "engine/core/World.h"
#include "engine/platform/Settings.h"
#include "tests/support/HeadlessWorld.h"

using namespace Engine;

namespace {

class AudioBusTest : public Testing::WorldTest {
protected:
    AudioSystem& Audio() { return AudioSystem::For(W()); }
    // The mixer is looked up on each call because UseMixer can replace it. The cast is to a
    // reference, so a mixer of another type throws std::bad_cast here instead of giving a null
    // pointer.
    NullAudioMixer& Silent() { return dynamic_cast<NullAudioMixer&>(Audio().Mixer()); }
    // A looping source, so that it still plays whenever the test looks.
    AudioSource* Source(const char* clip, AudioBus bus, float volume) {
        auto* source = W().CreateGameObject(clip)->AddComponent<AudioSource>();
        source->SetClip(Audio().LoadClip(clip));
        EXPECT_TRUE(source->GetClip()) << clip;
        source->SetLoop(true);
        source->SetBus(bus);
        source->SetVolume(volume);
        return source;
    }
    // What the source's latest voice is heard at. The silent mixer numbers its voices 1, 2, ... in the order
    // they start, so the fixture notes which source started which.
    float Heard(AudioSource* source) {
        // The map runs in ascending voice order, so the last match is the newest voice. With 1 =
        // music, 2 = hit and 3 = music, asking for music gives 3. A source with no voice noted by
        // Play leaves 0 here.
        VoiceId latest = 0;
        for (auto& [v, s] : playing)
            if (s == source) latest = v;
        return Silent().EffectiveGain(latest);
    }
    void Play(AudioSource* source) {
        // A refused start must not move the counter on, or later numbers would no longer match the
        // mixer's, so the started counts of both buses are compared before and after. A test that
        // uses Heard has to start its sounds through this method; a direct source->Play() would
        // take a number the map never sees.
        const uint64_t before = Started();
        source->Play();
        if (Started() > before) playing[++voice] = source;
    }
    uint64_t Started() { return Audio().VoicesStarted(AudioBus::Effects) + Audio().VoicesStarted(AudioBus::Music); }
    // Entries stay after a voice stops; a restarted source simply gets a second, higher entry.
    std::map<VoiceId, AudioSource*> playing;
    VoiceId voice = 0;
};

TEST_F(AudioBusTest, EachBusVolumeAppliesLiveToItsOwnVoicesOnlyAndPersists) {
    AudioSource* music = Source("Audio/stage_bgm", AudioBus::Music, 0.5f);
    AudioSource* hit = Source("Audio/battle_hit_normal", AudioBus::Effects, 0.8f);
    Play(music);
    Play(hit);
    EXPECT_FLOAT_EQ(Heard(music), 0.5f);
    EXPECT_FLOAT_EQ(Heard(hit), 0.8f);

    Audio().SetBusVolume(AudioBus::Music, 0.2f);
    EXPECT_FLOAT_EQ(Heard(music), 0.1f) << "the playing music follows the slider at once";
    EXPECT_FLOAT_EQ(Heard(hit), 0.8f) << "the effects keep their volume";
    Audio().SetBusVolume(AudioBus::Effects, 0.5f);
    EXPECT_FLOAT_EQ(Heard(hit), 0.4f);
    hit->SetVolume(1);
    EXPECT_FLOAT_EQ(Heard(hit), 0.5f) << "a source's own volume change keeps its bus's on top";
    Audio().SetMasterVolume(0.5f);
    // The factors multiply: source 0.5, bus 0.2 and master 0.5 give 0.05.
    EXPECT_FLOAT_EQ(Heard(music), 0.05f) << "master on top of the bus";
    Audio().SetMuted(true);
    EXPECT_FLOAT_EQ(Heard(music), 0.0f);
    // Out-of-range volumes are clamped, so 7 is kept as 1.
    Audio().SetBusVolume(AudioBus::Effects, 7);
    EXPECT_FLOAT_EQ(Audio().BusVolume(AudioBus::Effects), 1.0f);
    // An untouched bus is at 1.0, so the effects need another value before the restart; otherwise
    // a lost setting would look the same as a restored one.
    Audio().SetBusVolume(AudioBus::Effects, 0.3f);

    world.Restart();
    EXPECT_FLOAT_EQ(AudioSystem::For(W()).BusVolume(AudioBus::Music), 0.2f);
    EXPECT_FLOAT_EQ(AudioSystem::For(W()).BusVolume(AudioBus::Effects), 0.3f);
    EXPECT_TRUE(AudioSystem::For(W()).Muted());
}

TEST_F(AudioBusTest, ANewVoiceStartsAtItsBusVolume) {
    // The volume is set before any voice exists, so this fails if the bus volume only reaches
    // voices that are already playing when it changes.
    Audio().SetBusVolume(AudioBus::Music, 0.25f);
    AudioSource* music = Source("Audio/stage_bgm", AudioBus::Music, 1);
    Play(music);
    EXPECT_FLOAT_EQ(Heard(music), 0.25f);
}

TEST_F(AudioBusTest, ADisabledBusStartsNothingAndStopsWhatPlayedWhileTheOtherPlaysOn) {
    AudioSource* music = Source("Audio/stage_bgm", AudioBus::Music, 1);
    AudioSource* click = Source("Audio/ui_btn_click", AudioBus::Effects, 1);
    Play(music);
    ASSERT_TRUE(music->IsPlaying());
    Audio().DisableBus(AudioBus::Music);
    EXPECT_FALSE(music->IsPlaying()) << "switching music off stops the music that plays";
    music->Play();
    EXPECT_FALSE(music->IsPlaying());
    click->Play();
    EXPECT_TRUE(click->IsPlaying());
    // The refused second start is not counted. The fixture's Play relies on the same rule to tell
    // whether a voice began.
    EXPECT_EQ(Audio().VoicesStarted(AudioBus::Music), 1u) << "only the one before the switch";
    EXPECT_EQ(Audio().VoicesStarted(AudioBus::Effects), 1u);
    EXPECT_FLOAT_EQ(Audio().BusVolume(AudioBus::Music), 1.0f) << "the saved volume is not touched";
    // A volume of 1.0 could also have been stored as such; the absent key shows that disabling
    // wrote nothing.
    EXPECT_FALSE(W().Settings().HasKey(AudioSystem::musicVolumeKey));
}

TEST_F(AudioBusTest, LeavingTheWindowSuspendsTheWorldAndPausesTheSoundUnlessSwitchedOff) {
    struct Case {
        const char* name;
        void (*leave)(World&);
        void (*back)(World&);
    };
    const Case cases[] = {
        {"focus", [](World& w) { w.NotifyFocus(false); }, [](World& w) { w.NotifyFocus(true); }},
        {"minimised", [](World& w) { w.NotifyPause(true); }, [](World& w) { w.NotifyPause(false); }},
    };
    AudioSource* music = Source("Audio/stage_bgm", AudioBus::Music, 1);
    Play(music);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The previous round ended with the key at 0. Deleting it makes each case begin from the
        // default, which is to suspend.
        W().Settings().DeleteKey(World::pauseOnFocusLossKey);
        const uint64_t frame = W().GetClock().FrameCount();
        const double time = W().GetClock().Time();
        c.leave(W());
        EXPECT_TRUE(W().IsSuspended()) << "on unless switched off";
        EXPECT_TRUE(Silent().Paused());
        EXPECT_FLOAT_EQ(Heard(music), 0.0f);
        for (int i = 0; i < 300; ++i) world.Step();
        EXPECT_EQ(W().GetClock().FrameCount(), frame) << "no frame runs while away";
        EXPECT_DOUBLE_EQ(W().GetClock().Time(), time);
        c.back(W());
        EXPECT_FALSE(W().IsSuspended());
        EXPECT_FALSE(Silent().Paused());
        EXPECT_FLOAT_EQ(Heard(music), 1.0f);
        // Coming back does not catch up on the 300 steps asked for while away: the next step runs
        // exactly one frame.
        world.Step();
        EXPECT_EQ(W().GetClock().FrameCount(), frame + 1);

        W().Settings().SetInt(World::pauseOnFocusLossKey, 0);
        c.leave(W());
        EXPECT_FALSE(W().IsSuspended()) << "the setting keeps the game going in the background";
        EXPECT_FALSE(Silent().Paused());
        world.Step();
        // Two frames since the count was taken: one after the return above, and this one, run
        // while the window is away.
        EXPECT_EQ(W().GetClock().FrameCount(), frame + 2);
        // Nothing was suspended this time, but the window state must be put back before the next
        // case leaves in its own way.
        c.back(W());
    }
}

TEST_F(AudioBusTest, FocusBackWhileStillMinimisedStaysSuspended) {
    // Minimising and losing focus are separate reasons to suspend. Regaining focus clears only its
    // own, so the world resumes once both are gone.
    W().NotifyPause(true);
    W().NotifyFocus(false);
    W().NotifyFocus(true);
    EXPECT_TRUE(W().IsSuspended());
    W().NotifyPause(false);
    EXPECT_FALSE(W().IsSuspended());
}

TEST_F(AudioBusTest, AMixerPutInWhileSuspendedStartsPaused) {
    W().NotifyFocus(false);
    // The new mixer was not there when the focus went, so it has to be given the current pause
    // state as it is put in.
    Audio().UseMixer(std::make_unique<NullAudioMixer>(W().GetClock()));
    EXPECT_TRUE(Silent().Paused());
    W().NotifyFocus(true);
    EXPECT_FALSE(Silent().Paused());
}

}  // namespace
