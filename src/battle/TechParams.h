// The tech percentages the battle applies: damage at each cannon build, kill gold at each spawn,
// the boom chance and damage at each hit. Reading a tech's level goes through the preferences
// store under a key built for the call, which is too dear at every ball hit; the values are kept
// here until an upgrade is bought (OnShopTechPriceChange), so every read still sees the level
// bought at that moment.
#pragma once

#include "modules/ShopTechData.h"

namespace mergefort {

// GetCurrentParam of the tech record of `type`; 0 when the shop has no such record.
[[nodiscard]] float CurrentTechParam(TechDataType type);

}  // namespace mergefort
