/*
 * A step's layout is filled from the template, while its played state is not held in the object
 * but read from and written to the player's stored preferences under its id. Copies with the same
 * id therefore share that state, and the id has to be loaded before it is asked for.
 */
#include "services/guide/UserGuide.h"

#include <nlohmann/json.hpp>

#include "engine/TemplateFields.h"
#include "player/PlayerPrefsTool.h"

namespace mergefort {

bool UserGuide::IsPlay() const {
  return PlayerPrefsTool::IsGuidePlayed(id);
}

void UserGuide::SetIsPlay(bool played) const {
  PlayerPrefsTool::SaveData(PlayerPrefsTool::UserGuideKey(id), played);
}

bool UserGuide::HasFingerPath() const {
  const engine::Vec3 zero{};
  // One end away from zero is enough: a path from (0, 0, 0) to (0, 80, 0) counts.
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
