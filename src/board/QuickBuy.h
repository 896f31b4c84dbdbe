// The cannon the main screen's quick-buy button offers: among the levels at least four below the
// highest unlocked one, the cheapest gold per second of income (the first of equal ratios wins);
// level 1 while fewer than five levels are unlocked.
#pragma once

namespace mergefort {

class ShopItemData;

// What the quick buy offers when gold is short: a supply of gold for the cannon it could not buy.
struct CoinSupplyOffer {
  ShopItemData* item = nullptr;  // the quick buy's shop row
  double gold = 0;               // five minutes of the best runway income
};

class QuickBuy {
 public:
  // The shop row of the chosen cannon; none when the tables have no row for it.
  [[nodiscard]] static ShopItemData* ChooseShopItem();
  // The cannon level the choice settles on, before the shop row is looked up.
  [[nodiscard]] static int ChooseLevel();
};

}  // namespace mergefort
