// On each runway cell: the player level at which that cell opens.
#pragma once

#include "engine/Component.h"

namespace mergefort {

class FightCellItemLevel : public engine::Component {
 public:
  int level = 1;
  // Field "level".
  void LoadFields(const nlohmann::json& fields, engine::TemplateContext& context) override;
};

}  // namespace mergefort
