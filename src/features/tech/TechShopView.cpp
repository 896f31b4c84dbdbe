/*
 * Keeps the shop's list, currency labels and evolution button in step with the player's data.
 * OnOpen reads everything once and switches on the currency listeners, which then update single
 * labels until OnClose switches them off. The game timer stays registered beyond that and drives
 * RefreshEvolution, so an expired cooldown is cleared even with the shop closed. List elements are
 * created on demand by ElementAt, kept in listItem and reused at later openings.
 */
#include "features/tech/TechShopView.h"

#include <algorithm>
#include <string>

#include "board/MainView.h"
#include "config/GameConfig.h"
#include "core/EventDispatcher.h"
#include "core/Singleton.h"
#include "engine/Button.h"
#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/Grid.h"
#include "engine/Label.h"
#include "engine/NumberText.h"
#include "engine/Panel.h"
#include "engine/Resources.h"
#include "engine/Sprite.h"
#include "features/tech/EvolutionRules.h"
#include "features/tech/TechShopItem.h"
#include "modules/ModuleManager.h"
#include "modules/ShopItemModule.h"
#include "modules/ShopTechData.h"
#include "player/PlayerInfo.h"
#include "player/PlayerPrefsTool.h"
#include "services/guide/NewUserGuideView.h"
#include "ui/ViewManager.h"
#include "ui/ViewName.h"
#include "ui/ViewTools.h"

