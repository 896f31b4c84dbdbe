#include <vector>

#include "app/GameSession.h"
#include "app/dump/Sections.h"
#include "engine/Label.h"

namespace mergefort {

nlohmann::json DumpUi(GameSession& session) {
  nlohmann::json labels = nlohmann::json::object();
  for (const engine::Label* label :
       session.engine().root().GetComponentsInChildren<engine::Label>()) {
    if (!label->isActiveAndEnabled())
      continue;
    // Two labels on one path (siblings of one name) keep the first, as a path lookup would.
    labels.emplace(label->gameObject()->Path(), label->text);
  }
  return labels;
}

}  // namespace mergefort
