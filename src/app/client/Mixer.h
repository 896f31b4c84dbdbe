// Mixes the placeholder sounds of the engine's audio channels into one stream of samples. One
// voice per channel: it follows the channel's play, stop, volume, mute and loop, and stops by
// itself at the end of its clip unless it loops, as the channel does. No threads or devices here:
// the SDL backend owns the device and calls Mix from its callback under the device lock.
#pragma once

#include <cstdint>
#include <map>
#include <span>
#include <string>

#include "app/client/PlaceholderSound.h"

namespace mergefort::client {

struct VoiceSettings {
  float volume = 1;  // 0..1
  bool loop = false;
  bool mute = false;  // silent, but its time runs on
};

class Mixer {
 public:
  explicit Mixer(int sampleRate);

  // Starts the channel's sound from the beginning (again, if it was playing).
  void Play(int channel, const std::string& sound, float length, VoiceSettings settings);
  void Update(int channel, VoiceSettings settings);  // a channel that is not playing is ignored
  void Stop(int channel);
  bool playing(int channel) const { return voices_.contains(channel); }

  // Fills `out` (mono, -1..1) with the next samples of every playing voice.
  void Mix(std::span<float> out);
  int sampleRate() const { return sampleRate_; }

 private:
  struct Voice {
    PlaceholderSound sound;
    int64_t position = 0;  // samples from the start
    int64_t length = 0;    // samples
    VoiceSettings settings;
  };

  int sampleRate_;
  std::map<int, Voice> voices_;  // ordered by channel id, so mixing is the same every run
};

}  // namespace mergefort::client