namespace mergefort {

namespace {

constexpr const char* kEvolutionIcon = "ui_common_crystal1";
constexpr const char* kElementTemplate = "TechShopItem";
constexpr int kGuideEvolve = 5;

PlayerInfo& Player() {
  return Singleton<PlayerInfo>::GetSingleton();
}

}  // namespace

// Tells a missing key from unreadable text only by the warning; callers get nullopt for both and
// treat the cooldown as over.
std::optional<int64_t> TechShopView::StoredEvolutionStart() {
  const std::string_view key = PlayerPrefsTool::TechShop_Evolution_Time_;
  if (!PlayerPrefsTool::HasKey(key))
    return std::nullopt;
  const std::string text = PlayerPrefsTool::GetDataForString(key, "");
  std::optional<int64_t> start = engine::ParseNumber<int64_t>(text);
  if (!start)
    engine::Engine::Get().log().Warning("TechShopView: the stored evolution time \"" + text +
                                        "\" is no time; the cooldown is over");
  return start;
}

std::string_view TechShopView::GetViewName() const {
  return ViewName::TechShopView;
}

void TechShopView::InitView() {
  ViewBase::InitView();
  SetIsMutex(false);
  const engine::GameObject& root = *gameObject();
  lblGold = root.FindComponent<engine::Label>("Content/GroupTop/GroupGold/lblGold");
  lblDiamonds = root.FindComponent<engine::Label>("Content/GroupTop/GroupDiamond/lblDiamonds");
  scrollPanel = root.FindComponent<engine::Panel>("Content/scrollView");
  grid = root.Find("Content/scrollView/grid");
  btnEvolution = root.FindComponent<engine::Button>("Content/GroupEvolution/btnEvolution");
  lblOK = root.FindComponent<engine::Label>("Content/GroupEvolution/btnEvolution/lblOK");
  picCrystal = root.FindComponent<engine::Sprite>("Content/GroupEvolution/picCrystal");
  lblCrystal = root.FindComponent<engine::Label>("Content/GroupEvolution/lblCrystal");
  if (!lblGold || !lblDiamonds || !scrollPanel || !grid || !btnEvolution || !lblOK || !picCrystal ||
      !lblCrystal)
    engine::Engine::Get().log().Error("TechShopView: the template lacks a part");
}

void TechShopView::OnRegisterEvent() {
  BindCloseButton();
  BindButton(btnEvolution.Get(), [this] { OnBtnEvolutionClick(); });
  EventDispatcher::Instance().AddListenerTrigger(
      EventNameList::GameTimer, EventHandler::Bind(this, &TechShopView::OnGameTimer));
}

void TechShopView::OnCancelEvent() {
  EventDispatcher::Instance().RemoveListenerTrigger(
      EventNameList::GameTimer, EventHandler::Bind(this, &TechShopView::OnGameTimer));
  // Covers a teardown while the shop is still open; after a normal close listening_ is already
  // false and this does nothing.
  Listen(false);
}

void TechShopView::Listen(bool on) {
  // Makes the call idempotent: OnClose and OnCancelEvent may both switch off, and a repeated
  // switch-on does not register the handlers twice.
  if (on == listening_)
    return;
  listening_ = on;
  EventDispatcher& events = EventDispatcher::Instance();
  // One lambda for both directions, so each event is removed with the same handler it was added
  // with; a new currency event needs just one more line below.
  const auto change = [&](EventNameList name, void (TechShopView::*handler)(const EventData&)) {
    if (on)
      events.AddListenerTrigger(name, EventHandler::Bind(this, handler));
    else
      events.RemoveListenerTrigger(name, EventHandler::Bind(this, handler));
  };
  change(EventNameList::OnCrystalsChange, &TechShopView::OnCrystalsChange);
  change(EventNameList::OnGoldChange, &TechShopView::OnGoldChange);
  change(EventNameList::OnDiamondsChange, &TechShopView::OnDiamondsChange);
}

void TechShopView::OnOpen() {
  ViewBase::OnOpen();
  // Derived from the view's own depth at this opening, so the list stays above it: a view at depth
  // 20 gives the panel 25.
  if (scrollPanel)
    scrollPanel->depth = depth() + kScrollDepthAbove;
  // Changes made while the shop was closed reached no handler here, so the labels below are filled
  // from the player's current values.
  Listen(true);
  const PlayerInfo& player = Player();
  if (lblDiamonds)
    lblDiamonds->text = std::to_string(player.Diamonds());
  if (lblGold)
    lblGold->text = ViewTools::GoldToString(player.Gold(), "F1");
  if (picCrystal)
    picCrystal->spriteName = kEvolutionIcon;
  if (lblCrystal)
    lblCrystal->text = std::to_string(player.Crystals());
  RefreshEvolution(true);
  RefreshItemList();
}

// Has side effects besides the result: the first call that finds the cooldown over enables the
// button and deletes the key. With a length of 28,800 seconds, a start at 1,000 and now at 4,600
// leave 25,200; from 29,800 on the result is 0.
int64_t TechShopView::GetLeftEvolutionTime() {
  const std::optional<int64_t> start = StoredEvolutionStart();
  const int64_t left =
      EvolutionRules::LeftTime(start, ViewTools::GetTimeStamp(), GameConfig::EnvolutionTimes);
  // The key is tested rather than start, so unreadable text is deleted too; otherwise its warning
  // would be logged again at every timer tick.
  if (left <= 0 && PlayerPrefsTool::HasKey(PlayerPrefsTool::TechShop_Evolution_Time_)) {
    if (btnEvolution)
      btnEvolution->isEnabled = true;
    PlayerPrefsTool::DeleteKey(PlayerPrefsTool::TechShop_Evolution_Time_);
  }
  return left;
}

// The timer passes false and changes only the label, as GetLeftEvolutionTime enables the button
// when the time runs out. An opening passes true and sets the button both ways, which is what
// disables it during a cooldown.
void TechShopView::RefreshEvolution(bool opening) {
  const int64_t left = GetLeftEvolutionTime();
  if (lblOK)
    lblOK->text = left <= 0 ? "GO" : ViewTools::ConvertSecondsToHours(static_cast<float>(left));
  if (opening && btnEvolution)
    btnEvolution->isEnabled = left <= 0;
}

// Returns the element for a list position, active and ready to fill, or nullptr if the template
// could not be made. A slot whose element has been destroyed counts as empty and is filled anew.
TechShopItem* TechShopView::ElementAt(size_t index) {
  if (index < listItem.size() && listItem[index]) {
    listItem[index]->gameObject()->SetActive(true);
    return listItem[index].Get();
  }
  const std::string path = std::string(GameConfig::ResourcesPath_UIItem) + kElementTemplate;
  engine::GameObject* made = engine::Engine::Get().resources().Instantiate(path, grid.Get());
  auto* element = made != nullptr ? made->GetComponent<TechShopItem>() : nullptr;
  if (element == nullptr) {
    engine::Engine::Get().log().Error("TechShopView: no list element " + path);
    engine::Destroy(made);
    return nullptr;
  }
  made->SetName(kElementTemplate + std::to_string(index + 1));
  // The max keeps the list from shrinking when a slot in the middle is refilled: index 1 in a list
  // of 4 leaves the size at 4.
  listItem.resize(std::max(listItem.size(), index + 1));
  listItem[index] = element;
  engine::Ref<TechShopView> self(this);
  // The Ref lets an element that outlives the view refuse taps instead of reaching a dead object.
  element->canBuy = [self] { return self && self->IsOpen(); };
  return element;
}

void TechShopView::RefreshItemList() {
  // Hides every element first, and ElementAt shows again those that have data. With 6 elements and
  // 4 upgrades, the last two stay hidden for reuse.
  for (const auto& item : listItem) {
    if (item)
      item->gameObject()->SetActive(false);
  }
  const ShopItemModule* shop = ModuleManager::GetShopModule();
  if (shop == nullptr || !grid)
    return;
  const int count = static_cast<int>(shop->listTechData.size());
  for (int i = 0; i < count; ++i) {
    if (TechShopItem* element = ElementAt(static_cast<size_t>(i)))
      element->OnRefresh(*shop->listTechData[static_cast<size_t>(i)], i, count);
  }
  // Laid out last, once the elements in use have been created and activated.
  if (auto* layout = grid->GetComponent<engine::Grid>())
    layout->Reposition();
}

void TechShopView::OnBtnEvolutionClick() {
  ViewManager& views = Singleton<ViewManager>::GetSingleton();
  // The name comes from this view, so the shop is closed, with its listeners off, before the
  // evolution dialog opens.
  views.CloseView(GetViewName());
  views.OpenView(ViewName::EvolutionView);
  if (NewUserGuideView* guide = NewUserGuideView::Instance)
    guide->CloseGuide(kGuideEvolve);
}

void TechShopView::OnGameTimer(const EventData&) {
  RefreshEvolution(false);
}

void TechShopView::OnCrystalsChange(const EventData& data) {
  if (lblCrystal)
    lblCrystal->text = std::to_string(data.As<int>());
}

void TechShopView::OnGoldChange(const EventData& data) {
  // This event carries several values, and the third is the amount shown; the crystal and diamond
  // events carry a single int.
  if (lblGold)
    lblGold->text = ViewTools::GoldToString(data[2].As<double>(), "F1");
}

void TechShopView::OnDiamondsChange(const EventData& data) {
  if (lblDiamonds)
    lblDiamonds->text = std::to_string(data.As<int>());
}

void TechShopView::OnClose() {
  ViewBase::OnClose();
  Listen(false);
  if (MainView* main = MainView::Instance)
    main->RegisterGoldEvent();
}

}  // namespace mergefort
