// One step of the new-user guide as the overlay's template sets it: the text and where it stands,
// the finger's path, where the spotlight closes in and the opening the touch blocker leaves.
// Positions are UI pixels from the centre of the 540x960 screen, y down; scales are multiples of
// the overlay's base sizes (NewUserGuideView::kMaskSize, kOpeningSize).
#pragma once

#include <nlohmann/json_fwd.hpp>
#include <string>

#include "engine/Math.h"

namespace engine {
class TemplateContext;
}

namespace mergefort {

class UserGuide {
 public:
  int id = 0;        // 1 to 8
  std::string name;  // the step's text
  engine::Vec3 namePos{};
  engine::Vec3 fingerRotate{};  // Euler degrees
  engine::Vec3 fingerStartPos{};
  engine::Vec3 fingerEndPos{};  // both zero: the finger does not move
  engine::Vec3 maskPos{};
  engine::Vec3 maskScale{1, 1, 1};
  engine::Vec3 colliderPos{};
  engine::Vec3 colliderScale{1, 1, 1};
  engine::Vec3 fingerPos{};  // kept with the step's data; nothing reads it

  // Whether the step has been shown and finished; stored under "UserGuide_ID_" + id.
  [[nodiscard]] bool IsPlay() const;
  void SetIsPlay(bool played) const;
  [[nodiscard]] bool HasFingerPath() const;

  // Keys "id", "name", and the vectors by their field names as [x, y, z].
  void Load(const nlohmann::json& fields, engine::TemplateContext& context);
};

}  // namespace mergefort
