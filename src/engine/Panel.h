// A panel groups the widgets below it for drawing and touches: panels are ordered by depth, then
// render queue, and every widget belongs to its nearest panel. Depths are absolute, not relative to
// an enclosing panel, so a view manager can place a nested effect panel just above its view.
#pragma once

#include "engine/Component.h"

namespace engine {

class Panel : public Component {
 public:
  Panel() : Component(ComponentKind::Panel) {}

  int depth = 0;           // larger is drawn later and touched first
  int renderQueue = 3000;  // second key after depth; base for effects drawn with the panel
  float alpha = 1;         // fades every widget of the panel

  // Keys: "depth", "renderQueue", "alpha".
  void LoadFields(const nlohmann::json& fields, TemplateContext& context) override;
};

}  // namespace engine
