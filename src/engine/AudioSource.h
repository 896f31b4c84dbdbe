// A sound on a scene object: an audio channel that lives as long as the component. Set up from a
// template as {"type": "AudioSource", "clip": "BGM", "volume": 1, "loop": true, "mute": false,
// "playOnAwake": true}; disabling the component stops it, enabling it plays it again when
// playOnAwake is set.
#pragma once

#include <string>

#include "engine/Component.h"

namespace engine {

class Audio;
class AudioChannel;

class AudioSource : public Component {
 public:
  std::string clip;          // sound name; applied by Play
  float volume = 1;          // 0..1; applied by Play
  bool loop = false;         // applied by Play
  bool mute = false;         // applied by Play
  bool playOnAwake = false;  // play whenever the component becomes enabled

  void Play();  // applies the fields above to the channel, then plays from the start
  void Stop();
  bool isPlaying() const;
  AudioChannel* channel() const;  // none before Awake and after destruction

  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;
  void OnDestroy() override;
  void LoadFields(const nlohmann::json& fields, TemplateContext& context) override;

 private:
  Audio* audio_ = nullptr;
  int channelId_ = 0;
};

}  // namespace engine
