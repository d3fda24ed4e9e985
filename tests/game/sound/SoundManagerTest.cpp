// The sound centre: channels built from its template, the free-source rule, the music restart, the aim source,
// battle name normalisation, and sounds that are skipped without a word.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/audio/AudioSource.h"
#include "engine/core/World.h"
#include "game/sound/AvatarSoundPlayer.h"
#include "game/sound/BattleSoundPlayer.h"
#include "game/sound/SoundContainer.h"
#include "game/sound/SoundManager.h"
#include "tests/game/sound/SoundTestWorld.h"

namespace {

using Engine::AudioSource;
using Engine::GameObject;
using Korvane::SoundContainer;
using Korvane::SoundManager;
using Strings = std::vector<std::string>;

// A small centre: five UI sources, a music source and one more on the stage, an aim source and two more on
// the avatar, two battle sources.
const char* const smallCentre = R"({
  "name": "Sound", "components": [{"type": "SoundManager"}],
  "children": [
    {"name": "ui", "components": [{"type": "SoundContainer"}], "children": [
      {"name": "u0", "components": [{"type": "AudioSource"}]}, {"name": "u1", "components": [{"type": "AudioSource"}]},
      {"name": "u2", "components": [{"type": "AudioSource"}]}, {"name": "u3", "components": [{"type": "AudioSource"}]},
      {"name": "u4", "components": [{"type": "AudioSource"}]}]},
    {"name": "stage", "components": [{"type": "SoundContainer"}], "children": [
      {"name": "music_bgm", "components": [{"type": "AudioSource", "loop": true}]},
      {"name": "s0", "components": [{"type": "AudioSource"}]}]},
    {"name": "avatar", "components": [{"type": "SoundContainer"}], "children": [
      {"name": "a0", "components": [{"type": "AudioSource"}]},
      {"name": "aim", "components": [{"type": "AudioSource"}]},
      {"name": "a1", "components": [{"type": "AudioSource"}]}]},
    {"name": "battle", "components": [{"type": "SoundContainer"}], "children": [
      {"name": "b0", "components": [{"type": "AudioSource"}]}, {"name": "b1", "components": [{"type": "AudioSource"}]}]}
  ]})";

// Fixture for driving a sound centre and reading the result back. SoundTest::SetUp puts a
// RecordingMixer into the world, so a test builds a centre, calls its Play methods and then
// compares mixer->played (what started, in order), mixer->cutShort (what was stopped while
// sounding) and the clips held by single sources. Source() looks below `centre`, so SmallCentre()
// or Build() has to fill that field first.
class SoundManagerTest : public SoundTesting::SoundTest {
protected:
    // Keeps the root object in `centre` as a side effect and returns its component, or null when
    // the template could not be built. Tests assert on the result before calling Source(), which
    // uses `centre` unchecked.
    SoundManager* SmallCentre() {
        centre = Build(smallCentre);
        return centre ? centre->GetComponent<SoundManager>() : nullptr;
    }
    // The path is relative to the centre's root, such as "ui/u0". A missing node and a node
    // without an AudioSource both give null.
    AudioSource* Source(const std::string& path) const {
        GameObject* go = centre->Find(path);
        return go ? go->GetComponent<AudioSource>() : nullptr;
    }
    // A null source and a source with no clip both read as "", so a comparison with a clip name
    // fails as a normal expectation instead of crashing.
    static std::string ClipOf(const AudioSource* source) {
        return source && source->GetClip() ? source->GetClip()->Name() : "";
    }
    GameObject* centre = nullptr;
};

