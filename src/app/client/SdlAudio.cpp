/*
 * Passes the engine's channels to a Mixer, from which SDL pulls samples on its own thread. Play,
 * Stop and Update hold the device lock around their mixer call, so Mix never meets a half-made
 * change. Open starts the audio subsystem and the device together, and the destructor gives both
 * back.
 */
#include "app/client/SdlAudio.h"

#include <span>

namespace mergefort::client {

namespace {

VoiceSettings SettingsOf(const engine::AudioChannel& channel) {
  return {channel.volume(), channel.loop(), channel.mute()};
}

// Holds the device lock, so the callback never mixes while the voices change.
class DeviceLock {
 public:
  explicit DeviceLock(SDL_AudioDeviceID device) : device_(device) { SDL_LockAudioDevice(device); }
  ~DeviceLock() { SDL_UnlockAudioDevice(device_); }
  DeviceLock(const DeviceLock&) = delete;
  DeviceLock& operator=(const DeviceLock&) = delete;

 private:
  SDL_AudioDeviceID device_;
};

}  // namespace

std::unique_ptr<SdlAudioBackend> SdlAudioBackend::Open(std::string& error) {
  if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
    error = std::string("no sound: ") + SDL_GetError();
    return nullptr;
  }
  std::unique_ptr<SdlAudioBackend> backend(new SdlAudioBackend());
  SDL_AudioSpec wanted{};
  wanted.freq = kSampleRate;
  wanted.format = AUDIO_F32SYS;
  wanted.channels = 1;
  wanted.samples = 1024;  // about 23 ms: short enough for a click to follow the tap
  wanted.callback = Callback;
  // The callback keeps this address, so the backend must stay where it is for as long as the
  // device is open.
  wanted.userdata = backend.get();
  // No changes allowed: SDL converts to what the device takes, so the mixer's rate holds.
  backend->device_ = SDL_OpenAudioDevice(nullptr, 0, &wanted, nullptr, 0);
  if (backend->device_ == 0) {
    error = std::string("no sound: cannot open an audio device: ") + SDL_GetError();
    // device_ is still 0, so the destructor skips its own quit and the subsystem is released
    // exactly once.
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    return nullptr;
  }
  // SDL opens a device paused; the callback starts running from here.
  SDL_PauseAudioDevice(backend->device_, 0);
  return backend;
}

SdlAudioBackend::SdlAudioBackend() : mixer_(kSampleRate) {}

SdlAudioBackend::~SdlAudioBackend() {
  if (device_ == 0)
    return;
  // Closing ends the callback before mixer_ is destroyed.
  SDL_CloseAudioDevice(device_);
  SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

void SdlAudioBackend::Callback(void* self, Uint8* stream, int bytes) {
  // The length comes in bytes: 1024 mono float samples are 4096. The cast fits the format asked
  // for in Open.
  std::span<float> out(reinterpret_cast<float*>(stream),
                       static_cast<size_t>(bytes) / sizeof(float));
  static_cast<SdlAudioBackend*>(self)->mixer_.Mix(out);
}

void SdlAudioBackend::Play(const engine::AudioChannel& channel) {
  if (!channel.clip())
    return;
  const DeviceLock lock(device_);
  mixer_.Play(channel.id(), channel.clip()->name, channel.clip()->length, SettingsOf(channel));
}

void SdlAudioBackend::Stop(const engine::AudioChannel& channel) {
  const DeviceLock lock(device_);
  mixer_.Stop(channel.id());
}

void SdlAudioBackend::Update(const engine::AudioChannel& channel) {
  const DeviceLock lock(device_);
  mixer_.Update(channel.id(), SettingsOf(channel));
}

void SdlAudioBackend::Release(const engine::AudioChannel& channel) {
  Stop(channel);
}

void SdlAudioBackend::SetPaused(bool paused) {
  SDL_PauseAudioDevice(device_, paused ? 1 : 0);
}

}  // namespace mergefort::client
