// The offers of a shop-like view (the cannon shop, the tech shop) as a player reads them: each
// enabled buy button with the price, the level and the currency its list element shows.
#pragma once

#include <optional>
#include <vector>

namespace engine {
class Button;
class GameObject;
}  // namespace engine

namespace mergefort::sim {

struct Offer {
  engine::Button* buy = nullptr;
  std::optional<double> price;  // as shown, "1.5K" read as 1500
  std::optional<int> level;     // the "Lv.N" of the element
  bool forDiamonds = false;     // the element shows a diamond as its currency
};

// The element of a buy button is its nearest ancestor below `view` that shows a price label.
std::vector<Offer> OffersIn(engine::GameObject& view);

}  // namespace mergefort::sim
