/*
 * Reads the level at which a runway cell opens from its template fields.
 */
#include "board/FightCellItemLevel.h"

#include "engine/TemplateFields.h"

namespace mergefort {

void FightCellItemLevel::LoadFields(const nlohmann::json& fields,
                                    engine::TemplateContext& context) {
  engine::ReadInt(fields, "level", &level, context);
}

}  // namespace mergefort
