#include "services/sound/PlaySoundManager.h"

#include <limits>
#include <string>

#include "config/GameConfig.h"
#include "engine/Audio.h"
#include "engine/AudioSource.h"
#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "player/PlayerPrefsTool.h"

namespace mergefort {

namespace {

// Frame times are sums of float steps: an effect due at 0.15 s is over at 0.1499999 s too.
constexpr double kDueTolerance = 1e-6;

// A player who never opened the options hears everything.
bool StoredOption(std::string_view key) {
  return PlayerPrefsTool::GetDataForBool(key, true);
}

float MusicVolume(bool isMusic) {
  return isMusic ? 1.0f : 0.0f;
}

}  // namespace

void PlaySoundManager::Awake() {
  Instance.Set(this);
  audio_ = &engine::Engine::Get().audio();
  // The engine hears every channel; there is no listener object to add.
  audioObj = gameObject();
  Sound = gameObject()->AddComponent<engine::AudioSource>();
  isSound = StoredOption(PlayerPrefsTool::Option_Sound_);
  SetMusic(StoredOption(PlayerPrefsTool::Option_Music_));
  GameConfig::IsVibration = StoredOption(PlayerPrefsTool::Option_Vibration_);
}

void PlaySoundManager::Update() {
  RemoveEffectsDueBy(engine::Engine::Get().time().time + kDueTolerance);
}

void PlaySoundManager::OnDestroy() {
  RemoveEffectsDueBy(std::numeric_limits<double>::infinity());
  Instance.Clear(this);
}

std::shared_ptr<const engine::AudioClip> PlaySoundManager::LoadClip(std::string_view audioName) {
  // A battle starts sounds many times a second: the path is built in one buffer kept for it,
  // not in a new string each time.
  static std::string path;
  path.assign(GameConfig::ResourcesPath_Music);
  path.append(audioName);
  return engine::Engine::Get().audio().LoadClip(path);
}

void PlaySoundManager::Play(std::string_view audioName, float volume) {
  if (Instance != nullptr)
    Instance->PlayAudio(audioName, volume);
}

void PlaySoundManager::PlayAudio(std::string_view audioName, float volume) {
  PlayAudio(LoadClip(audioName), volume);
}

void PlaySoundManager::PlayAudio(const std::shared_ptr<const engine::AudioClip>& audioClip,
                                 float volume) {
  // An unknown sound has no clip (the audio has said so); there is nothing to play.
  if (!isSound || audioClip == nullptr || audio_ == nullptr)
    return;
  engine::AudioChannel* channel = audio_->CreateChannel();
  channel->SetClip(audioClip);
  channel->SetVolume(volume);
  channel->Play();
  effects_.push_back({channel->id(), engine::Engine::Get().time().time + audioClip->length});
}

void PlaySoundManager::RemoveEffectsDueBy(double time) {
  const auto due = [time](const Effect& e) { return e.removeAt <= time; };
  for (const Effect& e : effects_) {
    // By id: a channel's memory is handed out again once it is gone.
    if (due(e))
      audio_->DestroyChannel(audio_->FindChannel(e.channel));
  }
  std::erase_if(effects_, due);
}

void PlaySoundManager::PlayMusic(std::string_view audioName) {
  engine::AudioSource* music = Sound.Get();
  if (music == nullptr || LoadClip(audioName) == nullptr)
    return;
  music->clip = std::string(audioName);
  music->loop = true;
  music->volume = MusicVolume(isMusic);
  music->Play();
}

void PlaySoundManager::SetMusic(bool isOpen) {
  isMusic = isOpen;
  engine::AudioSource* music = Sound.Get();
  if (music == nullptr)
    return;
  music->volume = MusicVolume(isMusic);
  if (engine::AudioChannel* channel = music->channel())
    channel->SetVolume(music->volume);
}

}  // namespace mergefort
