// The tech shop: the permanent upgrades bought with crystals, and the evolution that restarts the
// run for crystals once its 8-hour cooldown is over. The cooldown's label counts down every
// second of the game timer, also while the shop is hidden.
//
// Template: "Content/GroupTop/GroupGold/lblGold", "Content/GroupTop/GroupDiamond/lblDiamonds", the
// list "Content/scrollView" (a Panel) with its Grid "Content/scrollView/grid", the evolution area
// "Content/GroupEvolution" with "btnEvolution" (its countdown "btnEvolution/lblOK"), "picCrystal"
// and "lblCrystal", and "Content/btnClose". List elements are "Prefab/UI/UIItem/TechShopItem".
#pragma once

#include <cstdint>
#include <optional>
#include <string_view>
#include <vector>

#include "core/EventData.h"
#include "engine/Ref.h"
#include "ui/ViewBase.h"

namespace engine {
class Button;
class GameObject;
class Label;
class Panel;
class Sprite;
}  // namespace engine

namespace mergefort {

class TechShopItem;

class TechShopView : public ViewBase {
 public:
  static constexpr int kScrollDepthAbove = 5;

  std::vector<engine::Ref<TechShopItem>> listItem;

  [[nodiscard]] std::string_view GetViewName() const override;
  void InitView() override;
  void OnRegisterEvent() override;  // the game timer, for the life of the shop
  void OnCancelEvent() override;
  using ViewBase::OnOpen;
  void OnOpen() override;
  void OnClose() override;

  // The stored start of the running cooldown (Unix seconds); none when there is none or the
  // stored text is no time.
  [[nodiscard]] static std::optional<int64_t> StoredEvolutionStart();
  // The seconds left of the evolution cooldown; once it is over the stored start goes and the
  // evolution button is enabled.
  int64_t GetLeftEvolutionTime();
  void RefreshEvolution(bool opening);
  void RefreshItemList();

  void OnBtnEvolutionClick();
  void OnGameTimer(const EventData& data);
  void OnCrystalsChange(const EventData& data);
  void OnGoldChange(const EventData& data);
  void OnDiamondsChange(const EventData& data);

 private:
  void Listen(bool on);
  TechShopItem* ElementAt(size_t index);

  bool listening_ = false;
  engine::Ref<engine::Label> lblGold, lblDiamonds, lblCrystal, lblOK;
  engine::Ref<engine::Sprite> picCrystal;
  engine::Ref<engine::Button> btnEvolution;
  engine::Ref<engine::Panel> scrollPanel;
  engine::Ref<engine::GameObject> grid;
};

}  // namespace mergefort
