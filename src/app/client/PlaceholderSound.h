// Sounds made up from their names, since the game ships no recordings: every effect name gets its
// own short run of blips (pitch, direction and count drawn from the name), and the music ("BGM") a
// soft, slow melody that repeats without a click at the clip's end. A sound lasts exactly the clip
// length the engine plays it for, and fades to silence at its end.
#pragma once

#include <cstdint>
#include <string_view>

namespace mergefort::client {

class PlaceholderSound {
 public:
  static constexpr std::string_view kMusic = "BGM";

  PlaceholderSound(std::string_view name, float length);

  float length() const { return length_; }
  bool music() const { return music_; }
  // The signal at `t` seconds from the start, within -1..1; silent outside 0..length.
  [[nodiscard]] float Sample(double t) const;

 private:
  float Effect(double t) const;
  float Music(double t) const;

  float length_;
  bool music_;
  float baseHz_ = 0;     // effects: the first blip's pitch
  float stepRatio_ = 1;  // and the ratio from one blip's pitch to the next
  int blips_ = 1;
  float sweep_ = 0;      // pitch change across one blip, as a fraction of its pitch
  uint32_t melody_ = 0;  // music: picks the notes of the phrase
};

}  // namespace mergefort::client
