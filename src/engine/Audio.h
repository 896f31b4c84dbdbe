// Audio: clips known by name, channels that play them, and a backend that makes them heard.
// The engine keeps the state that matters to the game: a channel plays for its clip's length in
// game time (advanced once a frame, after the tweens) and stops by itself unless it loops. The
// backend only mirrors that state: the silent one headless, an SDL one in the client.
//
// Clip lengths come from the data file Music/sounds.json, one entry per sound name:
//   {"BGM": 64.0, "click_Btn": 0.2, ...}   (length in seconds)
#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "engine/RecentList.h"

namespace engine {

class Audio;
class Log;
class Resources;
struct Time;

struct AudioClip {
  std::string name;  // the sound name, such as "click_Btn"
  float length = 0;  // seconds
};

// One Play of a channel, as the state dump lists it.
struct SoundRecord {
  std::string name;  // the clip's sound name
  double time = 0;   // game seconds when it started
  int channel = 0;   // the channel's id
  bool loop = false;
  float volume = 1;  // the channel's volume then (mute not applied)
};

class AudioChannel {
 public:
  AudioChannel(const AudioChannel&) = delete;
  AudioChannel& operator=(const AudioChannel&) = delete;

  int id() const { return id_; }  // unique within its Audio, in creation order
  const std::shared_ptr<const AudioClip>& clip() const { return clip_; }
  void SetClip(std::shared_ptr<const AudioClip> clip);  // stops the channel if it was playing
  float volume() const { return volume_; }
  void SetVolume(float volume);  // clamped to 0..1
  bool loop() const { return loop_; }
  void SetLoop(bool loop);
  bool mute() const { return mute_; }
  void SetMute(bool mute);  // silent but still playing
  void Play();              // from the start of the clip (again, if playing); nothing without one
  void Stop();
  bool isPlaying() const { return playing_; }
  float time() const { return time_; }  // seconds into the clip

 private:
  friend class Audio;
  AudioChannel(Audio& audio, int id) : audio_(audio), id_(id) {}
  void Advance(float dt);
  void Reuse(int id);  // a destroyed channel made new again, without telling the backend

  Audio& audio_;
  int id_;
  std::shared_ptr<const AudioClip> clip_;
  float volume_ = 1;
  bool loop_ = false;
  bool mute_ = false;
  bool playing_ = false;
  float time_ = 0;
};

// What makes channels heard. Called after each change of a channel's state.
class AudioBackend {
 public:
  virtual ~AudioBackend() = default;
  virtual void Play(const AudioChannel& channel) = 0;     // start its clip from the beginning
  virtual void Stop(const AudioChannel& channel) = 0;     // stopped, or its clip ended
  virtual void Update(const AudioChannel& channel) = 0;   // its volume, mute or loop changed
  virtual void Release(const AudioChannel& channel) = 0;  // about to be destroyed
};

// Plays nothing; the channels' state advances all the same.
class SilentAudioBackend final : public AudioBackend {
 public:
  void Play(const AudioChannel&) override {}
  void Stop(const AudioChannel&) override {}
  void Update(const AudioChannel&) override {}
  void Release(const AudioChannel&) override {}
};

class Audio {
 public:
  // `backend` none: the silent backend. Reads clip lengths through `resources`, stamps the
  // records with `time`.
  Audio(std::unique_ptr<AudioBackend> backend, Resources& resources, const Time& time, Log& log);
  ~Audio();
  Audio(const Audio&) = delete;
  Audio& operator=(const Audio&) = delete;

  // The clip of a sound name ("click_Btn", or its resource path "Music/click_Btn"); none when
  // Music/sounds.json does not list it (a warning, once per name).
  std::shared_ptr<const AudioClip> LoadClip(std::string_view name);

  // Channels come and go many times a second in a battle: a destroyed one is kept and handed out
  // again by CreateChannel, new in all but its memory (a fresh id, no clip, the defaults).
  AudioChannel* CreateChannel();
  void DestroyChannel(AudioChannel* channel);  // stops it first; none or a stranger is ignored
  AudioChannel* FindChannel(int id) const;     // none once destroyed
  const std::vector<std::unique_ptr<AudioChannel>>& channels() const { return channels_; }

  void Tick(float dt);  // advances playing channels by dt game seconds; ended ones stop

  static constexpr size_t kMaxRecords = 4096;  // keeps a long run's memory bounded
  using SoundRecords = RecentList<SoundRecord, kMaxRecords>;

  const SoundRecords& played() const { return played_; }  // the latest kMaxRecords
  int64_t playCount() const { return playCount_; }        // every Play since the start
  AudioBackend& backend() { return *backend_; }

  static constexpr const char* kClipTable = "Music/sounds";  // resource path of the lengths

 private:
  friend class AudioChannel;
  void Record(const AudioChannel& channel);
  void LoadClipTable();

  std::unique_ptr<AudioBackend> backend_;
  Resources& resources_;
  const Time& time_;
  Log& log_;
  std::vector<std::unique_ptr<AudioChannel>> channels_;
  std::vector<std::unique_ptr<AudioChannel>> spare_;  // destroyed ones, for CreateChannel
  int nextId_ = 1;
  bool tableLoaded_ = false;
  std::map<std::string, std::shared_ptr<const AudioClip>, std::less<>> clips_;
  std::set<std::string, std::less<>> reportedUnknown_;
  SoundRecords played_;
  int64_t playCount_ = 0;
};

}  // namespace engine
