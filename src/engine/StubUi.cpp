// Placeholder bodies until the UI system lands.
#include "engine/Ui.h"

namespace engine {
Rect Widget::ScreenRect() const {
  return {};
}
Ui::Ui(Engine& engine) : engine_(engine) {}
Ui::~Ui() = default;
Widget* Ui::RaycastTopmost(Vec2) const {
  return nullptr;
}
}  // namespace engine
