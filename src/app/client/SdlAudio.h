// The client's audio backend: an SDL audio device playing the placeholder sounds of the engine's
// channels through a Mixer. The engine calls it on the game thread; the device's callback mixes on
// its own thread, so every change to the mixer happens under the device lock.
#pragma once

#include <SDL.h>

#include <memory>
#include <string>

#include "app/client/Mixer.h"
#include "engine/Audio.h"

namespace mergefort::client {

class SdlAudioBackend final : public engine::AudioBackend {
 public:
  static constexpr int kSampleRate = 44100;

  // Opens the default output device; none when there is no sound device (`error` says why).
  static std::unique_ptr<SdlAudioBackend> Open(std::string& error);
  ~SdlAudioBackend() override;
  SdlAudioBackend(const SdlAudioBackend&) = delete;
  SdlAudioBackend& operator=(const SdlAudioBackend&) = delete;

  void Play(const engine::AudioChannel& channel) override;
  void Stop(const engine::AudioChannel& channel) override;
  void Update(const engine::AudioChannel& channel) override;
  void Release(const engine::AudioChannel& channel) override;

  // A paused app makes no sound; the voices resume where they were.
  void SetPaused(bool paused);

 private:
  SdlAudioBackend();
  static void Callback(void* self, Uint8* stream, int bytes);

  SDL_AudioDeviceID device_ = 0;
  Mixer mixer_;
};

}  // namespace mergefort::client
