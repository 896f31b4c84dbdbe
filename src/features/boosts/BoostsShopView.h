// The boosts page of the menu screen: gold packs for diamonds, each worth a number of seconds of
// the gold per second of the best cannon the board could merge into (an empty board prices by the
// level-1 cannon). The worth is set when the page opens. A purchase shows the reward notice,
// whose button flies the gold to the page's close button.
//
// Template (below the page object): "btnClose" and the three entries
// "GroupList/Grid/BoostsShopItem", "BoostsShopItem1" and "BoostsShopItem2"; table rows past the
// third have no entry and are not shown.
#pragma once

#include <array>

#include "core/EventData.h"
#include "engine/Ref.h"
#include "features/menu/MenuViewBase.h"

namespace mergefort {

class BoostsShopItem;

class BoostsShopView : public MenuViewBase {
 public:
  static constexpr int kEntryCount = 3;

  std::array<engine::Ref<BoostsShopItem>, kEntryCount> listItem;

  [[nodiscard]] MenuViewType ViewType() const override { return MenuViewType::Boosts; }
  [[nodiscard]] std::optional<Function> UnlockFunction() const override { return Function::Boosts; }

  void InitView(MenuView& menu) override;
  void RegisterEvent() override;
  void CancelEvent() override;
  void Open() override;

  void OnBuyBoostsResult(const EventData& data);

  // The best level merging the whole board could reach, at least 1: the level the packs are
  // priced by.
  [[nodiscard]] static int PricingLevel();
};

}  // namespace mergefort