// Uses the real template through Instance() rather than smallCentre. `centre` stays null here, so
// sources are reached through the component's own GameObject and not through Source().
TEST_F(SoundManagerTest, MadeByItsAccessorItBuildsTheFourChannelsFromTheTemplateAndPlaysOnEach) {
    SoundManager* sound = SoundManager::Instance();
    ASSERT_NE(sound, nullptr);
    EXPECT_EQ(Korvane::ComponentProvider::SoundCenter(), sound) << "the sound centre behind the locator";
    GameObject* go = sound->GetGameObject();
    for (const char* channel : {"battle", "ui", "stage", "avatar"}) {
        GameObject* child = go->Find(channel);
        ASSERT_NE(child, nullptr) << channel;
        ASSERT_NE(child->GetComponent<SoundContainer>(), nullptr) << channel;
        // The argument true also counts sources on inactive objects.
        EXPECT_GE(child->GetComponentsInChildren<AudioSource>(true).size(), 2u) << channel;
    }
    EXPECT_EQ(W().FindObjectsOfType<SoundManager>(true).size(), 1u) << "no second centre from the template";
    AudioSource* music = go->Find("stage")->GetComponent<SoundContainer>()->Get("bgm");
    ASSERT_NE(music, nullptr);
    EXPECT_TRUE(music->GetLoop());
    EXPECT_NE(go->Find("avatar")->GetComponent<SoundContainer>()->Get("aim"), nullptr);
    EXPECT_GT(sound->ClipCount(), 20u);

    // The sound names carry no channel prefix; the centre adds it, so "btn_click" on the UI
    // channel becomes the clip "ui_btn_click". The music is requested last because the loop check
    // below reads the mixer's last record.
    sound->PlayUISound("btn_click");
    sound->PlayBattleSound("hit_crt");
    sound->PlayStageSound("clear");
    sound->PlayAvatarSound("run");
    sound->PlayStageSound("bgm");
    EXPECT_EQ(mixer->Clips(), (Strings{"ui_btn_click", "battle_hit_crt", "stage_clear", "avatar_run", "stage_bgm"}));
    EXPECT_TRUE(music->IsPlaying());
    EXPECT_TRUE(mixer->played.back().loop) << "the music loops";
}

// The template is placed before the first Instance() call, so the accessor has to find this centre
// instead of making another. Four containers in total shows that the existing channels were kept;
// building them again would give eight.
TEST_F(SoundManagerTest, TheWholeTemplatePlacedInASceneIsUsedAsItIs) {
    GameObject* placed = Engine::TemplateLoader::Instantiate(SoundManager::TemplatePath);
    ASSERT_NE(placed, nullptr);
    SoundManager* sound = placed->GetComponent<SoundManager>();
    ASSERT_EQ(SoundManager::Instance(), sound);
    EXPECT_EQ(placed->GetComponentsInChildren<SoundContainer>(true).size(), 4u) << "channels not built twice";
    sound->PlayAvatarSound("aim");
    EXPECT_EQ(mixer->Clips(), (Strings{"avatar_aim"}));
}

TEST_F(SoundManagerTest, SixUISoundsOnFiveSourcesTheSixthIsNotHeard) {
    SoundManager* sound = SmallCentre();
    ASSERT_NE(sound, nullptr);
    // No time passes inside the loop, so the first five requests fill u0 to u4 and the sixth finds
    // every source busy. The mixer then holds five records, not six.
    for (int i = 0; i < 6; ++i) sound->PlayUISound("btn_click");
    EXPECT_EQ(mixer->played.size(), 5u);
    for (const char* name : {"u0", "u1", "u2", "u3", "u4"}) EXPECT_TRUE(Source("ui/" + std::string(name))->IsPlaying());
    EXPECT_TRUE(mixer->cutShort.empty()) << "a busy source is never taken over";

    world.Advance(0.1);  // the 40 ms click has ended on every source
    sound->PlayUISound("close");
    EXPECT_EQ(mixer->played.size(), 6u);
    // All five sources are free again by now, so landing on u0 shows that the search starts from
    // the first child rather than after the source used last.
    EXPECT_EQ(ClipOf(Source("ui/u0")), "ui_close") << "the first free source in order";
}

