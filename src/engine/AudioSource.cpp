/*
 * Plays a named sound through an audio channel that Awake creates and OnDestroy gives back. The
 * fields are plain data until Play copies them to the channel, so a change made while a sound
 * plays waits for the next Play. Playing, stopping and destroying look the channel up afresh
 * through channel() and do nothing when it returns null.
 */
#include "engine/AudioSource.h"

#include "engine/Audio.h"
#include "engine/Engine.h"
#include "engine/RegisterEngineComponents.h"
#include "engine/Resources.h"
#include "engine/TemplateFields.h"

namespace engine {

void RegisterAudioComponents(ComponentRegistry& registry) {
  registry.Register<AudioSource>("AudioSource");
}

AudioChannel* AudioSource::channel() const {
  // The channel belongs to the engine it was made in; once that one is gone, so is the channel.
  Engine* engine = Engine::TryGet();
  if (audio_ == nullptr || engine == nullptr || &engine->audio() != audio_)
    return nullptr;
  return audio_->FindChannel(channelId_);
}

void AudioSource::Awake() {
  audio_ = &Engine::Get().audio();
  channelId_ = audio_->CreateChannel()->id();
}

void AudioSource::OnEnable() {
  if (playOnAwake)
    Play();
}

void AudioSource::OnDisable() {
  Stop();
}

void AudioSource::OnDestroy() {
  if (AudioChannel* c = channel())
    audio_->DestroyChannel(c);
  // From here on channel() returns null, so a later Play or Stop does nothing.
  audio_ = nullptr;
}

void AudioSource::Play() {
  AudioChannel* c = channel();
  if (c == nullptr)
    return;
  // The clip is loaded and set only when the channel has none or one of another name; an empty
  // name clears it.
  if (!c->clip() || c->clip()->name != clip)
    c->SetClip(clip.empty() ? nullptr : audio_->LoadClip(clip));
  c->SetVolume(volume);
  c->SetLoop(loop);
  c->SetMute(mute);
  c->Play();
}

void AudioSource::Stop() {
  if (AudioChannel* c = channel())
    c->Stop();
}

bool AudioSource::isPlaying() const {
  const AudioChannel* c = channel();
  return c != nullptr && c->isPlaying();
}

void AudioSource::LoadFields(const nlohmann::json& fields, TemplateContext& context) {
  ReadString(fields, "clip", &clip, context);
  if (ReadFloat(fields, "volume", &volume, context) && (volume < 0 || volume > 1)) {
    // An out-of-range volume is reported and then clamped, so 1.5 becomes 1 and -0.2 becomes 0.
    context.Error("\"volume\": expected a number from 0 to 1");
    volume = volume < 0 ? 0.0f : 1.0f;
  }
  ReadBool(fields, "loop", &loop, context);
  ReadBool(fields, "mute", &mute, context);
  ReadBool(fields, "playOnAwake", &playOnAwake, context);
}

}  // namespace engine
