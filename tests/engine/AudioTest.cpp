/*
 * Tests the audio layer without real sound, by stepping the engine at 30 frames a second and
 * reading back channel state, play records and the calls a recording backend received. Clips are
 * known by name and length, which is enough to decide when a channel ends or wraps. One fixture
 * runs on the game's own data; the second writes a small data folder to test sources built from
 * templates and faulty entries.
 */
#include "engine/Audio.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "engine/AudioSource.h"
#include "engine/Engine.h"
#include "engine/Resources.h"
#include "support/LogGuard.h"
#include "support/TempDir.h"
#include "support/TestEngine.h"

namespace {

using mergefort::testing::ExpectErrors;

using mergefort::testing::TempDir;
using mergefort::testing::TestEngine;

using engine::AudioChannel;
using engine::EngineConfig;
using engine::GameObject;
using engine::LogLevel;
using mergefort::testing::CountLines;

// Notes every call it gets as "<call> <channel id>".
class RecordingBackend : public engine::AudioBackend {
 public:
  // Writes into a list owned by the caller, which must outlive the backend; the engine can make
  // calls right up to its own destruction.
  explicit RecordingBackend(std::vector<std::string>* calls) : calls_(calls) {}
  void Play(const AudioChannel& c) override { Note("Play", c); }
  void Stop(const AudioChannel& c) override { Note("Stop", c); }
  void Update(const AudioChannel& c) override { Note("Update", c); }
  void Release(const AudioChannel& c) override { Note("Release", c); }

