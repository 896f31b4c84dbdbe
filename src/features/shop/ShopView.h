// The shop: a tab of cannons (every shop row, each bought with gold or diamonds or shown locked,
// and the free cannon for a rewarded video when that offer is up) and a tab of gold packs for
// diamonds, with the gold and diamonds the player holds. The list elements are made once, from
// Prefab/UI/UIItem/ShopMergeItem and ShopBillingItem, named by their place ("ShopMergeItem3"), and
// reused at every opening.
#pragma once

#include <any>
#include <string_view>
#include <vector>

#include "core/EventData.h"
#include "engine/Ref.h"
#include "services/ads/RewardedVideo.h"
#include "ui/ShopViewType.h"
#include "ui/ViewBase.h"

namespace engine {
class GameObject;
class Label;
class ScrollView;
class Toggle;
}  // namespace engine

namespace mergefort {

class ShopBillingItem;
class ShopConfigData;
class ShopItemData;
class ShopMergeItem;

class ShopView : public ViewBase {
 public:
  static constexpr int kScrollDepthAbove = 5;  // the lists' panels over the view's

  int videoRewardId = -1;  // the cannon asked for by video; -1 once the video's outcome came
  std::vector<engine::Ref<ShopMergeItem>> listItem;
  std::vector<engine::Ref<ShopBillingItem>> listBillingItem;

  [[nodiscard]] std::string_view GetViewName() const override;
  void InitView() override;
  void OnRegisterEvent() override;
  using ViewBase::OnOpen;
  void OnOpen(const std::any& value) override;  // with the ShopViewType tab to show
  void OnClose() override;

  [[nodiscard]] ShopViewType currentTab() const { return tab_; }
  void SwitchTab(ShopViewType tab);
  // The free cannon of the video offer: the video button of the first element of the level the
  // offer names, while the offer is up.
  void ShowVideoOffer();
  void RequestVideoCannon(int itemID);  // an element's video button
  void DoReward();                      // the video cannon was earned

  void OnGoldChange(const EventData& data);
  void OnDiamondsChange(const EventData& data);
  void OnViewVideoCallBack(const EventData& data);
  void OnShowFreeTag(const EventData& data);

 private:
  void Listen(bool on);
  void RefreshItemList();
  void RefreshBillingList();
  void HideVideoButtons();
  template <class Element, class Row>
  void FillList(std::vector<engine::Ref<Element>>& list, engine::GameObject* grid,
                std::string_view templateName, const std::vector<Row*>& rows);
  template <class Element>
  Element* ElementAt(std::vector<engine::Ref<Element>>& list, engine::GameObject* grid,
                     std::string_view templateName, size_t index);

  RewardedVideo video_{"ShopView"};
  bool listening_ = false;
  ShopViewType tab_ = ShopViewType::Armory;
  engine::Ref<engine::Toggle> toggle1, toggle2;
  engine::Ref<engine::ScrollView> scrollView1, scrollView2;
  engine::Ref<engine::GameObject> grid1, grid2;
  engine::Ref<engine::Label> lblGold, lblDiamonds;
};

}  // namespace mergefort
