/*
 * Checks sound in three layers: clips synthesised from a name and a length, a mixer that adds them
 * into blocks, and the SDL backend driven through the engine. Clips are sampled by time, so the
 * first two layers need no audio device. In the mixer tests time passes only through Mix: a block
 * of 800 samples moves a playing voice on by 0.1 s, so the number and order of Mix calls decide
 * which voices have ended. Names and lengths for the clip tests come largely from the shipped
 * sounds.json, so a sound added there is tested as well.
 */
#include <gtest/gtest.h>
#include <stdlib.h>

#include <algorithm>
#include <cmath>
#include <fstream>
#include <map>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "app/client/Mixer.h"
#include "app/client/PlaceholderSound.h"
#include "app/client/SdlAudio.h"
#include "engine/Engine.h"
#include "support/TestEngine.h"

namespace {

using mergefort::testing::TestEngine;

using mergefort::client::Mixer;
using mergefort::client::PlaceholderSound;
using mergefort::client::VoiceSettings;

constexpr int kRate = 8000;

// Sample i is taken at i / rate seconds and a fraction of a sample at the end is dropped: 0.1 s at
// 8000 a second gives 800 samples.
std::vector<float> Render(const PlaceholderSound& sound, double seconds, int rate = kRate) {
  std::vector<float> out(static_cast<size_t>(seconds * rate));
  for (size_t i = 0; i < out.size(); ++i)
    out[i] = sound.Sample(static_cast<double>(i) / rate);
  return out;
}

// Looks at samples from `from` up to but not including `to`, which is cut to the size, so the
// default means up to the end. An empty range gives 0, the same as silence.
float Peak(const std::vector<float>& samples, size_t from = 0, size_t to = SIZE_MAX) {
  float peak = 0;
  for (size_t i = from; i < std::min(to, samples.size()); ++i)
    peak = std::max(peak, std::abs(samples[i]));
  return peak;
}

// Upward zero crossings per second over the first blip: its pitch, roughly.
double PitchHz(const std::vector<float>& samples, double seconds) {
  // One crossing more or less shifts the result by 1 / 0.06, about 17 Hz, over the 0.06 s used
  // below. A 440 Hz tone crosses about 26 times and so reads as 433 Hz.
  const size_t n = std::min(samples.size(), static_cast<size_t>(seconds * kRate));
  int crossings = 0;
  for (size_t i = 1; i < n; ++i)
    crossings += samples[i - 1] < 0 && samples[i] >= 0 ? 1 : 0;
  return crossings / seconds;
}

std::map<std::string, float> ShippedSounds() {
  std::ifstream file(std::string(MERGEFORT_SOURCE_DATA_DIR) + "/Music/sounds.json");
  std::map<std::string, float> out;
  // Parsing throws when the file is missing or malformed, so the tests fail instead of looping
  // over nothing.
  const nlohmann::json lengths = nlohmann::json::parse(file);
  for (auto it = lengths.begin(); it != lengths.end(); ++it)
    out[it.key()] = it.value().get<float>();
  return out;
}

TEST(PlaceholderSoundTest, EverySoundLastsItsClipAndFadesInAndOut) {
  for (const auto& [name, length] : ShippedSounds()) {
    SCOPED_TRACE(name);
    const PlaceholderSound sound(name, length);
    // Long clips are rendered for 2 s at most to keep the test quick; the extra half second
    // reaches past the end of the shorter ones.
    const std::vector<float> samples = Render(sound, std::min(length, 2.0f) + 0.5);
    // The first sample at or after the clip's end. The length is widened to double first because
    // 0.15f is slightly more than 0.15: the product is just over 1200, so sample 1200 still
    // belongs to the clip and `end` is 1201.
    const auto end = static_cast<size_t>(std::ceil(static_cast<double>(length) * kRate));
    EXPECT_GT(Peak(samples, 0, end), 0.02f) << "audible";
    EXPECT_LE(Peak(samples), 1.0f);
    EXPECT_EQ(Peak(samples, end), 0.0f) << "silent after its length";
    EXPECT_LT(std::abs(samples.front()), 0.01f) << "no click at the start";
    EXPECT_LT(std::abs(sound.Sample(length - 1e-4)), 0.01f) << "nor at the end";
  }
}

TEST(PlaceholderSoundTest, EffectsAreTellApartByTheirNames) {
  // The first blip of each effect: pitches spread over two octaves, so most pairs differ.
  std::map<long, std::vector<std::string>> byPitch;
  for (const auto& [name, length] : ShippedSounds()) {
    if (name == PlaceholderSound::kMusic)
      continue;
    const PlaceholderSound sound(name, length);
    const std::vector<float> samples = Render(sound, length);
    // Pitches are grouped in steps of 40 Hz, wider than the error of PitchHz: 433 Hz goes to group
    // 11. Names may share a group; only the number of groups is checked.
    byPitch[std::lround(PitchHz(samples, 0.06) / 40)].push_back(name);
    // The same name makes the same sound.
    EXPECT_EQ(Render(PlaceholderSound(name, length), 0.1), Render(sound, 0.1)) << name;
  }
  EXPECT_GE(byPitch.size(), 6u);
  // Both have the same length, so only the name can make the samples differ.
  const std::vector<float> a = Render(PlaceholderSound("click_Btn", 0.15f), 0.15);
  const std::vector<float> b = Render(PlaceholderSound("buy_Item", 0.15f), 0.15);
  EXPECT_NE(a, b);
}

TEST(PlaceholderSoundTest, MusicIsQuieterThanEffectsAndJoinsItsLoopInSilence) {
  const PlaceholderSound music("BGM", 64);
  ASSERT_TRUE(music.music());
  const std::vector<float> samples = Render(music, 8);
  EXPECT_GT(Peak(samples), 0.02f);
  EXPECT_LT(Peak(samples), Peak(Render(PlaceholderSound("click_Btn", 0.15f), 0.15)));
  // A loop jumps from the last moment to the first, so both must be near zero or the join would
  // click.
  EXPECT_LT(std::abs(music.Sample(64 - 1e-4)), 1e-3f);
  EXPECT_LT(std::abs(music.Sample(0)), 1e-3f);
}

TEST(MixerTest, VoicesFollowTheirChannelsAndEndWithTheirClips) {
  Mixer mixer(kRate);
  std::vector<float> block(kRate / 10);  // 0.1 s
  mixer.Play(1, "click_Btn", 0.15f, {});
  // The settings are volume, looping and muted, in that order.
  mixer.Play(2, "BGM", 0.25f, {1, true, false});
  mixer.Mix(block);
  EXPECT_GT(Peak(block), 0.0f);
  mixer.Mix(block);  // 0.2 s: the click has ended, the music looped
  EXPECT_FALSE(mixer.playing(1));
  EXPECT_TRUE(mixer.playing(2));
  // At 0.2 s the 0.25 s clip has 0.05 s left, so it ends inside the first of the next three
  // blocks.
  mixer.Update(2, {1, false, false});  // stops looping: ends at its next end
  for (int i = 0; i < 3; ++i)
    mixer.Mix(block);
  EXPECT_FALSE(mixer.playing(2));
  mixer.Mix(block);
  // The block held sound earlier, so silence here means Mix overwrites it even when no voice
  // plays.
  EXPECT_EQ(Peak(block), 0.0f);
}

TEST(MixerTest, VolumeScalesMuteSilencesAndStopEnds) {
  const PlaceholderSound alone("get_Reward", 1.5f);
  std::vector<float> expected(kRate / 10);
  for (size_t i = 0; i < expected.size(); ++i)
    expected[i] = 0.5f * alone.Sample(static_cast<double>(i) / kRate);

  Mixer mixer(kRate);
  std::vector<float> block(kRate / 10);
  mixer.Play(3, "get_Reward", 1.5f, {0.5f, false, false});
  mixer.Mix(block);
  // One voice at half volume must come through as plain scaling: whatever keeps loud sums in range
  // may not alter a quiet one.
  for (size_t i = 0; i < block.size(); i += 97)
    EXPECT_FLOAT_EQ(block[i], expected[i]) << i;
  mixer.Update(3, {0.5f, false, true});
  mixer.Mix(block);
  EXPECT_EQ(Peak(block), 0.0f) << "muted";
  EXPECT_TRUE(mixer.playing(3)) << "a muted voice plays on";
  mixer.Update(3, {0.5f, false, false});
  mixer.Mix(block);
  // Unmuted, it carries on 0.2 s in rather than starting again.
  EXPECT_FLOAT_EQ(block[40], 0.5f * alone.Sample((2.0 * kRate / 10 + 40) / kRate));
  mixer.Stop(3);
  EXPECT_FALSE(mixer.playing(3));
  mixer.Play(4, "unknown", 0, {});  // a clip of no length plays nothing
  mixer.Mix(block);
  EXPECT_EQ(Peak(block), 0.0f);
  EXPECT_FALSE(mixer.playing(4));
}

TEST(MixerTest, ManyLoudVoicesStayWithinRange) {
  Mixer mixer(kRate);
  // The twelve voices are the same clip started together, so their peaks add up. The sum must stay
  // within 1 yet still come above 0.9, so turning everything far down would fail too.
  for (int channel = 1; channel <= 12; ++channel)
    mixer.Play(channel, "fort_shoot", 0.25f, {});
  std::vector<float> block(kRate / 10);
  mixer.Mix(block);
  EXPECT_LE(Peak(block), 1.0f);
  EXPECT_GT(Peak(block), 0.9f);
}

// The backend on SDL's device-less audio driver, under a real engine: channels come and go,
// the app pauses, and the engine is destroyed while voices still play.
TEST(SdlAudioBackendTest, FollowsTheEnginesChannelsOnARealDevice) {
  // SDL reads this variable when its audio starts, so it has to be set before Open.
  setenv("SDL_AUDIODRIVER", "dummy", 1);
  std::string error;
  std::unique_ptr<mergefort::client::SdlAudioBackend> backend =
      mergefort::client::SdlAudioBackend::Open(error);
  ASSERT_NE(backend, nullptr) << error;
  // Taken before the backend is moved into the config. The object itself stays where it is, but
  // from then on the engine owns it, so this pointer must not outlive the engine.
  mergefort::client::SdlAudioBackend* device = backend.get();
  engine::EngineConfig config;
  config.dataDir = MERGEFORT_SOURCE_DATA_DIR;
  config.audio = std::move(backend);
  TestEngine engine(std::move(config));
  engine::Audio& audio = engine.audio();
  engine::AudioChannel* music = audio.CreateChannel();
  music->SetClip(audio.LoadClip("BGM"));
  music->SetLoop(true);
  music->Play();
  engine::AudioChannel* click = audio.CreateChannel();
  click->SetClip(audio.LoadClip("click_Btn"));
  click->Play();
  // Ten steps make a third of a second of engine time, which must be longer than the click's clip.
  for (int frame = 0; frame < 10; ++frame)
    engine.Step(1 / 30.0f);
  EXPECT_FALSE(click->isPlaying()) << "ended with its clip";
  device->SetPaused(true);
  music->SetVolume(0.3f);
  device->SetPaused(false);
  audio.DestroyChannel(click);
  EXPECT_TRUE(music->isPlaying());
}

}  // namespace