 private:
  void Note(const char* call, const AudioChannel& c) {
    calls_->push_back(std::string(call) + " " + std::to_string(c.id()));
  }
  std::vector<std::string>* calls_;
};

struct AudioFixture : ::testing::Test {
  // Declared before the engine so that it is destroyed after it: the backend inside the engine
  // holds a pointer to this list.
  std::vector<std::string> calls;
  std::unique_ptr<TestEngine> engine;
  explicit AudioFixture(std::string dataDir = MERGEFORT_SOURCE_DATA_DIR) {
    EngineConfig config;
    config.dataDir = std::move(dataDir);
    config.audio = std::make_unique<RecordingBackend>(&calls);
    engine = std::make_unique<TestEngine>(std::move(config));
  }
  engine::Audio& audio() { return engine->audio(); }
  // Returns a channel that Audio owns, already started. Setting loop to its present value makes no
  // backend call, so a plain effect shows up as a single "Play".
  AudioChannel* Playing(const char* sound, bool loop = false) {
    AudioChannel* c = audio().CreateChannel();
    c->SetClip(audio().LoadClip(sound));
    c->SetLoop(loop);
    c->Play();
    return c;
  }
  void Run(double seconds) {
    // Rounds to whole frames instead of cutting off, as a product such as 0.1 * 30 may land just
    // below 3 and lose a frame. Run(0.5) makes 15 steps; a zero or negative time makes none.
    for (int frames = static_cast<int>(std::lround(seconds * 30)); frames > 0; --frames)
      engine->Step(1 / 30.0f);
  }
};

TEST_F(AudioFixture, EverySoundOfTheGameHasAClipWithALength) {
  const char* sounds[] = {"BGM",          "click_Btn",       "buy_Item",        "delete_Item",
                          "double_Speed", "get_MergeItem",   "egg_Open",        "get_OpenItem",
                          "fort_shoot",   "fort_shoot2",     "brick_destroy",   "player_LevelUp",
                          "evolution",    "function_Unlock", "get_HighestItem", "get_Reward",
                          "Video_Open",   "spin_Start",      "spin_Rotation",   "spin_Finish",
                          "error_Tips",   "get_OfflineGold"};
  const float music = audio().LoadClip("BGM")->length;
  for (const char* sound : sounds) {
    SCOPED_TRACE(sound);
    auto clip = audio().LoadClip(sound);
    ASSERT_NE(clip, nullptr);
    EXPECT_EQ(clip->name, sound);
    EXPECT_GT(clip->length, 0);
    EXPECT_LE(clip->length, music);
  }
  // The name with its folder and the bare name must give the very same clip object, not just an
  // equal one.
  EXPECT_EQ(audio().LoadClip("Music/get_Reward"), audio().LoadClip("get_Reward"));
  EXPECT_EQ(audio().LoadClip("no_Such"), nullptr);
  EXPECT_EQ(audio().LoadClip("no_Such"), nullptr);
  // Asked for twice, warned about once: a missing clip is remembered so that a sound played often
  // cannot flood the log. It is a warning, so the error count stays at zero.
  EXPECT_EQ(CountLines(engine->log(), LogLevel::Warning, {"no clip \"no_Such\""}), 1);
  EXPECT_EQ(engine->log().ErrorCount(), 0);
}

TEST_F(AudioFixture, AChannelStopsByItselfAfterItsClipInGameTime) {
  const float length = audio().LoadClip("get_Reward")->length;
  for (const float timeScale : {1.0f, 0.5f, 2.0f}) {
    SCOPED_TRACE(timeScale);
    engine->time().timeScale = timeScale;
    AudioChannel* c = Playing("get_Reward");
    // Clips run in scaled game time, so real time is the clip time divided by the scale: at 0.5
    // the same stretch takes twice as many frames. This stops 0.1 short of the end, and the next
    // run goes 0.1 past it.
    Run((length - 0.1) / timeScale);
    EXPECT_TRUE(c->isPlaying());
    EXPECT_NEAR(c->time(), length - 0.1, 0.02);
    Run(0.2 / timeScale);
    EXPECT_FALSE(c->isPlaying());
    EXPECT_EQ(c->time(), 0);
    audio().DestroyChannel(c);
  }
  EXPECT_TRUE(audio().channels().empty());
}

TEST_F(AudioFixture, ALoopingChannelWrapsAroundAndMutingKeepsItsPlace) {
  AudioChannel* music = Playing("BGM", true);
  const float length = music->clip()->length;
  // One tick longer than the clip must carry the remainder over: length + 5 leaves the place at 5,
  // not at 0.
  audio().Tick(length + 5);
  EXPECT_TRUE(music->isPlaying());
  EXPECT_NEAR(music->time(), 5, 1e-3);
  calls.clear();
  music->SetVolume(0);
  // The clock keeps running at volume 0, so 5 becomes 6. The backend hears of two updates and
  // neither a stop nor a new play, which is why the play count is still 1.
  audio().Tick(1);
  music->SetVolume(1);
  EXPECT_NEAR(music->time(), 6, 1e-3);  // switched off and on, it resumed where it was
  EXPECT_EQ(calls, (std::vector<std::string>{"Update 1", "Update 1"}));
  EXPECT_EQ(audio().playCount(), 1);
}

TEST_F(AudioFixture, TenEffectsInOneFrameAllEndByTheLongest) {
  const char* sounds[] = {"click_Btn",  "buy_Item",   "egg_Open",      "fort_shoot", "error_Tips",
                          "get_Reward", "Video_Open", "spin_Rotation", "evolution",  "spin_Start"};
  float longest = 0;
  for (const char* sound : sounds) {
    longest = std::max(longest, Playing(sound)->clip()->length);
  }
  Run(longest - 0.1);
  // Ids start at 1 and follow the order of the list, so 9 is "evolution", its ninth name.
  // Reordering the list means changing this number.
  EXPECT_TRUE(audio().FindChannel(9)->isPlaying());  // "evolution"
  Run(0.2);
  // Channels that have ended stay in the list until they are destroyed, so this loop really visits
  // the ten effects.
  for (auto& c : audio().channels())
    EXPECT_FALSE(c->isPlaying()) << c->clip()->name;
  EXPECT_EQ(audio().played().size(), 10u);
}

TEST_F(AudioFixture, RecordsEverySoundStartedAndTellsTheBackend) {
  // Moves the clock on first, so that the recorded start times of 1.0 and 1.5 are told apart from
  // a default of zero.
  Run(1);
  AudioChannel* music = audio().CreateChannel();
  music->SetClip(audio().LoadClip("BGM"));
  music->SetLoop(true);
  music->SetVolume(0.25f);
  music->Play();
  Run(0.5);
  AudioChannel* click = Playing("click_Btn");
  click->Play();  // again, from the start
  ASSERT_EQ(audio().played().size(), 3u);
  const engine::SoundRecord& first = audio().played()[0];
  EXPECT_EQ(first.name, "BGM");
  EXPECT_NEAR(first.time, 1.0, 1e-6);
  EXPECT_EQ(first.channel, music->id());
  EXPECT_TRUE(first.loop);
  EXPECT_EQ(first.volume, 0.25f);
  EXPECT_EQ(audio().played()[1].name, "click_Btn");
  EXPECT_NEAR(audio().played()[1].time, 1.5, 1e-6);
  EXPECT_FALSE(audio().played()[1].loop);
  Run(1);
  audio().DestroyChannel(music);
  // The two updates come from setting loop and volume before the start. Playing again sends a
  // second "Play 2" with no stop between. "Stop 2" is the click ending by itself, and destroying a
  // running channel sends a stop before the release.
  EXPECT_EQ(calls, (std::vector<std::string>{"Update 1", "Update 1", "Play 1", "Play 2", "Play 2",
                                             "Stop 2", "Stop 1", "Release 1"}));
  for (int i = 0; i < static_cast<int>(engine::Audio::kMaxRecords) + 10; ++i)
    click->Play();
  EXPECT_EQ(audio().played().size(), engine::Audio::kMaxRecords);
  // The count is not capped as the records are: 3 earlier starts plus kMaxRecords + 10 here make
  // kMaxRecords + 13.
  EXPECT_EQ(audio().playCount(), static_cast<int64_t>(engine::Audio::kMaxRecords) + 13);
}

TEST_F(AudioFixture, ThePlayRecordsKeepTheLatestOldestFirst) {
  Run(1);
  AudioChannel* music = Playing("BGM", true);
  AudioChannel* click = audio().CreateChannel();
  click->SetClip(audio().LoadClip("click_Btn"));
  const int clicks = static_cast<int>(engine::Audio::kMaxRecords) + 2;
  for (int i = 0; i < clicks; ++i)
    click->Play();
  music->Play();
  // The oldest three (the first BGM and two clicks) are gone; the last is the second BGM.
  const engine::Audio::SoundRecords& played = audio().played();
  ASSERT_EQ(played.size(), engine::Audio::kMaxRecords);
  EXPECT_EQ(played[0].name, "click_Btn");
  EXPECT_EQ(played.back().name, "BGM");
  EXPECT_EQ(played.back().channel, music->id());
  int clickRecords = 0;
  for (const engine::SoundRecord& r : played)
    clickRecords += r.name == "click_Btn";
  // With the two BGM starts there were kMaxRecords + 4 in all, so four fell out: the first BGM and
  // three clicks. Of the kMaxRecords + 2 clicks that leaves kMaxRecords - 1, and the last BGM
  // fills the remaining place.
  EXPECT_EQ(clickRecords, static_cast<int>(engine::Audio::kMaxRecords) - 1);
}

// Whatever storage the new channel uses, none of the old clip, loop, mute, volume or place may
// show through. Ids are not handed out again, so an id kept from the old channel finds nothing
// instead of a stranger's sound.
TEST_F(AudioFixture, ADestroyedChannelComesBackNewWithAFreshId) {
  AudioChannel* old = Playing("BGM", true);
  old->SetVolume(0.25f);
  old->SetMute(true);
  const int oldId = old->id();
  audio().DestroyChannel(old);
  calls.clear();

  AudioChannel* made = audio().CreateChannel();
  EXPECT_GT(made->id(), oldId);
  EXPECT_EQ(audio().FindChannel(oldId), nullptr);
  EXPECT_EQ(audio().FindChannel(made->id()), made);
  EXPECT_EQ(made->clip(), nullptr);
  EXPECT_FALSE(made->isPlaying());
  EXPECT_FALSE(made->loop());
  EXPECT_FALSE(made->mute());
  EXPECT_EQ(made->volume(), 1);
  EXPECT_EQ(made->time(), 0);
  EXPECT_TRUE(calls.empty()) << "a new channel tells the backend nothing until it plays";
  made->SetClip(audio().LoadClip("click_Btn"));
  made->Play();
  EXPECT_EQ(calls, (std::vector<std::string>{"Play " + std::to_string(made->id())}));
}

TEST_F(AudioFixture, AChannelGuardsItsState) {
  AudioChannel* c = audio().CreateChannel();
  c->Play();  // no clip: nothing happens
  EXPECT_FALSE(c->isPlaying());
  EXPECT_TRUE(audio().played().empty());
  // NAN is in the list because comparisons with it are false, so a clamp made of plain comparisons
  // can let it pass. The two range checks below would fail on it for the same reason.
  for (const float v : {-1.0f, 2.0f, NAN}) {
    c->SetVolume(v);
    EXPECT_GE(c->volume(), 0);
    EXPECT_LE(c->volume(), 1);
  }
  c->SetClip(audio().LoadClip("BGM"));
  c->Play();
  c->SetClip(audio().LoadClip("click_Btn"));  // another clip stops the old one
  EXPECT_FALSE(c->isPlaying());
  audio().DestroyChannel(c);
  // The pointer is stale here, so Audio has to find out that it no longer knows the channel before
  // using it.
  audio().DestroyChannel(c);  // already gone: ignored
  audio().DestroyChannel(nullptr);
  EXPECT_EQ(audio().FindChannel(1), nullptr);
}

// The folder must exist before the engine that reads it.
struct WithDataFolder {
  TempDir data;
};

// Bases are built in the order listed, so the folder is there when its path is handed to the
// engine, and it is removed after the engine has gone. The files are written once the engine is
// already up, which works because they are read on first use; reading them at engine start would
// break these tests.
struct AudioSourceFixture : WithDataFolder, AudioFixture {
  AudioSourceFixture() : AudioFixture(data.path()) {
    data.Write("Music/sounds.json", R"({"BGM": 10, "ping": 0.5, "bad": -1, "worse": "long"})");
    data.Write("Prefab/Music.json", R"({"name": "Music", "components": [
        {"type": "AudioSource", "clip": "BGM", "loop": true, "volume": 0.5, "playOnAwake": true},
        {"type": "AudioSource", "clip": "ping"}]})");
    data.Write("Prefab/Loud.json",
               R"({"name": "Loud", "components": [{"type": "AudioSource", "volume": 2}]})");
  }
};