// The music has a source reserved for it: other stage sounds pass over it, and a new music request
// stops and restarts that same source.
TEST_F(SoundManagerTest, BgmRequestedTwiceRestartsTheMusicOnItsOwnSource) {
    SoundManager* sound = SmallCentre();
    ASSERT_NE(sound, nullptr);
    AudioSource* music = Source("stage/music_bgm");
    AudioSource* other = Source("stage/s0");

    // Both stage sources are free and music_bgm is the first child, so a plain search for a free
    // source would have picked it. The sound goes to s0 instead.
    sound->PlayStageSound("fail");
    EXPECT_EQ(ClipOf(other), "stage_fail") << "the music source is not handed out for other sounds";
    EXPECT_FALSE(music->IsPlaying());
    // Lets the fail sound end, so s0 is free during both music requests. A second copy of the
    // music would have room to start there, and `other` would be playing with two voices counted
    // instead of one.
    world.Advance(2.0);

    sound->PlayStageSound("bgm");
    world.Advance(1.0);
    sound->PlayStageSound("bgm");
    ASSERT_EQ(mixer->played.size(), 3u) << "one start per request, never a second copy on a free source";
    EXPECT_EQ(mixer->played[1].clip, "stage_bgm");
    EXPECT_EQ(mixer->played[2].clip, "stage_bgm");
    EXPECT_TRUE(mixer->played[2].loop);
    // Record 0 is the fail sound, so records 1 and 2 are the two music starts. The fail sound had
    // ended by itself and is not listed; the looping first start was still sounding after one
    // second and is.
    EXPECT_EQ(mixer->cutShort, (std::vector<Engine::VoiceId>{mixer->played[1].voice})) << "the first start stopped";
    EXPECT_TRUE(music->IsPlaying());
    EXPECT_FALSE(other->IsPlaying());
    EXPECT_EQ(mixer->PlayingCount(), 1u);

    sound->PlayStageSound("clear");
    EXPECT_EQ(ClipOf(other), "stage_clear");
    EXPECT_TRUE(music->IsPlaying()) << "the stage result plays over the music";
}

// The aim source is reserved for the aim sound, and an attack silences it before playing elsewhere
// on the avatar channel.
TEST_F(SoundManagerTest, AttackStopsTheAimSoundThenPlaysOnAFreeSource) {
    SoundManager* sound = SmallCentre();
    ASSERT_NE(sound, nullptr);
    AudioSource* aim = Source("avatar/aim");

    // The first run takes a0 and the second must skip the free aim source, which lies between
    // them, to reach a1.
    sound->PlayAvatarSound("run");
    sound->PlayAvatarSound("run");
    EXPECT_EQ(ClipOf(Source("avatar/a1")), "avatar_run") << "general sounds pass over the free aim source";
    EXPECT_EQ(ClipOf(aim), "");
    world.Advance(0.6);  // both runs have ended

    sound->PlayAvatarSound("aim");
    EXPECT_EQ(ClipOf(aim), "avatar_aim");
    EXPECT_TRUE(aim->IsPlaying());
    sound->PlayAvatarSound("attack");
    EXPECT_FALSE(aim->IsPlaying());
    // Asserted rather than expected because the next line indexes the first element.
    ASSERT_EQ(mixer->cutShort.size(), 1u);
    // Records 0 and 1 are the runs, 2 is the aim sound and 3 the attack, so this compares against
    // the aim sound's voice.
    EXPECT_EQ(mixer->cutShort[0], mixer->played[2].voice) << "only the aim sound was cut short";
    EXPECT_EQ(mixer->Clips(), (Strings{"avatar_run", "avatar_run", "avatar_aim", "avatar_attack"}));
    // The attack uses a0, not the aim source it has just stopped, although that one is free as
    // well.
    EXPECT_EQ(ClipOf(Source("avatar/a0")), "avatar_attack");

    world.Advance(1.0);
    sound->PlayAvatarSound("attack");  // no aim playing: nothing to stop
    EXPECT_EQ(mixer->cutShort.size(), 1u);
    EXPECT_EQ(mixer->Clips().back(), "avatar_attack");
}

// One row of the normalisation table: the name as a config gives it and the name expected back.
struct NameCase {
    const char* configured;
    const char* normalized;
};

// Parts are separated by underscores and empty parts count. "_hit" has two parts, an empty one and
// "hit", so it stays whole; "a__b" has three, "a", an empty one and "b", so the last two join to
// "_b".
TEST(BattleSoundNames, TwoPartsOrNoneStayThreeOrMoreBecomeTheSecondAndThird) {
    const NameCase cases[] = {
        {"hit_crt", "hit_crt"},       {"heal", "heal"},         {"slime_hit_normal", "hit_normal"},
        {"a_b_c_d", "b_c"},           {"atk_goo", "atk_goo"},   {"x_hit_stone_extra_more", "hit_stone"},
        {"_hit", "_hit"},             {"a__b", "_b"},           {"", ""},
    };
    for (const NameCase& c : cases)
        EXPECT_EQ(Korvane::BattleSoundPlayer::NormalizeName(c.configured), c.normalized) << c.configured;
}

