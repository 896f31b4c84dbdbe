// Placeholder bodies until the UI system lands.
#include "engine/EngineComponents.h"
#include "engine/Ui.h"

namespace engine {
void RegisterUiComponents(ComponentRegistry&) {}
Rect Widget::ScreenRect() const {
  return {};
}
Ui::Ui(Engine& engine) : engine_(engine) {}
Ui::~Ui() = default;
Widget* Ui::RaycastTopmost(Vec2) const {
  return nullptr;
}
}  // namespace engine
