// Placeholder bodies until audio lands.
#include "engine/Audio.h"
#include "engine/EngineComponents.h"

namespace engine {
void RegisterAudioComponents(ComponentRegistry&) {}
Audio::Audio(std::unique_ptr<AudioBackend> backend) : backend_(std::move(backend)) {}
Audio::~Audio() = default;
}  // namespace engine
