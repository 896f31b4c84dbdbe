// The page's audio backend: the desktop's placeholder sounds, mixed by the same Mixer, played
// through WebAudio. The page's sound device (web/page.js, Sound) asks for each block of samples
// from its audio callback, which runs on the page's one thread between frames, so the mixer needs
// no lock. The browser starts sound at the player's first touch; until then the game is silent.
#pragma once

#include <memory>

#include "app/client/Mixer.h"
#include "engine/Audio.h"

namespace mergefort::web {

class WebAudioBackend final : public engine::AudioBackend {
 public:
  // The page's sound device; none when the browser gives the page no sound.
  static std::unique_ptr<WebAudioBackend> Open();
  ~WebAudioBackend() override;
  WebAudioBackend(const WebAudioBackend&) = delete;
  WebAudioBackend& operator=(const WebAudioBackend&) = delete;

  void Play(const engine::AudioChannel& channel) override;
  void Stop(const engine::AudioChannel& channel) override;
  void Update(const engine::AudioChannel& channel) override;
  void Release(const engine::AudioChannel& channel) override;

  void SetPaused(bool paused);  // a hidden page makes no sound
  // Hands the page's sound device the next `count` samples of the mix; silence after the session.
  static void MixNext(int count);

 private:
  explicit WebAudioBackend(int sampleRate);

  static WebAudioBackend* current_;  // the one the page's device asks, while a session runs
  client::Mixer mixer_;
};

}  // namespace mergefort::web
