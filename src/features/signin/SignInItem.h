// One day of the sign-in calendar: "DAY{n}" ("lblDay"), the row's text ("lblDesc"), and one of two
// looks, open ("GroupOpen") or claimed ("GroupClaimed").
#pragma once

#include "engine/Component.h"
#include "engine/Ref.h"

namespace engine {
class GameObject;
class Label;
}  // namespace engine

namespace mergefort {

class SignInItemData;

class SignInItem : public engine::Component {
 public:
  void Awake() override;
  // The day of `row` (none: the table has no such day, the slot shows empty), claimed or open.
  void Refresh(const SignInItemData* row, bool claimed);
  [[nodiscard]] bool claimed() const { return claimed_; }

 private:
  engine::Ref<engine::Label> lblDay, lblDesc;
  engine::Ref<engine::GameObject> groupOpen, groupClaimed;
  bool claimed_ = false;
};

}  // namespace mergefort
