/*
 * Places the active children along local x, starting at the parent's origin, from Awake if the
 * template asks for it or whenever Execute is called.
 */
#include "battle/EnemySpawnGrid.h"

#include "engine/GameObject.h"
#include "engine/TemplateFields.h"

namespace mergefort {

void EnemySpawnGrid::Awake() {
  if (executeOnAwake_)
    Execute();
}

void EnemySpawnGrid::Execute() {
  int i = 0;
  for (const auto& child : gameObject()->children()) {
    // Hidden children take no slot: at width 6, hiding the second of three leaves the others at 0
    // and 6.
    if (!child->activeSelf())
      continue;
    child->transform().SetLocalPosition({width * static_cast<float>(i), 0, 0});
    ++i;
  }
}

void EnemySpawnGrid::LoadFields(const nlohmann::json& fields, engine::TemplateContext& context) {
  engine::ReadFloat(fields, "width", &width, context);
  engine::ReadBool(fields, "executeOnAwake", &executeOnAwake_, context);
}

}  // namespace mergefort
