// Placeholder bodies until resources, templates, preferences and audio land.
#include "engine/Audio.h"
#include "engine/EngineComponents.h"
#include "engine/Prefs.h"
#include "engine/Resources.h"

namespace engine {
void RegisterAudioComponents(ComponentRegistry&) {}
void TemplateContext::Error(std::string_view) {
  ++errors;
}
void ComponentRegistry::Register(std::string typeName, Factory factory) {
  factories_[std::move(typeName)] = std::move(factory);
}
const ComponentRegistry::Factory* ComponentRegistry::Find(std::string_view) const {
  return nullptr;
}
Resources::Resources(std::string dataDir, Log& log) : dataDir_(std::move(dataDir)), log_(log) {}
Resources::~Resources() = default;
std::shared_ptr<const std::vector<uint8_t>> Resources::LoadBytes(std::string_view) {
  return {};
}
std::shared_ptr<const Template> Resources::LoadTemplate(std::string_view) {
  return {};
}
GameObject* Resources::Instantiate(const Template*, GameObject*) {
  return nullptr;
}
GameObject* Resources::Instantiate(std::string_view, GameObject*) {
  return nullptr;
}
void Resources::UnloadUnused() {}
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
