/*
 * Keeps one voice per channel and sums them into a mono buffer. Play, Update and Stop edit the
 * voice map that Mix walks, advancing positions and erasing ended voices, so these calls must not
 * overlap.
 */
#include "app/client/Mixer.h"

#include <algorithm>
#include <cmath>

namespace mergefort::client {

Mixer::Mixer(int sampleRate) : sampleRate_(std::max(1, sampleRate)) {}

void Mixer::Play(int channel, const std::string& sound, float length, VoiceSettings settings) {
  PlaceholderSound placeholder(sound, length);
  const auto samples = static_cast<int64_t>(std::llround(placeholder.length() * sampleRate_));
  voices_.insert_or_assign(channel, Voice{placeholder, 0, samples, settings});
}

void Mixer::Update(int channel, VoiceSettings settings) {
  if (auto it = voices_.find(channel); it != voices_.end())
    it->second.settings = settings;
}

void Mixer::Stop(int channel) {
  voices_.erase(channel);
}

void Mixer::Mix(std::span<float> out) {
  std::fill(out.begin(), out.end(), 0.0f);
  const double rate = sampleRate_;
  for (auto it = voices_.begin(); it != voices_.end();) {
    Voice& voice = it->second;
    const float gain = voice.settings.mute ? 0.0f : std::clamp(voice.settings.volume, 0.0f, 1.0f);
    bool ended = false;
    for (float& sample : out) {
      // Tested before a sample is read, so a clip ending exactly with the buffer still counts as
      // playing until the next Mix.
      if (voice.position >= voice.length) {
        // An empty clip ends even when looping, since rewinding it would leave nothing to read.
        if (!voice.settings.loop || voice.length == 0) {
          ended = true;
          break;
        }
        voice.position = 0;
      }
      sample += gain * voice.sound.Sample(static_cast<double>(voice.position) / rate);
      ++voice.position;
    }
    it = ended ? voices_.erase(it) : std::next(it);
  }
  // Clamped only after summing: two voices at 0.7 make 1.4, cut to 1.
  for (float& sample : out)
    sample = std::clamp(sample, -1.0f, 1.0f);
}

}  // namespace mergefort::client
