// The shop's tabs, as the shop is opened with them.
#pragma once

namespace mergefort {

enum class ShopViewType : int {
  Armory = 0,  // cannons
  Shop = 1,    // gold packs
};

}  // namespace mergefort
