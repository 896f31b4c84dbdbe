/*
 * Builds a shop's offers by walking its object tree in two directions. From each buy button it
 * climbs to the nearest ancestor that has a price label below it, then searches down from there
 * for the price, the level and a diamond sprite. A button without such an ancestor yields no
 * offer.
 */
#include "app/sim/behaviours/ShopOffers.h"

#include <memory>

#include "app/sim/behaviours/ViewWidgets.h"
#include "engine/Button.h"
#include "engine/GameObject.h"
#include "engine/Label.h"
#include "engine/NumberText.h"
#include "engine/Sprite.h"

namespace mergefort::sim {

namespace {

engine::GameObject* ElementOf(engine::GameObject& view, engine::GameObject& button) {
  // The climb stops short of the view: every element lies below it, so its first price label could
  // belong to another button's element.
  for (engine::GameObject* o = button.parent(); o != nullptr && o != &view; o = o->parent())
    if (LabelByWord(*o, {"price"}) != nullptr)
      return o;
  return nullptr;
}

// The number after "Lv." in any active label of the element.
std::optional<int> LevelShown(engine::GameObject& element) {
  constexpr std::string_view kPrefix = "Lv.";
  std::optional<int> level;
  for (const std::shared_ptr<engine::GameObject>& child : element.children()) {
    if (!child->activeInHierarchy())
      continue;
    if (const auto* label = child->GetComponent<engine::Label>();
        label != nullptr && label->text.starts_with(kPrefix))
      level = engine::ParseNumber<int>(std::string_view(label->text).substr(kPrefix.size()));
    // A label such as "Lv.12" gives 12. When the child itself gives no number, its own children
    // are searched before the next sibling.
    if (!level)
      level = LevelShown(*child);
    if (level)
      break;
  }
  return level;
}

bool ShowsDiamond(engine::GameObject& element) {
  for (const std::shared_ptr<engine::GameObject>& child : element.children()) {
    if (!child->activeInHierarchy())
      continue;
    if (const auto* sprite = child->GetComponent<engine::Sprite>();
        sprite != nullptr && sprite->spriteName.find("diamond") != std::string::npos)
      return true;
    if (ShowsDiamond(*child))
      return true;
  }
  return false;
}

}  // namespace

std::vector<Offer> OffersIn(engine::GameObject& view) {
  std::vector<Offer> offers;
  for (engine::Button* buy : ButtonsByWord(view, {"buy"})) {
    engine::GameObject* element = ElementOf(view, *buy->gameObject());
    if (element == nullptr)
      continue;
    Offer offer{buy};
    // An offer whose price label holds no readable amount stays in the list with an empty price,
    // so callers must test it before use.
    if (const engine::Label* price = LabelByWord(*element, {"price"}))
      offer.price = ParseShownAmount(price->text);
    offer.level = LevelShown(*element);
    offer.forDiamonds = ShowsDiamond(*element);
    offers.push_back(offer);
  }
  return offers;
}

}  // namespace mergefort::sim