// A negative length and a text are each reported once under their own key, and one bad entry does
// not spoil the rest of the table: "ping" still loads.
TEST_F(AudioSourceFixture, ClipTableEntriesThatAreNotLengthsAreErrors) {
  ExpectErrors expected(*engine, "Music/sounds.json");
  EXPECT_NE(audio().LoadClip("ping"), nullptr);
  EXPECT_EQ(audio().LoadClip("bad"), nullptr);
  EXPECT_EQ(audio().LoadClip("worse"), nullptr);
  EXPECT_EQ(CountLines(engine->log(), LogLevel::Error, {"Music/sounds.json: \"bad\": expected"}),
            1);
  EXPECT_EQ(CountLines(engine->log(), LogLevel::Error, {"Music/sounds.json: \"worse\": expected"}),
            1);
}

TEST_F(AudioSourceFixture, ASourceFromATemplatePlaysOnAwakeAndGoesWithItsObject) {
  ExpectErrors expected(*engine, "sounds.json");  // the fixture's two bad clip lengths
  GameObject* music = engine->resources().Instantiate("Prefab/Music");
  ASSERT_NE(music, nullptr);
  auto sources = music->GetComponentsInChildren<engine::AudioSource>();
  ASSERT_EQ(sources.size(), 2u);
  EXPECT_TRUE(sources[0]->isPlaying());
  EXPECT_FALSE(sources[1]->isPlaying());
  ASSERT_EQ(audio().played().size(), 1u);
  EXPECT_EQ(audio().played()[0].name, "BGM");
  EXPECT_TRUE(audio().played()[0].loop);
  EXPECT_EQ(audio().played()[0].volume, 0.5f);
  sources[1]->Play();
  // The "ping" clip lasts 0.5 seconds, so a second is enough for the source started by hand to
  // end.
  Run(1);
  EXPECT_FALSE(sources[1]->isPlaying());
  music->SetActive(false);
  EXPECT_FALSE(sources[0]->isPlaying());
  // Activating the object again starts the source marked playOnAwake, so awake here means each
  // activation and not just the first. Both sources keep their channels through this, and they are
  // given back when the object is destroyed.
  music->SetActive(true);
  EXPECT_TRUE(sources[0]->isPlaying());
  EXPECT_EQ(audio().channels().size(), 2u);
  music->Destroy();
  EXPECT_TRUE(audio().channels().empty());
  // The only errors are the fixture's two bad clip lengths.
  EXPECT_EQ(engine->log().ErrorCount(),
            CountLines(engine->log(), LogLevel::Error, {"sounds.json"}));
}

TEST_F(AudioSourceFixture, AVolumeOutOfRangeIsATemplateError) {
  ExpectErrors expected(*engine, "Prefab/Loud.json");
  GameObject* loud = engine->resources().Instantiate("Prefab/Loud");
  ASSERT_NE(loud, nullptr);
  // The bad value costs only that field: the object and its source are still made, and the volume
  // reads 1 instead of 2.
  EXPECT_EQ(loud->GetComponent<engine::AudioSource>()->volume, 1.0f);
  EXPECT_EQ(CountLines(engine->log(), LogLevel::Error,
                       {"Prefab/Loud.json: Loud: \"volume\": expected a number from 0 to 1"}),
            1);
}

}  // namespace
