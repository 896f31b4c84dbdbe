// The offer that now and then takes a cannon bought with gold over (BuyLevelUpRoll): the same
// purchase as a cannon a few levels higher, for 10 diamonds or a rewarded video. The bought
// cannon is held in the save (PendingRewards) while the offer shows; paying swaps the held cannon
// for the upgraded one, and the close delivers whichever is held, so nothing is lost to a quit.
#pragma once

#include <any>
#include <map>
#include <string_view>

#include "features/levelup/UpgradeOfferView.h"

namespace mergefort {

class MergeItemData;

class BuyLevelUpView : public UpgradeOfferView {
 public:
  // The range the upgraded level is drawn from: [unlocked - lo, unlocked - hi].
  struct Bounds {
    int lo = 4;
    int hi = 2;
    bool operator==(const Bounds&) const = default;
  };

  std::map<int, int> dicItemList;  // level -> cannons of that level on the board
  const MergeItemData* buyItemData = nullptr;
  const MergeItemData* newItemData = nullptr;

  BuyLevelUpView() : UpgradeOfferView("BuyLevelUpView") {}

  [[nodiscard]] std::string_view GetViewName() const override;
  using ViewBase::OnOpen;
  void OnOpen(const std::any& value) override;  // with the bought cannon's MergeItemData*
  void OnClose() override;

  // The bounds by how many cannons of the four highest unlocked levels the board holds.
  [[nodiscard]] static Bounds ChooseBounds(int unlocked, const std::map<int, int>& counts);
  // The upgraded level of a bought level `bought`: a draw in the bounds, at least one above.
  [[nodiscard]] int GetUpLevel(int bought);

 private:
  void OnTooFewDiamonds() override;
  void Deliver() override;
  void CountBoardCannons();
};

}  // namespace mergefort
