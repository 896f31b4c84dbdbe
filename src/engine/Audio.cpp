/*
 * Keeps what channels are playing in game time and passes changes on to the backend. A caller gets
 * a clip from LoadClip, sets it on a channel and plays it; Play records the start before the
 * backend hears of it, and Tick later moves the channel on until its clip ends. Destroyed channels
 * wait in a spare list for the next CreateChannel.
 */
#include "engine/Audio.h"

#include <algorithm>
#include <cmath>

#include "engine/Log.h"
#include "engine/Resources.h"
#include "engine/Time.h"

namespace engine {

// ---- AudioChannel ----------------------------------------------------------------------------

void AudioChannel::SetClip(std::shared_ptr<const AudioClip> clip) {
  if (clip == clip_)
    return;
  // Stopping comes before the swap, so the backend is told while the channel still holds the old
  // clip. Setting the same clip again lets it play on.
  Stop();
  clip_ = std::move(clip);
}

void AudioChannel::SetVolume(float volume) {
  // NaN is caught first because clamp would let it through, and since NaN never equals itself the
  // check below would then see a change on each call.
  volume = std::isnan(volume) ? 0.0f : std::clamp(volume, 0.0f, 1.0f);
  if (volume == volume_)
    return;
  volume_ = volume;
  audio_.backend_->Update(*this);
}

void AudioChannel::SetLoop(bool loop) {
  if (loop == loop_)
    return;
  loop_ = loop;
  audio_.backend_->Update(*this);
}

void AudioChannel::SetMute(bool mute) {
  if (mute == mute_)
    return;
  mute_ = mute;
  audio_.backend_->Update(*this);
}

void AudioChannel::Play() {
  if (!clip_)
    return;
  playing_ = true;
  time_ = 0;
  audio_.Record(*this);
  audio_.backend_->Play(*this);
}

void AudioChannel::Stop() {
  // Keeps the backend to one Stop for a playing channel, however often this is called.
  if (!playing_)
    return;
  playing_ = false;
  time_ = 0;
  audio_.backend_->Stop(*this);
}

void AudioChannel::Advance(float dt) {
  if (!playing_)
    return;
  time_ += dt;
  // A playing channel has a clip: Play refuses to start without one, and SetClip stops the channel
  // before changing it.
  const float length = clip_->length;
  if (time_ < length)
    return;
  if (loop_) {
    // The remainder keeps the loop in step: at 1.9 s of a 2 s clip, a 0.3 s step reaches 2.2 and
    // wraps to 0.2. A zero length is kept away from fmod, which would give NaN.
    time_ = length > 0 ? std::fmod(time_, length) : 0.0f;
    return;
  }
  Stop();
}

// Has to restore the defaults of all the members a new channel starts with, so a member added to
// AudioChannel needs a line here too.
void AudioChannel::Reuse(int id) {
  id_ = id;
  clip_.reset();
  volume_ = 1;
  loop_ = false;
  mute_ = false;
  playing_ = false;
  time_ = 0;
}

// ---- Audio -----------------------------------------------------------------------------------

Audio::Audio(std::unique_ptr<AudioBackend> backend, Resources& resources, const Time& time,
             Log& log)
    : backend_(backend ? std::move(backend) : std::make_unique<SilentAudioBackend>()),
      resources_(resources),
      time_(time),
      log_(log) {}

Audio::~Audio() {
  // Going through DestroyChannel lets the backend stop and release the channels while it still
  // exists.
  while (!channels_.empty())
    DestroyChannel(channels_.back().get());
}

void Audio::LoadClipTable() {
  // Set before reading, so a missing or malformed file is tried only once.
  tableLoaded_ = true;
  const std::string file = std::string(kClipTable) + ".json";
  auto table = resources_.LoadJson(kClipTable);
  if (!table)
    return;  // a missing file leaves every sound unknown; a malformed one is logged
  if (!table->is_object()) {
    log_.Error(file + ": expected an object of sound names and lengths in seconds");
    return;
  }
  for (auto it = table->begin(); it != table->end(); ++it) {
    // Anything but a number becomes -1, so the check below rejects it together with negative
    // lengths.
    const float length = it->is_number() ? it->get<float>() : -1.0f;
    if (!std::isfinite(length) || length < 0) {
      log_.Error(file + ": \"" + it.key() + "\": expected a length in seconds (0 or more)");
      continue;
    }
    clips_.emplace(it.key(), std::make_shared<const AudioClip>(AudioClip{it.key(), length}));
  }
}

std::shared_ptr<const AudioClip> Audio::LoadClip(std::string_view name) {
  if (!tableLoaded_)
    LoadClipTable();
  constexpr std::string_view kFolder = "Music/";
  if (name.starts_with(kFolder))
    name.remove_prefix(kFolder.size());
  if (auto it = clips_.find(name); it != clips_.end())
    return it->second;
  if (reportedUnknown_.emplace(name).second)
    log_.Warning("audio: no clip \"" + std::string(name) + "\" in " + kClipTable + ".json");
  return nullptr;
}

AudioChannel* Audio::CreateChannel() {
  if (spare_.empty()) {
    channels_.push_back(std::unique_ptr<AudioChannel>(new AudioChannel(*this, nextId_++)));
  } else {
    // The fresh id keeps FindChannel from finding the new channel by its former id. A pointer kept
    // past DestroyChannel can come to mean another sound, so hold the id instead.
    spare_.back()->Reuse(nextId_++);
    channels_.push_back(std::move(spare_.back()));
    spare_.pop_back();
  }
  return channels_.back().get();
}

void Audio::DestroyChannel(AudioChannel* channel) {
  auto it = std::find_if(channels_.begin(), channels_.end(),
                         [channel](const auto& c) { return c.get() == channel; });
  // Until this point the pointer is only compared, so a stranger is never dereferenced.
  if (it == channels_.end())
    return;
  channel->Stop();
  backend_->Release(*channel);
  // Ownership moves to the spare list first; the erase then removes just the emptied slot.
  spare_.push_back(std::move(*it));
  channels_.erase(it);
}

AudioChannel* Audio::FindChannel(int id) const {
  auto it = std::find_if(channels_.begin(), channels_.end(),
                         [id](const auto& c) { return c->id() == id; });
  return it == channels_.end() ? nullptr : it->get();
}

void Audio::Tick(float dt) {
  // Written this way round so that NaN is refused along with zero and negative steps.
  if (!(dt > 0))
    return;
  // An ending clip calls the backend's Stop inside this loop, so a backend must not create or
  // destroy channels there.
  for (auto& channel : channels_)
    channel->Advance(dt);
}

void Audio::Record(const AudioChannel& channel) {
  ++playCount_;
  SoundRecord& record = played_.Push();
  record.name.assign(channel.clip()->name);  // into the slot's own buffer
  record.time = time_.time;
  record.channel = channel.id();
  record.loop = channel.loop();
  record.volume = channel.volume();
}

}  // namespace engine
