// Placeholder bodies until preferences and audio land.
#include "engine/Audio.h"
#include "engine/EngineComponents.h"
#include "engine/Prefs.h"

namespace engine {
void RegisterAudioComponents(ComponentRegistry&) {}
Prefs::Prefs(std::string saveDir, Log& log) : saveDir_(std::move(saveDir)), log_(log) {}
Prefs::~Prefs() = default;
int Prefs::GetInt(std::string_view, int fallback) const {
  return fallback;
}
float Prefs::GetFloat(std::string_view, float fallback) const {
  return fallback;
}
std::string Prefs::GetString(std::string_view, std::string_view fallback) const {
  return std::string(fallback);
}
bool Prefs::HasKey(std::string_view) const {
  return false;
}
void Prefs::SetInt(std::string_view, int) {}
void Prefs::SetFloat(std::string_view, float) {}
void Prefs::SetString(std::string_view, std::string_view) {}
void Prefs::DeleteKey(std::string_view) {}
void Prefs::DeleteAll() {}
void Prefs::Tick(double) {}
void Prefs::Flush() {}
Audio::Audio(std::unique_ptr<AudioBackend> backend) : backend_(std::move(backend)) {}
Audio::~Audio() = default;
}  // namespace engine
