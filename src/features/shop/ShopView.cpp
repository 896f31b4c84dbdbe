/*
 * Fills the two lists, keeps the gold and diamond labels in step with the player's money, and
 * carries a video cannon from request to payout. OnOpen starts listening, fills both lists and
 * then switches to the wanted tab; the lists must be filled first, because ShowVideoOffer searches
 * them. For a video, the element's tap reaches RequestVideoCannon, the outcome arrives in
 * OnViewVideoCallBack, and DoReward pays. These steps share videoRewardId, where -1 means that
 * nothing is pending. OnClose takes the listeners off.
 */
#include "features/shop/ShopView.h"

#include <string>

#include "analytics/AnalyticsEvent.h"
#include "board/MainView.h"
#include "config/GameConfig.h"
#include "core/EventDispatcher.h"
#include "core/Singleton.h"
#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/Grid.h"
#include "engine/Label.h"
#include "engine/Panel.h"
#include "engine/Resources.h"
#include "engine/ScrollView.h"
#include "engine/Toggle.h"
#include "features/shop/ShopBillingItem.h"
#include "features/shop/ShopMergeItem.h"
#include "game/GameManager.h"
#include "modules/MergeItemModule.h"
#include "modules/ModuleManager.h"
#include "modules/ShopItemModule.h"
#include "player/PlayerInfo.h"
#include "ui/ViewManager.h"
#include "ui/ViewName.h"
#include "ui/ViewTools.h"

