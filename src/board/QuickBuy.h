// The cannon the main screen's quick-buy button offers: among the levels at least four below the
// highest unlocked one, the cheapest gold per second of income (the first of equal ratios wins);
// level 1 while fewer than five levels are unlocked.
#pragma once

namespace mergefort {

class ShopItemData;

class QuickBuy {
 public:
  // The shop row of the chosen cannon; none when the tables have no row for it.
  [[nodiscard]] static ShopItemData* ChooseShopItem();
  // The cannon level the choice settles on, before the shop row is looked up.
  [[nodiscard]] static int ChooseLevel();
};

}  // namespace mergefort
