#include "app/client/PlaceholderSound.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace mergefort::client {

namespace {

constexpr double kTau = 2 * std::numbers::pi;
constexpr double kEdgeFade = 0.008;  // seconds of fade at either end of a sound or blip
constexpr float kEffectGain = 0.35f;
constexpr float kMusicGain = 0.12f;    // the music stays under the effects
constexpr double kBlipSeconds = 0.12;  // a long effect is a run of blips about this long
constexpr int kMaxBlips = 8;
constexpr double kNoteSeconds = 0.5;  // music: one note of the phrase
constexpr int kPhraseNotes = 16;

// FNV-1a: the same name gives the same sound on every machine and run.
uint32_t Hash(std::string_view text) {
  uint32_t h = 2166136261u;
  for (const char c : text) {
    h ^= static_cast<uint8_t>(c);
    h *= 16777619u;
  }
  return h;
}

// A major pentatonic scale from A3: any two of its notes sound well together.
double ScaleHz(int step) {
  static constexpr int kSemitones[] = {0, 2, 4, 7, 9};
  const int octave = step / 5;
  const int semitone = 12 * octave + kSemitones[step % 5];
  return 220.0 * std::pow(2.0, semitone / 12.0);
}

// Rises from 0 and falls back to 0 over `length`, flat at 1 between fades of `fade`.
double Edges(double t, double length, double fade) {
  if (t < 0 || t >= length)
    return 0;
  return std::clamp(std::min(t, length - t) / fade, 0.0, 1.0);
}

}  // namespace

PlaceholderSound::PlaceholderSound(std::string_view name, float length)
    : length_(std::max(0.0f, length)), music_(name == kMusic) {
  const uint32_t h = Hash(name);
  melody_ = h;
  baseHz_ = static_cast<float>(ScaleHz(5 + static_cast<int>(h % 10)));  // A4 .. two octaves up
  blips_ = std::clamp(static_cast<int>(std::lround(length_ / kBlipSeconds)), 1, kMaxBlips);
  // Half the names climb, half descend; by one to three scale steps a blip.
  const int steps = 1 + static_cast<int>((h >> 8) % 3);
  const double interval = std::pow(2.0, steps * 2.4 / 12.0);
  stepRatio_ = static_cast<float>((h >> 12) % 2 == 0 ? interval : 1 / interval);
  sweep_ = static_cast<float>(static_cast<int>((h >> 16) % 7) - 3) * 0.08f;
}

float PlaceholderSound::Sample(double t) const {
  if (t < 0 || t >= length_)
    return 0;
  return music_ ? Music(t) : Effect(t);
}

float PlaceholderSound::Effect(double t) const {
  const double blipLength = length_ / blips_;
  const int index = std::min(blips_ - 1, static_cast<int>(t / blipLength));
  const double local = t - index * blipLength;
  const double hz = baseHz_ * std::pow(stepRatio_, index);
  // The pitch glides linearly across the blip; the phase is its integral.
  const double glide = sweep_ * hz / blipLength;
  const double phase = kTau * (hz * local + glide * local * local / 2);
  const double decay = std::exp(-3.0 * local / blipLength);
  const double tone = std::sin(phase) + 0.25 * std::sin(2 * phase);
  const double fade = std::min(kEdgeFade, blipLength / 4);
  return static_cast<float>(kEffectGain * tone / 1.25 * decay * Edges(local, blipLength, fade));
}

float PlaceholderSound::Music(double t) const {
  const int note = static_cast<int>(t / kNoteSeconds);
  const double local = t - note * kNoteSeconds;
  // A phrase of kPhraseNotes notes, the same each time round; a new bass note every four.
  const int slot = note % kPhraseNotes;
  const int step = static_cast<int>((melody_ >> (slot % 16)) % 7 + (slot % 4 == 0 ? 3 : 5));
  const double hz = ScaleHz(step);
  const double bassHz = ScaleHz((slot / 4) % 3) / 2;
  const double bassLocal = t - (note - slot % 4) * kNoteSeconds;
  const double voice = std::sin(kTau * hz * local) * std::exp(-2.5 * local);
  const double bass = 0.6 * std::sin(kTau * bassHz * bassLocal) * std::exp(-0.8 * bassLocal);
  const double envelope = Edges(local, kNoteSeconds, 0.02);
  const double bassEnvelope = Edges(bassLocal, 4 * kNoteSeconds, 0.05);
  // The clip may end inside a note: fade there too, so that a loop joins in silence.
  const double ending = Edges(t, length_, 0.05);
  return static_cast<float>(kMusicGain * (voice * envelope + bass * bassEnvelope) / 1.6 * ending);
}

}  // namespace mergefort::client
