/*
 * Lets the page pull sound from a mixer. The engine's channel calls start, change and stop the
 * mixer's voices, keyed by channel id, while MixNext fills a block with the current mix and hands
 * it over. The static current_ links the two: the constructor sets it and the destructor clears
 * it, so the page can go on asking after the backend is gone.
 */
#include "web/WebAudio.h"

#include <emscripten.h>

#include <algorithm>
#include <span>
#include <vector>

// clang-format off
EM_JS(int, mf_sound_open, (), {
  return Module.page.openSound();
});

EM_JS(void, mf_sound_take, (const float* samples, int count), {
  Module.page.sound.take(HEAPF32.subarray(samples >> 2, (samples >> 2) + count));
});

// Without a sound device there is nothing to pause, and the call does nothing.
EM_JS(void, mf_sound_pause, (int paused), {
  if (Module.page.sound) Module.page.sound.setPaused(paused !== 0);
});
// clang-format on

namespace mergefort::web {

namespace {

client::VoiceSettings SettingsOf(const engine::AudioChannel& channel) {
  return {channel.volume(), channel.loop(), channel.mute()};
}

}  // namespace

WebAudioBackend* WebAudioBackend::current_ = nullptr;

std::unique_ptr<WebAudioBackend> WebAudioBackend::Open() {
  const int sampleRate = mf_sound_open();
  if (sampleRate <= 0)
    return nullptr;
  // The constructor is private, out of reach of std::make_unique.
  return std::unique_ptr<WebAudioBackend>(new WebAudioBackend(sampleRate));
}

WebAudioBackend::WebAudioBackend(int sampleRate) : mixer_(sampleRate) {
  current_ = this;
}

WebAudioBackend::~WebAudioBackend() {
  // A newer backend may have taken over by now; clearing the pointer regardless would silence it.
  if (current_ == this)
    current_ = nullptr;
}

void WebAudioBackend::MixNext(int count) {
  // Kept between calls so that blocks of the same size need no new allocation. The page gets a
  // view of it, which the next call overwrites.
  static std::vector<float> block;
  // Zeros are silence, which is what goes out when no backend is there to mix into the block. A
  // negative count becomes an empty block.
  block.assign(static_cast<size_t>(std::max(0, count)), 0.0f);
  if (current_ != nullptr)
    current_->mixer_.Mix(std::span<float>(block));
  mf_sound_take(block.data(), static_cast<int>(block.size()));
}

void WebAudioBackend::Play(const engine::AudioChannel& channel) {
  // A channel without a clip has no name or length to play, so it is passed over.
  if (channel.clip())
    mixer_.Play(channel.id(), channel.clip()->name, channel.clip()->length, SettingsOf(channel));
}

void WebAudioBackend::Stop(const engine::AudioChannel& channel) {
  mixer_.Stop(channel.id());
}

void WebAudioBackend::Update(const engine::AudioChannel& channel) {
  mixer_.Update(channel.id(), SettingsOf(channel));
}

void WebAudioBackend::Release(const engine::AudioChannel& channel) {
  Stop(channel);
}

void WebAudioBackend::SetPaused(bool paused) {
  mf_sound_pause(paused ? 1 : 0);
}

}  // namespace mergefort::web
