#include "services/guide/UserGuide.h"

#include <nlohmann/json.hpp>

#include "engine/Engine.h"
#include "engine/Prefs.h"
#include "engine/TemplateFields.h"

namespace mergefort {

namespace {

std::string PlayedKey(int id) {
  return "UserGuide_ID_" + std::to_string(id);
}

}  // namespace

bool UserGuide::IsPlay() const {
  // Stored as a boolean: 1 is played, anything else (or nothing) is not.
  return engine::Engine::Get().prefs().GetInt(PlayedKey(id)) == 1;
}

void UserGuide::SetIsPlay(bool played) const {
  engine::Engine::Get().prefs().SetInt(PlayedKey(id), played ? 1 : 0);
}

bool UserGuide::HasFingerPath() const {
  const engine::Vec3 zero{};
  return !(fingerStartPos == zero) || !(fingerEndPos == zero);
}

void UserGuide::Load(const nlohmann::json& fields, engine::TemplateContext& context) {
  engine::ReadInt(fields, "id", &id, context);
  engine::ReadString(fields, "name", &name, context);
  engine::ReadVec3(fields, "namePos", &namePos, context);
  engine::ReadVec3(fields, "fingerRotate", &fingerRotate, context);
  engine::ReadVec3(fields, "fingerStartPos", &fingerStartPos, context);
  engine::ReadVec3(fields, "fingerEndPos", &fingerEndPos, context);
  engine::ReadVec3(fields, "maskPos", &maskPos, context);
  engine::ReadVec3(fields, "maskScale", &maskScale, context);
  engine::ReadVec3(fields, "colliderPos", &colliderPos, context);
  engine::ReadVec3(fields, "colliderScale", &colliderScale, context);
  engine::ReadVec3(fields, "fingerPos", &fingerPos, context);
}

}  // namespace mergefort
