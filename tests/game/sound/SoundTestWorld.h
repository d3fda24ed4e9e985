#pragma once
// The sound centre's test world: the silent mixer wrapped so that tests can see which clip started on
// which voice, whether it loops, and which voices were stopped while still sounding.
#include <memory>
#include <string>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSystem.h"
#include "engine/audio/NullAudioMixer.h"
#include "engine/content/Template.h"
#include "game/interface/ComponentProvider.h"
#include "game/sound/SoundModule.h"
#include "tests/support/HeadlessWorld.h"

namespace SoundTesting {

class RecordingMixer final : public Engine::IAudioMixer {
public:
    struct Played {
        std::string clip;
        bool loop;
        Engine::VoiceId voice;
    };
    explicit RecordingMixer(const Engine::Clock& clock) : silent(clock) {}

    Engine::VoiceId Play(const Engine::AudioClip& clip, bool loop, float gain) override {
        const Engine::VoiceId voice = silent.Play(clip, loop, gain);
        played.push_back({clip.Name(), loop, voice});
        return voice;
    }
    void Stop(Engine::VoiceId voice) override {
        if (silent.IsPlaying(voice)) cutShort.push_back(voice);
        silent.Stop(voice);
    }
    bool IsPlaying(Engine::VoiceId voice) const override { return silent.IsPlaying(voice); }
    void SetGain(Engine::VoiceId voice, float gain) override { silent.SetGain(voice, gain); }
    void SetMasterGain(float gain) override { silent.SetMasterGain(gain); }
    void StopAll() override { silent.StopAll(); }
    bool IsSilent() const override { return true; }

    size_t PlayingCount() const { return silent.PlayingCount(); }
    std::vector<std::string> Clips() const {
        std::vector<std::string> names;
        for (const Played& p : played) names.push_back(p.clip);
        return names;
    }

    std::vector<Played> played;
    std::vector<Engine::VoiceId> cutShort;  ///< voices stopped before their clip ended

private:
    Engine::NullAudioMixer silent;
};

class SoundTest : public Testing::WorldTest {
protected:
    void SetUp() override {
        Korvane::RegisterSoundComponents();
        auto recording = std::make_unique<RecordingMixer>(W().GetClock());
        mixer = recording.get();
        Engine::AudioSystem::For(W()).UseMixer(std::move(recording));
    }
    void TearDown() override { Korvane::ComponentProvider::Reset(); }

    /// A sound centre built from a template node given as JSON text.
    Engine::GameObject* Build(const std::string& json) {
        return Engine::TemplateLoader::InstantiateNode(Engine::Json::parse(json), nullptr, "test centre");
    }

    RecordingMixer* mixer = nullptr;
};

}  // namespace SoundTesting
