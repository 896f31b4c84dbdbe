// The game's music and sound effects, and their on/off options. Music loops on one channel of its
// own and is silenced (volume 0), never stopped, when switched off, so switching it on resumes
// the same loop. Every effect gets a fresh channel of this object's that is removed in the first
// frame after its clip has played, so effects overlap freely; with effects off no channel is made
// at all. A battle starts effects many times a second: their channels come from the engine's
// spares and their end times go in a list kept for it, so a warm battle allocates nothing for them.
//
// Sounds are clips by name from the folder "Music/" (their lengths in data/Music/sounds.json).
// The options are read from their stored keys (PlayerPrefsTool's Option_*) at creation.
#pragma once

#include <memory>
#include <string_view>
#include <vector>

#include "engine/Component.h"
#include "engine/Ref.h"
#include "engine/SessionState.h"

namespace engine {
class Audio;
class AudioSource;
class GameObject;
struct AudioClip;
}  // namespace engine

namespace mergefort {

class PlaySoundManager : public engine::Component {
 public:
  static inline engine::SceneInstance<PlaySoundManager> Instance;  // the live one, or none

  engine::Ref<engine::GameObject> audioObj;  // carries every channel
  engine::Ref<engine::AudioSource> Sound;    // the music channel
  bool isSound = true;                       // effects on
  bool isMusic = true;                       // music on

  // PlayAudio on the live manager; nothing while there is none (before the scene, in tests).
  static void Play(std::string_view audioName, float volume = 1);
  void PlayAudio(std::string_view audioName, float volume = 1);
  void PlayAudio(const std::shared_ptr<const engine::AudioClip>& audioClip, float volume = 1);
  void PlayMusic(std::string_view audioName);
  void SetMusic(bool isOpen);
  void SetSound(bool isOpen) { isSound = isOpen; }

  void Awake() override;
  void Update() override;
  void OnDestroy() override;

 private:
  struct Effect {
    int channel;      // its id
    double removeAt;  // game seconds
  };

  static std::shared_ptr<const engine::AudioClip> LoadClip(std::string_view audioName);
  void RemoveEffectsDueBy(double time);

  engine::Audio* audio_ = nullptr;
  std::vector<Effect> effects_;  // playing or just ended, in the order they started
};

}  // namespace mergefort
