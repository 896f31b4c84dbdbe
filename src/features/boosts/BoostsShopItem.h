// One gold pack of the boosts page: a number of seconds of the gold of the best cannon the board
// could merge into, for diamonds. Its worth is set when the page opens and kept until it opens
// again; a second tap within a second of a purchase buys nothing.
//
// Template (below the item): "lblName", "lblDes", "lblGold", "btnBuy" with "btnBuy/lblPrice".
#pragma once

#include <functional>

#include "board/ItemBase.h"
#include "engine/Ref.h"

namespace engine {
class Button;
class Label;
}  // namespace engine

namespace mergefort {

class BoostsShopData;

class BoostsShopItem : public ItemBase {
 public:
  static constexpr float kCoolDownSeconds = 1;

  const BoostsShopData* data = nullptr;
  double goldValue = 0;  // the gold the pack gives
  bool isCD = false;     // a purchase happened less than a second ago (see CoolingDown)

  void Init() override;
  void OnRegisterEvent() override;

  // Shows the pack at the worth of `goldSecond` gold a second.
  void Refresh(const BoostsShopData& pack, double goldSecond);
  void OnBtnBuyClick();
  // Whether taps reach the buy button (the page is open).
  std::function<bool()> canBuy;

 private:
  // isCD, cleared once the second is over: a clock, not a routine, as the page may be hidden
  // (and its routines stopped) within that second.
  bool CoolingDown();

  bool initialized_ = false;
  double coolDownEnd_ = 0;  // unscaled seconds
  engine::Ref<engine::Label> lblName, lblDes, lblGold, lblPrice;
  engine::Ref<engine::Button> btnBuy;
};

}  // namespace mergefort