namespace mergefort {

namespace {

constexpr int kGoldPackType = 1;  // the Shop_Config rows that are gold packs

PlayerInfo& Player() {
  return Singleton<PlayerInfo>::GetSingleton();
}

}  // namespace

std::string_view ShopView::GetViewName() const {
  return ViewName::ShopView;
}

void ShopView::InitView() {
  ViewBase::InitView();
  SetIsMutex(false);
  const engine::GameObject& root = *gameObject();
  toggle1 = root.FindComponent<engine::Toggle>("Content/toggle1");
  toggle2 = root.FindComponent<engine::Toggle>("Content/toggle2");
  scrollView1 = root.FindComponent<engine::ScrollView>("Content/scrollView1");
  scrollView2 = root.FindComponent<engine::ScrollView>("Content/scrollView2");
  grid1 = root.Find("Content/scrollView1/grid1");
  grid2 = root.Find("Content/scrollView2/grid2");
  lblGold = root.FindComponent<engine::Label>("Content/GroupGold/lblGold");
  lblDiamonds = root.FindComponent<engine::Label>("Content/GroupDiamond/lblDiamonds");
  if (!toggle1 || !toggle2 || !scrollView1 || !scrollView2 || !grid1 || !grid2 || !lblGold ||
      !lblDiamonds)
    engine::Engine::Get().log().Error("ShopView: the template lacks a part");
}

void ShopView::OnRegisterEvent() {
  BindCloseButton();
  engine::Ref<ShopView> self(this);
  // Builds one handler per tab. A toggle going off is ignored, since the one going on does the
  // switching, and so are changes while the view is closed.
  const auto onTab = [self](ShopViewType tab) {
    return [self, tab](bool on) {
      if (self && on && self->IsOpen())
        self->SwitchTab(tab);
    };
  };
  if (toggle1)
    toggle1->onChange.push_back(onTab(ShopViewType::Armory));
  if (toggle2)
    toggle2->onChange.push_back(onTab(ShopViewType::Shop));
}

void ShopView::Listen(bool on) {
  // Makes repeated calls harmless: a second opening without a close between adds no second set of
  // handlers, which would answer each event twice.
  if (on == listening_)
    return;
  listening_ = on;
  EventDispatcher& events = EventDispatcher::Instance();
  // One list of events serves both directions, so an event added here is also removed on closing.
  const auto change = [&](EventNameList name, void (ShopView::*handler)(const EventData&)) {
    events.ListenTrigger(name, EventHandler::Bind(this, handler), on);
  };
  change(EventNameList::OnGoldChange, &ShopView::OnGoldChange);
  change(EventNameList::OnDiamondsChange, &ShopView::OnDiamondsChange);
  change(EventNameList::RefreshShopItem, &ShopView::OnShowFreeTag);
  if (on)
    video_.Listen(EventHandler::Bind(this, &ShopView::OnViewVideoCallBack));
  else
    video_.StopListening();
}

void ShopView::OnOpen(const std::any& value) {
  ViewBase::OnOpen(value);
  for (engine::ScrollView* list : {scrollView1.Get(), scrollView2.Get()}) {
    if (list == nullptr)
      continue;
    engine::Panel* panel = list->gameObject()->GetComponent<engine::Panel>();
    // The lists sit a fixed step above the view wherever it lands: a view at depth 10 puts them at
    // 15.
    if (panel != nullptr)
      panel->depth = depth() + kScrollDepthAbove;
  }
  Listen(true);
  // The events tell of later changes alone, so the present amounts are written by hand at each
  // opening.
  if (lblDiamonds)
    lblDiamonds->text = std::to_string(Player().Diamonds());
  if (lblGold)
    lblGold->text = ViewTools::GoldToString(Player().Gold(), "F1");
  RefreshItemList();
  RefreshBillingList();
  // An empty value, one of another type and the Armory tab itself all lead to the cannons.
  const ShopViewType* tab = std::any_cast<ShopViewType>(&value);
  if (tab != nullptr && *tab == ShopViewType::Shop) {
    AnalyticsEvent::SendEvent("Shop_Show");
    SwitchTab(ShopViewType::Shop);
  } else {
    AnalyticsEvent::SendEvent("Armory_Show");
    SwitchTab(ShopViewType::Armory);
  }
}

void ShopView::OnClose() {
  ViewBase::OnClose();
  Listen(false);
  // The counter animation may have run on this view's label; the main screen's shows the truth.
  if (MainView* main = MainView::Instance)
    main->RegisterGoldEvent();
}

void ShopView::SwitchTab(ShopViewType tab) {
  tab_ = tab;
  const bool armory = tab == ShopViewType::Armory;
  if (scrollView1)
    scrollView1->gameObject()->SetActive(armory);
  if (scrollView2)
    scrollView2->gameObject()->SetActive(!armory);
  // A tab chosen from code has to turn its toggle on as well; one that is already on is left
  // untouched.
  if (engine::Toggle* on = armory ? toggle1.Get() : toggle2.Get(); on != nullptr && !on->value())
    on->SetValue(true);
  if (armory)
    ShowVideoOffer();
}

template <class Element>
Element* ShopView::ElementAt(std::vector<engine::Ref<Element>>& list, engine::GameObject* grid,
                             std::string_view templateName, size_t index) {
  // A slot whose Ref has gone empty fails this test like an index past the end, and its element is
  // made anew in the same place.
  if (index < list.size() && list[index]) {
    list[index]->gameObject()->SetActive(true);
    return list[index].Get();
  }
  const std::string path =
      std::string(GameConfig::ResourcesPath_UIItem) + std::string(templateName);
  engine::GameObject* made = engine::Engine::Get().resources().Instantiate(path, grid);
  Element* element = made != nullptr ? made->GetComponent<Element>() : nullptr;
  // Covers a prefab that could not be made and one without the wanted component. In the second
  // case the object already hangs in the grid and has to be destroyed, or it would stay there as a
  // blank entry.
  if (element == nullptr) {
    engine::Engine::Get().log().Error("ShopView: no list element " + path);
    engine::Destroy(made);
    return nullptr;
  }
  made->SetName(std::string(templateName) + std::to_string(index + 1));
  made->transform().SetLocalPosition({0, 0, 0});
  made->transform().SetLocalScale({1, 1, 1});
  // The maximum keeps a refilled gap from cutting the list short: with 6 slots and index 2 it is
  // max(6, 3) = 6, while index 6 grows the list to 7.
  list.resize(std::max(list.size(), index + 1));
  list[index] = element;
  return element;
}

template <class Element, class Row>
void ShopView::FillList(std::vector<engine::Ref<Element>>& list, engine::GameObject* grid,
                        std::string_view templateName, const std::vector<Row*>& rows) {
  // Hidden first: a list that shrank keeps its spare elements, out of sight.
  for (const auto& item : list) {
    if (item)
      item->gameObject()->SetActive(false);
  }
  // Without a grid the old elements stay hidden and no row is shown.
  if (grid == nullptr)
    return;
  const int count = static_cast<int>(rows.size());
  for (int i = 0; i < count; ++i) {
    // An element that could not be made is skipped; the rows after it keep their own index.
    if (Element* element = ElementAt(list, grid, templateName, i))
      element->OnRefresh(*this, *rows[static_cast<size_t>(i)], i, count);
  }
  // Laid out last, when it is settled which elements are active.
  if (auto* layout = grid->GetComponent<engine::Grid>())
    layout->Reposition();
}

void ShopView::RefreshItemList() {
  std::vector<ShopItemData*> rows;
  if (const ShopItemModule* shop = ModuleManager::GetShopModule()) {
    // The module keeps ownership and the list is lent plain pointers. The elements hold on to them
    // in mData, so the rows must outlive that use.
    for (const auto& row : shop->listData)
      rows.push_back(row.get());
  }
  FillList(listItem, grid1.Get(), "ShopMergeItem", rows);
}

void ShopView::RefreshBillingList() {
  std::vector<ShopConfigData*> packs;
  if (const ShopItemModule* shop = ModuleManager::GetShopModule()) {
    for (const auto& row : shop->listConfigData) {
      // Index and count refer to the filtered packs: of rows with types 1, 2, 1 the two packs get
      // index 0 and 1 and a count of 2.
      if (row->Data().type == kGoldPackType)
        packs.push_back(row.get());
    }
  }
  FillList(listBillingItem, grid2.Get(), "ShopBillingItem", packs);
}

void ShopView::ShowVideoOffer() {
  const GameManager* manager = GameManager::Instance;
  const MergeItemModule* cannons = ModuleManager::GetMergeItemModule();
  if (manager == nullptr || !manager->isVideoReward || cannons == nullptr)
    return;
  // The offer goes from the player's highest unlocked level to that cannon's data, and from there
  // to the level given away. If the data for level 12 has a videoGetLevel of 8, the first element
  // of level 8 gets the button; if no element has that level, nothing changes.
  const MergeItemData* top = cannons->GetDataByLevel(Player().UnLockMaxItemLevel());
  if (top == nullptr)
    return;
  const int offered = top->Data().videoGetLevel;
  for (const auto& item : listItem) {
    const MergeItemData* cannon =
        item && item->mData != nullptr ? item->mData->GetMergeItemData() : nullptr;
    if (cannon != nullptr && cannon->Data().level == offered) {
      item->ShowVideoButton(true);
      return;
    }
  }
}

void ShopView::HideVideoButtons() {
  for (const auto& item : listItem) {
    if (item)
      item->ShowVideoButton(false);
  }
}

void ShopView::RequestVideoCannon(int itemID) {
  // Stored before the request, so the callback finds the id even if the outcome comes at once.
  videoRewardId = itemID;
  (void)video_.Request();
}

void ShopView::OnViewVideoCallBack(const EventData& data) {
  const std::optional<VideoCallBack> outcome = video_.OutcomeOf(data);
  if (!outcome)
    return;  // another view's video
  // Only a video this shop asked for, for a cannon it named, pays.
  if (*outcome == VideoCallBack::Reward && videoRewardId > 0 && IsOpen()) {
    // The id is left set here, because DoReward still needs it and clears it itself.
    DoReward();
    return;
  }
  // Any other outcome forgets the cannon, so a later reward cannot pay for it.
  videoRewardId = -1;
}

void ShopView::DoReward() {
  const std::string id = std::to_string(videoRewardId);
  AnalyticsEvent::SendEvent("Reward_ArmoryPurchase");
  AnalyticsEvent::SendEventByID("AD_ShopGetDragon");
  AnalyticsEvent::ResourceSubtractEvent(AnalyticsResourceName(AnalyticsResourceCurrency::video), 1,
                                        AnalyticsResourceName(AnalyticsResourceItemType::buy_gun),
                                        id);
  // The offer is withdrawn before the cannon is posted, so a handler that leads back to
  // ShowVideoOffer finds it gone and shows no button.
  GameManager* manager = GameManager::Instance;
  if (manager != nullptr)
    manager->isVideoReward = false;
  EventDispatcher::Instance().InvokeTrigger(EventNameList::CreateMergeItem,
                                            EventData::Array(CreateItemType::Buy, videoRewardId));
  if (manager != nullptr)
    manager->videoRewardCd = GameConfig::VideoRewardCD;
  if (MainView* main = MainView::Instance)
    main->ShopVideoRewardTitle(false);
  HideVideoButtons();
  ViewManager& views = Singleton<ViewManager>::GetSingleton();
  // The id has to be passed on before the next line clears it, and as an int, the one type the
  // dialog's OnOpen reads.
  views.OpenView(ViewName::VideoGetMergeItemView, videoRewardId);
  videoRewardId = -1;
  views.CloseView(GetViewName());
}

void ShopView::OnGoldChange(const EventData& data) {
  // The event carries an array of three doubles, handed on in order to the counter animation on
  // this view's label.
  if (GameManager* manager = GameManager::Instance)
    manager->OnGoldLabelAni(lblGold.Get(), data[0].As<double>(), data[1].As<double>(),
                            data[2].As<double>());
}

void ShopView::OnDiamondsChange(const EventData& data) {
  if (lblDiamonds)
    lblDiamonds->text = std::to_string(data.As<int>());
}

void ShopView::OnShowFreeTag(const EventData&) {
  // An event that arrives on the gold pack tab can be dropped, since SwitchTab asks for the offer
  // again on the way back to the cannons.
  if (tab_ == ShopViewType::Armory)
    ShowVideoOffer();
}

}  // namespace mergefort
