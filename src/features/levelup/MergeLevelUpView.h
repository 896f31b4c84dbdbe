// The offer that now and then follows a manual merge of a middle-level cannon: raise the merged
// cannon two more levels for 10 diamonds or a rewarded video. The dialog opens while the merged
// piece still shows the level of the two cannons it was made of. Paying upgrades the piece at
// once (and the board is stored); a piece that moved on meanwhile (auto merge took it, or raised
// it) is left as it is and the offered cannon is created new.
#pragma once

#include <any>
#include <string_view>

#include "engine/Ref.h"
#include "features/levelup/UpgradeOfferView.h"

namespace engine {
class Label;
}  // namespace engine

namespace mergefort {

class MergeItem;
class MergeItemData;

class MergeLevelUpView : public UpgradeOfferView {
 public:
  engine::Ref<MergeItem> mergeItem;
  const MergeItemData* oldItemData = nullptr;  // the merge's result
  const MergeItemData* newItemData = nullptr;  // two levels above it, at most the top level

  MergeLevelUpView() : UpgradeOfferView("MergeLevelUpView") {}

  [[nodiscard]] std::string_view GetViewName() const override;
  void InitView() override;
  using ViewBase::OnOpen;
  void OnOpen(const std::any& value) override;  // with the merged MergeItem*

 private:
  void OnTooFewDiamonds() override;
  void OnVideoWatched() override;
  void Deliver() override;
  void OnUpgradeStart() override;

  engine::Ref<engine::Label> lblOldName, lblNewName;
};

}  // namespace mergefort