// Normalising has to come before the channel prefix. "slime_hit_normal" becomes "hit_normal" and
// then "battle_hit_normal"; with the prefix first, the second and third parts would be
// "slime_hit".
TEST_F(SoundManagerTest, BattleNamesArePlayedUnderTheirNormalisedClip) {
    SoundManager* sound = SmallCentre();
    ASSERT_NE(sound, nullptr);
    sound->PlayBattleSound("slime_hit_normal");
    sound->PlayBattleSound("hit_shi");
    EXPECT_EQ(mixer->Clips(), (Strings{"battle_hit_normal", "battle_hit_shi"}));
}

// Uses its own centre with a gap in every channel: an inactive UI source, no avatar channel, a
// battle channel without sources and a stage without a music source. Of the seven requests two
// reach the mixer.
TEST_F(SoundManagerTest, MissingClipsChannelsAndSourcesAreSkippedSilently) {
    centre = Build(R"({"name": "Sound", "components": [{"type": "SoundManager"}], "children": [
        {"name": "ui", "components": [{"type": "SoundContainer"}], "children": [
          {"name": "off", "active": false, "components": [{"type": "AudioSource"}]},
          {"name": "u0", "components": [{"type": "AudioSource"}]}]},
        {"name": "battle", "components": [{"type": "SoundContainer"}]},
        {"name": "stage", "components": [{"type": "SoundContainer"}], "children": [
          {"name": "s0", "components": [{"type": "AudioSource"}]}]}]})");
    SoundManager* sound = centre->GetComponent<SoundManager>();
    ASSERT_NE(sound, nullptr);
    // Drops whatever was logged while the centre was built, so the counts at the end cover the
    // play requests alone.
    world.Log().Clear();

    sound->PlayUISound("no_such_sound");
    sound->PlayAvatarSound("run");       // no avatar channel at all
    sound->PlayAvatarSound("attack");
    sound->PlayBattleSound("hit_crt");   // a channel without sources
    sound->PlayStageSound("bgm");        // no music source: an ordinary source plays it
    // GetClip takes the full clip name with its channel prefix, unlike the Play methods, and
    // answers null for an unknown one.
    EXPECT_EQ(sound->GetClip("ui_no_such_sound"), nullptr);
    sound->PlayUISound("btn_click");     // the inactive source is not free; the next one is
    sound->PlayUISound("btn_click");     // now every usable source is busy
    EXPECT_EQ(mixer->Clips(), (Strings{"stage_bgm", "ui_btn_click"}));
    EXPECT_EQ(ClipOf(centre->Find("ui/u0")->GetComponent<AudioSource>()), "ui_btn_click");
    EXPECT_EQ(world.Log().CountAtLevel(Engine::LogLevel::Warning), 0);
    EXPECT_EQ(world.Log().CountAtLevel(Engine::LogLevel::Error), 0);
}

}  // namespace

namespace {

// The JSON of the small centre names no bus, so the music source's bus is set by code and not by
// the template.
TEST_F(SoundManagerTest, TheMusicSourceIsOnTheMusicBusSoARunWithoutMusicStillPlaysEveryEffect) {
    SoundManager* sound = SmallCentre();
    ASSERT_NE(sound, nullptr);
    EXPECT_EQ(Source("stage/music_bgm")->GetBus(), Engine::AudioBus::Music);
    for (const char* other : {"stage/s0", "ui/u0", "avatar/aim", "battle/b0"})
        EXPECT_EQ(Source(other)->GetBus(), Engine::AudioBus::Effects) << other;

    // The bus is turned off before the first request. The music then never reaches the mixer and
    // is absent from its records, while the stage result still plays on s0 of the same channel.
    Engine::AudioSystem::For(W()).DisableBus(Engine::AudioBus::Music);
    sound->PlayStageSound("bgm");
    sound->PlayUISound("btn_click");
    sound->PlayStageSound("clear");
    sound->PlayBattleSound("hit_crt");
    EXPECT_EQ(mixer->Clips(), (Strings{"ui_btn_click", "stage_clear", "battle_hit_crt"}));
    EXPECT_FALSE(Source("stage/music_bgm")->IsPlaying());
}

}  // namespace
