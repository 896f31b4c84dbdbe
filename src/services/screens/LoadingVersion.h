// Shows the app's version string on a label of the loading scene: its own label unless the
// template names another ("label": a path below its object).
#pragma once

#include <string>

#include "engine/Component.h"

namespace mergefort {

class LoadingVersion : public engine::Component {
 public:
  std::string label;  // path of the label below this object; empty: the label on it

  void Start() override;
  // Key "label".
  void LoadFields(const nlohmann::json& fields, engine::TemplateContext& context) override;
};

}  // namespace mergefort
