/*
 * Copies the template's camMask into the shared colorGrading at Start, so the map started last
 * decides.
 */
#include "battle/Map.h"

#include "engine/TemplateFields.h"

namespace mergefort {

void Map::Start() {
  colorGrading = camMask;
}

void Map::LoadFields(const nlohmann::json& fields, engine::TemplateContext& context) {
  engine::ReadBool(fields, "camMask", &camMask, context);
}

}  // namespace mergefort
