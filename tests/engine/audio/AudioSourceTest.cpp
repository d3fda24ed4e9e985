/*
 * Checks how audio sources, clips and mixers work together, from starting a sound to the file
 * bytes behind it. Many tests run sources on a silent mixer, where a voice lasts as long as its
 * clip on the stepped clock, so durations can be checked without hardware. Others write small WAV
 * and Ogg files to a temporary folder and compare the lengths, formats and errors read from them.
 * Clips loaded under a silent mixer drop their bytes and fetch them again on request; a recording
 * mixer and SDL's dummy driver show that playback on a device still works then.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <tuple>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/AudioSystem.h"
#include "engine/audio/NullAudioMixer.h"
#include "engine/content/AssetFileSystem.h"
#include "engine/content/Template.h"
#include "engine/core/World.h"
#include "tests/support/HeadlessWorld.h"

using namespace Engine;

namespace {

class AudioSourceTest : public Testing::WorldTest {
protected:
    AudioSystem& Audio() { return AudioSystem::For(W()); }
    std::shared_ptr<AudioClip> Clip(const std::string& path) {
        auto clip = Audio().LoadClip(path);
        // ASSERT_NE cannot be used in a function that returns a value, so this only records the
        // failure. Callers assert on the pointer again before they use it.
        EXPECT_NE(clip, nullptr) << path;
        return clip;
    }
    // The sources come back in creation order, which is the order FirstFree searches. The pointers
    // are owned by their game objects and must not be used once those are destroyed.
    std::vector<AudioSource*> Sources(int count) {
        GameObject* holder = W().CreateGameObject("ui");
        std::vector<AudioSource*> out;
        for (int i = 0; i < count; ++i) {
            GameObject* go = W().CreateGameObject("source" + std::to_string(i), holder->GetTransform());
            out.push_back(go->AddComponent<AudioSource>());
        }
        return out;
    }
    // How the game hands out sources: the first one that is not playing.
    static AudioSource* FirstFree(const std::vector<AudioSource*>& sources) {
        for (AudioSource* s : sources)
            if (!s->IsPlaying()) return s;
        // Null means that all are busy; the caller then drops the sound instead of cutting off
        // another.
        return nullptr;
    }
    NullAudioMixer& Silent() { return dynamic_cast<NullAudioMixer&>(Audio().Mixer()); }
};

TEST_F(AudioSourceTest, SourcesAreBusyForTheirClipsLengthThenFree) {
    auto click = Clip("Audio/ui_btn_click");  // 40 ms
    ASSERT_TRUE(click);
    auto sources = Sources(5);
    int heard = 0;
    // No time passes inside the loop, so each sound takes the next source and the sixth try gets
    // null.
    for (int i = 0; i < 6; ++i) {
        if (AudioSource* s = FirstFree(sources)) {
            s->SetClip(click);
            s->Play();
            ++heard;
        }
    }
    EXPECT_EQ(heard, 5) << "the sixth sound finds no free source";
    EXPECT_EQ(Silent().PlayingCount(), 5u);

    world.Step(2);  // 33 ms: still sounding
    EXPECT_EQ(FirstFree(sources), nullptr);
    world.Step();   // 50 ms: every clip has ended
    for (AudioSource* s : sources) EXPECT_FALSE(s->IsPlaying());
    EXPECT_EQ(Silent().PlayingCount(), 0u);
}

TEST_F(AudioSourceTest, LoopStopRestartAndSwitchingOff) {
    auto hit = Clip("Audio/battle_hit_normal");  // 140 ms
    ASSERT_TRUE(hit);
    auto sources = Sources(3);
    AudioSource* looping = sources[0];
    looping->SetClip(hit);
    looping->SetLoop(true);
    looping->Play();
    // One second is about seven lengths of the 140 ms clip, so a source that did not loop would be
    // free long before.
    world.Advance(1.0);
    EXPECT_TRUE(looping->IsPlaying()) << "a looping source stays busy";
    looping->Stop();
    EXPECT_FALSE(looping->IsPlaying());

    // Playing again restarts the clip: it is busy for a whole length from the second start.
    AudioSource* again = sources[1];
    again->SetClip(hit);
    again->Play();
    world.Advance(0.1);
    // The second start comes at 0.1 s, so the clip now ends at 0.24 s. At 0.2 s it still plays,
    // although the first start would have ended at 0.14 s, and at 0.25 s it is over.
    again->Play();
    world.Advance(0.1);
    EXPECT_TRUE(again->IsPlaying());
    world.Advance(0.05);
    EXPECT_FALSE(again->IsPlaying());

    // A source that is switched off stops, and cannot play until it is back.
    AudioSource* off = sources[2];
    off->SetClip(hit);
    off->Play();
    off->GetGameObject()->SetActive(false);
    EXPECT_FALSE(off->IsPlaying());
    // Play on an inactive object is ignored and not remembered: the source needs a new Play after
    // the object is switched on again.
    off->Play();
    EXPECT_FALSE(off->IsPlaying());
    off->GetGameObject()->SetActive(true);
    off->Play();
    EXPECT_TRUE(off->IsPlaying());
    W().Destroy(off->GetGameObject());
    world.Step();
    // The count covers the whole mixer, so it also shows that the stopped loop and the restarted
    // clip left nothing behind.
    EXPECT_EQ(Silent().PlayingCount(), 0u) << "a destroyed source leaves no voice behind";

    AudioSource* empty = Sources(1)[0];
    empty->Play();
    EXPECT_FALSE(empty->IsPlaying()) << "no clip, no sound";
}

// A mixer that decodes nothing but notes what it was handed, standing in for the sound device.
class BytesSeenMixer : public IAudioMixer {
public:
    std::vector<size_t> sizes;
    VoiceId Play(const AudioClip& clip, bool, float) override {
        // Asking for Bytes() is what makes a clip that holds none read its file again, as a
        // decoding mixer would.
        sizes.push_back(clip.Bytes().size());
        // The size after the push serves as the id, so voices are numbered from 1.
        return sizes.size();
    }
    void Stop(VoiceId) override {}
    // Sources on this mixer never count as playing; tests that use it can check only the bytes it
    // was handed.
    bool IsPlaying(VoiceId) const override { return false; }
    void SetGain(VoiceId, float) override {}
    void SetMasterGain(float) override {}
    void StopAll() override {}
    // Answering false makes clips loaded from now on keep their bytes.
    bool IsSilent() const override { return false; }
};

TEST_F(AudioSourceTest, SilentRunsKeepNoClipBytesAndADeviceStillGetsThemWhole) {
    // The file is read past the audio system, to have something independent to compare the clip's
    // bytes with.
    const auto onDisk = W().Assets().ReadBytes("Audio/stage_bgm.wav");
    ASSERT_TRUE(onDisk);
    auto music = Clip("Audio/stage_bgm");
    ASSERT_TRUE(music);
    EXPECT_FALSE(music->HoldsBytes()) << "the silent mixer never decodes, so the file is not held";
    EXPECT_GT(music->Length(), 10.0) << "the header's facts stay";

    auto device = std::make_unique<BytesSeenMixer>();
    // UseMixer takes ownership, so the plain pointer is taken before the move. It is good for as
    // long as this mixer stays in place.
    BytesSeenMixer* seen = device.get();
    Audio().UseMixer(std::move(device));
    AudioSource* source = Sources(1)[0];
    source->SetClip(music);
    source->Play();
    ASSERT_EQ(seen->sizes.size(), 1u);
    EXPECT_EQ(seen->sizes[0], onDisk->size()) << "a clip loaded while silent reads its bytes again for a device";
    EXPECT_EQ(music->Bytes(), *onDisk);

    // With a device in place from the start, a clip keeps what it read.
    auto click = Clip("Audio/ui_btn_click");
    ASSERT_TRUE(click);
    EXPECT_TRUE(click->HoldsBytes());
}

TEST_F(AudioSourceTest, MasterVolumeAndMuteApplyToEveryVoiceAndPersist) {
    auto hit = Clip("Audio/battle_hit_normal");
    ASSERT_TRUE(hit);
    AudioSource* source = Sources(1)[0];
    source->SetClip(hit);
    source->SetLoop(true);
    source->SetVolume(0.5f);
    source->Play();
    // The silent mixer numbers voices from 1 and this test starts just one, so 1 is the source's
    // voice throughout.
    EXPECT_FLOAT_EQ(Silent().EffectiveGain(1), 0.5f);

    Audio().SetMasterVolume(0.4f);
    // The source's 0.5 times the master's 0.4 gives 0.2.
    EXPECT_FLOAT_EQ(Silent().EffectiveGain(1), 0.2f);
    Audio().SetMuted(true);
    EXPECT_FLOAT_EQ(Silent().EffectiveGain(1), 0.0f);
    EXPECT_TRUE(source->IsPlaying()) << "muting silences, it does not stop";
    // Source and master volumes are clamped to 0..1: 3 becomes 1 here, and -2 becomes 0 below.
    source->SetVolume(3);
    EXPECT_FLOAT_EQ(source->GetVolume(), 1);
    Audio().SetMasterVolume(-2);
    EXPECT_FLOAT_EQ(Audio().MasterVolume(), 0);
    Audio().SetMasterVolume(0.7f);

    world.Restart();
    AudioSystem& again = AudioSystem::For(W());
    EXPECT_FLOAT_EQ(again.MasterVolume(), 0.7f);
    EXPECT_TRUE(again.Muted());
    again.SetMuted(false);
    // The second restart shows that switching mute off is stored too, not just switching it on.
    world.Restart();
    EXPECT_FALSE(AudioSystem::For(W()).Muted());
}

TEST_F(AudioSourceTest, TemplatesSetUpSources) {
    const Json node = Json::parse(R"({"name": "stage", "children": [
        {"name": "bgm", "components": [{"type": "AudioSource", "clip": "Audio/stage_bgm", "loop": true,
                                        "volume": 0.6, "playOnAwake": true}]},
        {"name": "fx", "components": [{"type": "AudioSource", "clip": "Audio/no_such_clip"}]}]})");
    GameObject* stage = TemplateLoader::InstantiateNode(node, nullptr, "test");
    ASSERT_NE(stage, nullptr);
    auto* bgm = stage->Find("bgm")->GetComponent<AudioSource>();
    ASSERT_TRUE(bgm->GetClip());
    EXPECT_EQ(bgm->GetClip()->Name(), "stage_bgm");
    EXPECT_TRUE(bgm->GetLoop());
    EXPECT_FLOAT_EQ(bgm->GetVolume(), 0.6f);
    // No step has run since the template was built, so playOnAwake starts the sound during
    // instantiation.
    EXPECT_TRUE(bgm->IsPlaying());
    // A clip that cannot be found costs the source its sound but not the template: the object and
    // component exist, the clip is null and the log names the path.
    EXPECT_EQ(stage->Find("fx")->GetComponent<AudioSource>()->GetClip(), nullptr);
    EXPECT_TRUE(world.Log().ContainsSubstring("Audio clip Audio/no_such_clip not found"));
}

// Content of our own: a broken WAV, a cut-short WAV, and a minimal Ogg Vorbis header pair.
class AudioClipFilesTest : public ::testing::Test {
protected:
    Testing::TempDir assets;
    void Write(const std::string& name, const std::string& bytes) {
        std::filesystem::create_directories(assets.File("Audio"));
        // The stream is a temporary, closed at the end of this statement, so the file is complete
        // when Write returns.
        std::ofstream(assets.File("Audio/" + name), std::ios::binary) << bytes;
    }
    // Both formats store numbers with the lowest byte first: 22050 is 0x5622 and becomes 22 56 00
    // 00.
    static std::string U32(uint32_t v) { return {char(v), char(v >> 8), char(v >> 16), char(v >> 24)}; }
    static std::string U16(uint16_t v) { return {char(v), char(v >> 8)}; }
    // The size the header claims and the number of sample bytes written are separate, so a
    // cut-short file can be made. The 36 counts what follows the RIFF size field up to the
    // samples: 4 for WAVE, 24 for the fmt chunk and 8 for the data header. The whole header is
    // thus 44 bytes, and the samples are 16-bit zeros.
    static std::string Wav(uint32_t rate, uint16_t channels, uint32_t claimedData, uint32_t realData) {
        return "RIFF" + U32(36 + claimedData) + "WAVEfmt " + U32(16) + U16(1) + U16(channels) + U32(rate) +
               U32(rate * channels * 2) + U16(static_cast<uint16_t>(channels * 2)) + U16(16) + "data" +
               U32(claimedData) + std::string(realData, '\0');
    }
    // Builds a page with a single segment, whose length is one byte, so a packet must stay under
    // 255 bytes. Sequence number and checksum are left at 0 and each page carries the
    // start-of-stream flag, which suits only a reader that does not check them.
    static std::string OggPage(uint64_t granule, const std::string& packet) {
        std::string page = "OggS";
        page += std::string(1, '\0') + std::string(1, '\2');
        page += U32(static_cast<uint32_t>(granule)) + U32(static_cast<uint32_t>(granule >> 32));
        page += U32(1) + U32(0) + U32(0);
        page += std::string(1, '\1') + std::string(1, static_cast<char>(packet.size())) + packet;
        return page;
    }
};

TEST_F(AudioClipFilesTest, LengthsFromWavAndOggHeadersAndClearErrors) {
    Write("a_tone.wav", Wav(22050, 2, 22050 * 4, 22050 * 4));  // one second of stereo
    Write("b_cut.wav", Wav(44100, 1, 88200 * 2, 88200));       // claims 2 s, holds 1 s
    // A Vorbis identification header, with one channel at 48000 Hz. The remaining fields are zero
    // because the length and frequency do not depend on them.
    const std::string id = std::string("\1vorbis") + U32(0) + std::string(1, '\1') + U32(48000) + U32(0) + U32(0) +
                           U32(0) + std::string(2, '\0');
    // The length is the last page's granule position over the rate: 72000 / 48000 = 1.5 s.
    Write("c_music.ogg", OggPage(0, id) + OggPage(0, std::string(20, 'x')) + OggPage(72000, std::string(30, 'y')));
    // The RIFF and WAVE tags are right but no chunk can be read after them, so this must be
    // refused with a message.
    Write("d_broken.wav", "RIFF0000WAVEjunk");
    Write("notes.txt", "not audio");

    Testing::HeadlessWorldOptions options;
    options.assetsRoot = assets.Path();
    Testing::HeadlessWorld headless(options);
    AudioSystem& audio = AudioSystem::For(headless.World());

    auto clips = audio.LoadFolder("Audio");
    // Five files give three clips: the broken WAV is logged and left out, and the text file is not
    // taken for audio. The indices below rely on the clips coming in name order.
    ASSERT_EQ(clips.size(), 3u);
    EXPECT_EQ(clips[0]->Name(), "a_tone");
    EXPECT_DOUBLE_EQ(clips[0]->Length(), 1.0);
    EXPECT_EQ(clips[0]->Channels(), 2);
    // The file holds 88200 bytes at 44100 samples of 2 bytes a second, which is 1 s, whatever the
    // header claims.
    EXPECT_DOUBLE_EQ(clips[1]->Length(), 1.0) << "a cut-short file is as long as the samples it holds";
    EXPECT_EQ(clips[2]->Name(), "c_music");
    EXPECT_DOUBLE_EQ(clips[2]->Length(), 1.5);
    EXPECT_EQ(clips[2]->Frequency(), 48000);
    EXPECT_TRUE(headless.Log().ContainsSubstring("Audio clip Audio/d_broken.wav: "));
    EXPECT_EQ(audio.LoadClip("Audio/a_tone"), clips[0]) << "clips are loaded once";
}

TEST_F(AudioClipFilesTest, TheStartOfAWavGivesWhatTheWholeFileGivesOrNothing) {
    // A chunk of metadata before the samples, long enough to push the data header past a short start.
    const std::string plain = Wav(22050, 2, 22050 * 4, 22050 * 4);
    const std::string cut = Wav(44100, 1, 88200 * 2, 88200);
    std::string tagged = plain;
    // Byte 36 is where the data header begins: 12 bytes of RIFF header and 24 of fmt chunk come
    // before it. The insert moves it to 36 + 8 + 5000 = 5044, past a start of 4096 bytes.
    tagged.insert(36, "LIST" + U32(5000) + std::string(5000, 't'));
    std::string odd = plain;  // an odd-sized chunk is padded to an even size
    // The chunk claims 3 bytes but takes 4. A reader that skips just 3 lands one byte early and
    // misses the data header at byte 48.
    odd.insert(36, "junk" + U32(3) + std::string(4, 'j'));
    const std::string ogg = "OggS" + std::string(80, '\0');
    struct Case {
        const char* name;
        // The cases hold references, so the strings above must outlive the table and are not
        // copied.
        const std::string& file;
    } cases[] = {{"plain", plain}, {"cut short", cut}, {"tagged", tagged}, {"odd chunk", odd}, {"ogg", ogg}};
    for (const Case& c : cases) {
        std::string error;
        const auto whole = AudioClip::FromBytes("Audio/x", c.file, error);
        // The lengths fall around the header's edges: 12 ends after the RIFF tag, 40 lies between
        // the data chunk's name and its size, and 44 is exactly the plain header. 60 also takes in
        // the header moved by the odd chunk.
        for (size_t n : {size_t{12}, size_t{40}, size_t{44}, size_t{60}, size_t{4096}, c.file.size()}) {
            const std::string start = c.file.substr(0, std::min(n, c.file.size()));
            // The full size is passed along because a start alone cannot show a cut-short file.
            // For that case 88244 - 44 leaves 88200 bytes of samples, although the header claims
            // 176400.
            const auto fromStart = AudioClip::FromStart("Audio/x", start, c.file.size());
            if (!fromStart) continue;  // the caller reads the whole file then
            SCOPED_TRACE(std::string(c.name) + ", " + std::to_string(n) + " bytes");
            ASSERT_TRUE(whole) << "a start settled what the whole file does not";
            EXPECT_EQ(fromStart->Length(), whole->Length());
            EXPECT_EQ(fromStart->Frequency(), whole->Frequency());
            EXPECT_EQ(fromStart->Channels(), whole->Channels());
            EXPECT_FALSE(fromStart->HoldsBytes());
        }
    }
    // The loop skips starts that settle nothing, so it would also pass if FromStart never gave a
    // clip. These checks pin down when it must and when it must not.
    EXPECT_TRUE(AudioClip::FromStart("Audio/x", plain.substr(0, 4096), plain.size())) << "the usual header fits";
    EXPECT_FALSE(AudioClip::FromStart("Audio/x", tagged.substr(0, 4096), tagged.size())) << "data header not in it";
    EXPECT_FALSE(AudioClip::FromStart("Audio/x", ogg, ogg.size())) << "an Ogg length is in its last page";
}

TEST_F(AudioClipFilesTest, ASilentLoadReadsTheSamplesOnlyWhenAMixerAsksForThem) {
    const std::string tone = Wav(22050, 2, 22050 * 4, 22050 * 4);
    // 16000 bytes at 8000 samples of 2 bytes a second make 1 s. The tag again puts the data header
    // at byte 5044, so this is the file whose short start does not give the length.
    std::string tagged = Wav(8000, 1, 16000, 16000);
    tagged.insert(36, "LIST" + U32(5000) + std::string(5000, 't'));
    Write("tone.wav", tone);
    Write("tagged.wav", tagged);
    Testing::HeadlessWorldOptions options;
    options.assetsRoot = assets.Path();
    Testing::HeadlessWorld headless(options);
    AudioSystem& audio = AudioSystem::For(headless.World());
    ASSERT_TRUE(audio.Mixer().IsSilent());
    for (const auto& [path, bytes, seconds] : {std::tuple{"Audio/tone", tone, 1.0}, std::tuple{"Audio/tagged", tagged, 1.0}}) {
        auto clip = audio.LoadClip(path);
        ASSERT_TRUE(clip) << path;
        EXPECT_DOUBLE_EQ(clip->Length(), seconds) << path;
        // This has to be checked before Bytes() is called, since that call is what brings the file
        // in.
        EXPECT_FALSE(clip->HoldsBytes()) << path;
        EXPECT_EQ(clip->Bytes(), bytes) << path << ": the whole file comes back";
    }
}

TEST(AudioOutputTest, NoSoundDeviceMeansSilentPlayWithAWarning) {
    // SDL reads the driver name when audio starts; a driver that does not exist stands for a machine without sound.
    const char* previous = std::getenv("SDL_AUDIODRIVER");
    // The text is copied because setenv may invalidate the pointer getenv gave. After this,
    // previous only tells whether the variable was set at all.
    const std::string saved = previous ? previous : "";
    setenv("SDL_AUDIODRIVER", "no-such-driver", 1);
    {
        // Each world lives in its own block, so the first one and its audio are gone before the
        // next driver name is tried.
        Testing::HeadlessWorld headless;
        AudioSystem& audio = AudioSystem::For(headless.World());
        EXPECT_FALSE(audio.UseOutput(AudioOutput::Device));
        // A failed switch still leaves a working mixer in place, so sources go on playing by the
        // clock.
        EXPECT_TRUE(audio.Mixer().IsSilent());
        EXPECT_TRUE(headless.Log().ContainsSubstring("No sound device"));
        auto* source = headless.World().CreateGameObject("s")->AddComponent<AudioSource>();
        source->SetClip(audio.LoadClip("Audio/ui_btn_click"));
        source->Play();
        EXPECT_TRUE(source->IsPlaying());
    }
    // The dummy driver opens without hardware, so the real mixer can decode and play our generated clips.
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    {
        Testing::HeadlessWorld headless;
        AudioSystem& audio = AudioSystem::For(headless.World());
        // Loaded before the switch, so the clip holds no bytes when the device is asked to play it
        // further down.
        auto loadedWhileSilent = audio.LoadClip("Audio/ui_btn_click");
        ASSERT_TRUE(audio.UseOutput(AudioOutput::Device)) << "SDL's dummy driver is missing";
        EXPECT_FALSE(audio.Mixer().IsSilent());
        auto* source = headless.World().CreateGameObject("s")->AddComponent<AudioSource>();
        source->SetClip(audio.LoadClip("Audio/stage_bgm"));
        source->SetLoop(true);
        source->Play();
        EXPECT_TRUE(source->IsPlaying());
        source->Stop();
        EXPECT_FALSE(source->IsPlaying());
        source->SetClip(loadedWhileSilent);
        source->SetLoop(false);
        source->Play();
        EXPECT_TRUE(source->IsPlaying()) << "a clip loaded before the device opened still plays on it";
        EXPECT_FALSE(headless.Log().ContainsSubstring("Cannot decode"));
    }
    // Unset and empty are different states for the environment, so a variable that was not there
    // is removed again, not set to an empty string.
    if (previous) setenv("SDL_AUDIODRIVER", saved.c_str(), 1);
    else unsetenv("SDL_AUDIODRIVER");
}

}  // namespace
