// The spawn-point layout aid of a map: lays a row of spawn points out evenly.
#pragma once

#include "engine/Component.h"

namespace mergefort {

// Lays the active children of its object out in a row, `width` apart.
class EnemySpawnGrid : public engine::Component {
 public:
  float width = 6;
  void Execute();
  // Field: "width"; with "executeOnAwake": true the row is laid out when the object is made.
  void Awake() override;
  void LoadFields(const nlohmann::json& fields, engine::TemplateContext& context) override;

 private:
  bool executeOnAwake_ = false;
};

}  // namespace mergefort
