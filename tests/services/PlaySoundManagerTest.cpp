/*
 * Runs the sound manager on a bare test engine and checks its option switches, the audio channels
 * its effects take and free, and its music loop. Make writes the chosen options to the prefs first
 * and adds the component second, because the manager reads them while it is being created. The
 * tests then compare channel and play counts around each call and move time on in frames, with 30
 * of them to a second.
 */
#include "services/sound/PlaySoundManager.h"

#include <gtest/gtest.h>

#include <string>

#include "config/GameConfig.h"
#include "engine/Audio.h"
#include "engine/AudioSource.h"
#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/Prefs.h"
#include "player/PlayerPrefsTool.h"
#include "support/TestEngine.h"

namespace {

using mergefort::GameConfig;
using mergefort::PlaySoundManager;

class PlaySoundManagerTest : public testing::Test {
 protected:
  // Options stored before the manager is made, as a save from an earlier run.
  PlaySoundManager& Make(int sound = -1, int music = -1, int vibration = -1) {
    // A negative argument writes nothing, so the key stays as it was, which is missing on a fresh
    // engine.
    engine::Prefs& prefs = engine_.prefs();
    if (sound >= 0)
      prefs.SetInt(mergefort::PlayerPrefsTool::Option_Sound_, sound);
    if (music >= 0)
      prefs.SetInt(mergefort::PlayerPrefsTool::Option_Music_, music);
    if (vibration >= 0)
      prefs.SetInt(mergefort::PlayerPrefsTool::Option_Vibration_, vibration);
    return *engine::GameObject::Create("PlaySoundManager")->AddComponent<PlaySoundManager>();
  }
  size_t Channels() { return engine_.audio().channels().size(); }
  void Steps(int frames) { engine_.Steps(frames); }
  mergefort::testing::TestEngine engine_{mergefort::testing::DataConfig(MERGEFORT_SOURCE_DATA_DIR)};
};

TEST_F(PlaySoundManagerTest, CreationReadsTheStoredOptionsMissingMeansOn) {
  struct Case {
    int sound, music, vibration;
    bool isSound, isMusic, isVibration;
  };
  // The row with no stored options has to come first. The rows share one engine, and Make does not
  // delete a key, so values written by a later row would still be there.
  for (const Case& c : {Case{-1, -1, -1, true, true, true}, Case{0, 1, 0, false, true, false},
                        Case{1, 0, 1, true, false, true}}) {
    SCOPED_TRACE(std::to_string(c.sound) + std::to_string(c.music) + std::to_string(c.vibration));
    PlaySoundManager& sound = Make(c.sound, c.music, c.vibration);
    EXPECT_EQ(PlaySoundManager::Instance, &sound);
    EXPECT_EQ(sound.isSound, c.isSound);
    EXPECT_EQ(sound.isMusic, c.isMusic);
    EXPECT_EQ(GameConfig::IsVibration.Get(), c.isVibration);
    EXPECT_EQ(sound.audioObj.Get(), sound.gameObject());
    // The static Instance must be cleared by the destroy itself, since the next row creates
    // another manager straight away.
    sound.gameObject()->Destroy();
    EXPECT_EQ(PlaySoundManager::Instance, nullptr);
  }
}

TEST_F(PlaySoundManagerTest, WithEffectsOffNoChannelIsMade) {
  PlaySoundManager& sound = Make(0);
  const size_t before = Channels();  // the music channel
  // Counted as well as the channels, to catch an effect that starts on a channel that already
  // exists.
  const int64_t plays = engine_.audio().playCount();
  sound.PlayAudio("click_Btn");
  sound.PlayAudio("get_Reward", 0.5f);
  EXPECT_EQ(Channels(), before);
  EXPECT_EQ(engine_.audio().playCount(), plays);

  // The same call now adds one channel, which shows that the switch held the effects back and not
  // the clip name.
  sound.SetSound(true);
  sound.PlayAudio("click_Btn");
  EXPECT_EQ(Channels(), before + 1);
}

TEST_F(PlaySoundManagerTest, EffectsOfOneFrameOverlapAndLeaveNoChannelAfterTheLongest) {
  PlaySoundManager& sound = Make();
  const size_t before = Channels();
  // click_Btn is 0.15 s, get_Reward 1.5 s.
  for (int i = 0; i < 9; ++i)
    sound.PlayAudio("click_Btn");
  sound.PlayAudio("get_Reward", 0.25f);
  EXPECT_EQ(Channels(), before + 10);
  // Nine clicks and one reward make 10. The channel counted in `before` adds nothing here, as no
  // music was started.
  int playing = 0;
  for (const auto& channel : engine_.audio().channels())
    playing += channel->isPlaying();
  EXPECT_EQ(playing, 10);
  EXPECT_FLOAT_EQ(engine_.audio().played().back().volume, 0.25f);

  // Frame 6 is past the 0.15 s of the clicks but not the 1.5 s of the reward, so one extra channel
  // is left.
  Steps(6);  // 0.2 s
  EXPECT_EQ(Channels(), before + 1);
  Steps(40);  // 1.53 s
  EXPECT_EQ(Channels(), before);
}

TEST_F(PlaySoundManagerTest, EffectsStillPlayingGoWithTheManager) {
  PlaySoundManager& sound = Make();
  sound.PlayMusic("BGM");
  sound.PlayAudio("get_Reward");
  sound.PlayAudio("click_Btn");
  // One channel for the music and one for each of the two effects.
  EXPECT_EQ(Channels(), 3u);
  sound.gameObject()->Destroy();
  EXPECT_EQ(Channels(), 0u);
  Steps(60);  // their end times pass with nothing left to remove
  EXPECT_EQ(engine_.log().ErrorCount(), 0);
}

TEST_F(PlaySoundManagerTest, MusicLoopsAndSwitchingItOffAndOnResumesTheSameLoop) {
  PlaySoundManager& sound = Make();
  sound.PlayMusic("BGM");
  engine::AudioChannel* music = sound.Sound->channel();
  ASSERT_NE(music, nullptr);
  EXPECT_TRUE(music->loop());
  EXPECT_EQ(music->volume(), 1);
  Steps(30);
  // Taken while the loop is running, so a restart by either SetMusic call would raise the count.
  const int64_t plays = engine_.audio().playCount();
  sound.SetMusic(false);
  EXPECT_EQ(music->volume(), 0);
  EXPECT_TRUE(music->isPlaying());
  Steps(30);
  sound.SetMusic(true);
  EXPECT_EQ(music->volume(), 1);
  EXPECT_EQ(engine_.audio().playCount(), plays) << "not restarted";
  // 30 frames before the switch and 30 after it make 2 s: the position kept moving while the
  // volume was 0.
  EXPECT_NEAR(music->time(), 2.0f, 0.05f);
}

TEST_F(PlaySoundManagerTest, MusicStoredOffStartsSilent) {
  PlaySoundManager& sound = Make(-1, 0);
  sound.PlayMusic("BGM");
  EXPECT_TRUE(sound.Sound->channel()->isPlaying());
  EXPECT_EQ(sound.Sound->channel()->volume(), 0);
}

TEST_F(PlaySoundManagerTest, AnUnknownSoundPlaysNothing) {
  PlaySoundManager& sound = Make();
  const size_t before = Channels();
  sound.PlayAudio("no_such_sound");
  sound.PlayMusic("no_such_music");
  EXPECT_EQ(Channels(), before);
  // The music source exists without a clip playing, and an unknown name is not logged as an error.
  EXPECT_FALSE(sound.Sound->isPlaying());
  EXPECT_EQ(engine_.log().ErrorCount(), 0);
}

}  // namespace
