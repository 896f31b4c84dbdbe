// Building and opening the main screen, and its listeners. The view is built once, at start-up,
// and never closed; two routines run side by side after that, one frame per step: the initial
// build (board, then the stored board and the payouts that wait for it) and the opening sequence
// (stage preload and labels, currencies, the first guide step, the function buttons).
#include "board/MainView.h"

#include "analytics/AnalyticsEvent.h"
#include "board/BoardServices.h"
#include "board/StageHooks.h"
#include "core/EventDispatcher.h"
#include "core/Singleton.h"
#include "engine/Button.h"
#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/Label.h"
#include "engine/Resources.h"
#include "engine/Routines.h"
#include "engine/Sprite.h"
#include "engine/UiTween.h"
#include "game/GameManager.h"
#include "game/MainScreenHooks.h"
#include "player/PendingRewards.h"
#include "player/PlayerInfo.h"
#include "services/effects/AddCurrencyTween.h"
#include "services/guide/NewUserGuideView.h"
#include "ui/ViewManager.h"
#include "ui/ViewName.h"

namespace mergefort {

namespace {

constexpr int kGuideStage = 3;  // the stage, the options and the payouts wait for this step
constexpr int kGuideTechShop = 4;
constexpr int kTechUnlockLevel = 6;  // above it the tech-shop step and the sign-in button show

}  // namespace

ViewBase* MainView::OpenView(std::string_view name, std::any value) {
  return BoardServices::OpenView(name, std::move(value));
}

std::string_view MainView::GetViewName() const {
  return ViewName::MainView;
}

// Goes through Child, so a missing object is logged twice, once there and once here, while an
// object that lacks the component is logged once. The null result is stored as an empty Ref, and
// whoever uses that Ref has to test it. The template's body stands in this source file, so another
// file of the class that wants to call it needs the definition moved to a header.
template <class T>
T* MainView::Widget(std::string_view path) const {
  engine::GameObject* o = Child(path);
  T* found = o != nullptr ? o->GetComponent<T>() : nullptr;
  if (found == nullptr)
    engine::Engine::Get().log().Error("MainView: no widget at \"" + std::string(path) + "\"");
  return found;
}

engine::GameObject* MainView::Child(std::string_view path) const {
  engine::GameObject* o = gameObject()->Find(path);
  if (o == nullptr)
    engine::Engine::Get().log().Error("MainView: no object at \"" + std::string(path) + "\"");
  return o;
}

// A null button is passed over, so a widget missing from the scene costs its click and nothing
// more. Handlers are appended without a check for duplicates: binding twice makes one click run
// the handler twice. The lambda keeps a bare this and OnCancelEvent does not take it off again, so
// the button must not be clicked once the view is destroyed.
void MainView::BindButton(engine::Button* button, void (MainView::*handler)()) {
  if (button != nullptr)
    button->onClick.push_back([this, handler] { (this->*handler)(); });
}

// Has to run before OnRegisterEvent, which binds the buttons looked up here and would silently
// skip Refs that are still empty. A failed lookup is logged and leaves its Ref empty; the rest of
// the set-up goes on.
void MainView::InitView() {
  ViewBase::InitView();
  Instance.Set(this);
  OfferMainScreenHooks();
  SetIsMutex(false);

  if (engine::GameObject* scene = gameObject()->parent(); scene != nullptr) {
    // The board hangs below the scene's "SceneRoot/Cells"; the view sits below the UI root.
    engine::GameObject* top = scene;
    // Climbs until the parent is the engine's root or there is none. With root > Scene > UiRoot >
    // view, it starts at UiRoot, steps to Scene and stops there. The path is then searched with
    // Find and not with Child, so a failure leaves cellParent empty without a log line.
    while (top->parent() != nullptr && top->parent() != &engine::Engine::Get().root())
      top = top->parent();
    cellParent = top->Find("SceneRoot/Cells");
  }
  effectPanel = Child("EffectPanel");
  goldParent = Child("GoldParent");
  groupGold = Child("GroupPlayerInfo/piclGoldBg/Group_Gold");
  lblGold = Widget<engine::Label>("GroupPlayerInfo/piclGoldBg/Group_Gold/lblGoldValue");
  btnAddGold = Widget<engine::Button>("GroupPlayerInfo/piclGoldBg/btnAddGold");
  lblDiamonds = Widget<engine::Label>("GroupPlayerInfo/piclDiamondBg/lblDiamondsValue");
  btnAddDiamond = Widget<engine::Button>("GroupPlayerInfo/piclDiamondBg/btnAddDiamond");
  lblStageLevel = Widget<engine::Label>("GroupPlayerInfo/picStageLvBg/lblLevel");
  lblPlayerLevel = Widget<engine::Label>("GroupPlayerInfo/picPlayerLvBg/lblPlayerLevel");
  picExpBar = Widget<engine::Sprite>("GroupPlayerInfo/picPlayerLvBg/picExpBar");
  picDelete = Child("GroupBottom/Delete/picDelete");
  btnShop = Widget<engine::Button>("GroupBottom/BtnShop");
  btnTechShop = Widget<engine::Button>("GroupBottom/BtnTechShop");
  btnQuickBuy = Widget<engine::Button>("GroupBottom/BtnQuickBuy");
  picQuickBuyIcon = Widget<engine::Sprite>("GroupBottom/BtnQuickBuy/picIcon");
  lblQuickBuyPrice = Widget<engine::Label>("GroupBottom/BtnQuickBuy/lblPrice");
  btnSpin = Widget<engine::Button>("GroupBottom/BtnSpin");
  objVideoReward = Child("GroupBottom/BtnShop/picVideo");
  btnLogin = Widget<engine::Button>("Function/btnLogin");
  btnOption = Widget<engine::Button>("Function/btnOption");
  btnBoosts = Widget<engine::Button>("Function/btnBoosts");
  btnQuests = Widget<engine::Button>("Function/btnQuests");
  btnDoubleSpeed = Widget<engine::Button>("Function/btnDoubleSpeed");
  btnAutoMerge = Widget<engine::Button>("Function/btnAutoMerge");
  btnDoubleRevenue = Widget<engine::Button>("Function/btnDoubleRevenue");
  btnDoubleDamage = Widget<engine::Button>("Function/btnDoubleDamage");
  btnBoss = Widget<engine::Button>("Function/btnBoss");
  effectGoldRain = Child("GroupEffect/Effect_GoldRain");
  addCurrencyTween = Child("GroupEffect/AddCurrencyTween");
  addCurrencyTween1 = Child("GroupEffect/AddCurrencyTween1");
  goldPoint = Child("GroupEffect/GPoint");
  diamondPoint = Child("GroupEffect/DPoint");
  crystalPoint = Child("GroupEffect/CPoint");
  picFinger = Child("GroupFinger/picFinger");
  fingerTween = Widget<engine::TweenPosition>("GroupFinger/picFinger");
  groupTreasure = Child("GroupTreasure");
  btnTreasure = Widget<engine::Button>("GroupTreasure/Group_Box_Move/Group_Box_Part");
  groupLevelUpReward = Child("GroupLevelUpReward");
  // Both arrays are emptied first, so that a repeated call does not append a second set of rows.
  rewardItemArray.clear();
  rewardItemStartPosArray.clear();
  for (const char* row : {"GroupLevelUpReward/RewardItem1", "GroupLevelUpReward/RewardItem2",
                          "GroupLevelUpReward/RewardItem3"}) {
    engine::GameObject* item = Child(row);
    // A missing row still takes its place in both arrays, as an empty Ref and a zero position, so
    // that one index means the same row in each. If the second object is missing, index 2 is still
    // RewardItem3.
    rewardItemArray.emplace_back(item);
    rewardItemStartPosArray.push_back(item != nullptr ? item->transform().localPosition()
                                                      : engine::Vec3{});
  }
  groupFunctionUnLock = Child("GroupFunctionUnLock");
  picFunctionUnLockIcon = Widget<engine::Sprite>("GroupFunctionUnLock/picIcon");

  // Started last because InitialBuild hands cellParent to the board; the lookups are finished even
  // if the routine's first part runs at once.
  engine::Engine::Get().routines().Start(*this, InitialBuild());
}

// The one table behind both adding and removing: OnRegisterEvent and OnCancelEvent walk the same
// entries, so a listener added here is also taken off again. A listener that must outlive the
// view, like the coin arrival, has to stay out of it.
const std::vector<MainView::Listener>& MainView::Listeners() {
  static const std::vector<Listener> listeners = {
      {EventNameList::CreateMergeItem, &MainView::OnCreateMergeItem},
      {EventNameList::OnItemMergeTwoDelete, &MainView::OnItemMergeTwoDelete},
      {EventNameList::OnItemMerge, &MainView::OnItemMerge},
      {EventNameList::OnMergeLevelUp, &MainView::OnMergeLevelUp},
      {EventNameList::OnDragItemStart, &MainView::OnDragStart},
      {EventNameList::OnDragItemMove, &MainView::OnDragMove},
      {EventNameList::OnDragItemEnd, &MainView::OnDragEnd},
      {EventNameList::OnDragMoveCell, &MainView::OnDragMoveCell},
      {EventNameList::DeleteMergeItem, &MainView::OnDeleteMergeItem},
      {EventNameList::OnRunwayAddItem, &MainView::OnRunwayAddItemEvent},
      {EventNameList::OnCellCountChange, &MainView::OnCellCountChange},
      {EventNameList::OnRunwayCountChange, &MainView::OnSaveCellEvent},
      {EventNameList::OnApplicationQuit, &MainView::OnSaveCellEvent},
      {EventNameList::OnSaveCellData, &MainView::OnSaveCellEvent},
      {EventNameList::OnGoldChange, &MainView::OnGoldChange},
      {EventNameList::OnDiamondsChange, &MainView::OnDiamondsChange},
      {EventNameList::OnStageLevelChange, &MainView::OnStageLevelChange},
      {EventNameList::OnExpChange, &MainView::OnExpChange},
      {EventNameList::OnPlayerLevelUp, &MainView::OnPlayerLevelUp},
      {EventNameList::OnUnLockItemMaxLevelChange, &MainView::OnUnLockItemMaxLevelChange},
      {EventNameList::OnShopItemPriceChange, &MainView::OnShopItemPriceChange},
      {EventNameList::OnBuyShopTechItem, &MainView::OnBuyShopTechItem},
      {EventNameList::GameTimer, &MainView::OnGameTimer},
      {EventNameList::NoTouchEvent, &MainView::OnFingerSlider},
      {EventNameList::OnFunctionUnLock, &MainView::OnFunctionUnLock},
      {EventNameList::OnShowSignInNewIcon, &MainView::OnShowSignInNewIcon},
      {EventNameList::OnShowQuestsNewIcon, &MainView::OnShowQuestsNewIcon},
      {EventNameList::OnShowSpinNewIcon, &MainView::OnShowSpinNewIcon},
      {EventNameList::OnGuideData, &MainView::OnGuideData},
      {EventNameList::OnEvolutionDataChange, &MainView::OnEvolutionDataChange},
  };
  return listeners;
}

void MainView::OnRegisterEvent() {
  EventDispatcher& events = EventDispatcher::Instance();
  for (const Listener& l : Listeners())
    events.AddListenerTrigger(l.name, EventHandler::Bind(this, l.handler));
  // The coin arrival stays subscribed for the whole run, even past the view.
  events.AddListenerTrigger(EventNameList::OnGoldTweenPlay,
                            EventHandler::Bind(this, &MainView::OnGlodGroupTween));

  BindButton(btnShop.Get(), &MainView::OnShopClick);
  BindButton(btnTechShop.Get(), &MainView::OnTechShopClick);
  BindButton(btnQuickBuy.Get(), &MainView::OnQuickBuyClick);
  BindButton(btnDoubleSpeed.Get(), &MainView::OnDoubleSpeedClick);
  BindButton(btnAutoMerge.Get(), &MainView::OnAutoMergeClick);
  BindButton(btnDoubleRevenue.Get(), &MainView::OnDoubleRevenueClick);
  BindButton(btnDoubleDamage.Get(), &MainView::OnDoubleDamageClick);
  BindButton(btnTreasure.Get(), &MainView::OnTreasureClick);
  BindButton(btnSpin.Get(), &MainView::OnSpinClick);
  BindButton(btnBoosts.Get(), &MainView::OnBoostsClick);
  BindButton(btnQuests.Get(), &MainView::OnQuestsClick);
  BindButton(btnLogin.Get(), &MainView::OnLoginClick);
  BindButton(btnOption.Get(), &MainView::OnOptionClick);
  BindButton(btnBoss.Get(), &MainView::OnBossClick);
  BindButton(btnAddGold.Get(), &MainView::OnAddCurrencyClick);
  if (engine::GameObject* crystals = addCurrencyTween1.Get()) {
    // This callback holds a Ref and tests it, unlike the button handlers with their bare this, so
    // an animation that ends after the view is gone does nothing. Without the component nothing is
    // hooked up, and OnEndTween1Reward is not called from here.
    if (auto* fly = crystals->GetComponent<AddCurrencyTween>())
      fly->onFinished.push_back([self = engine::Ref<MainView>(this)] {
        if (self)
          self->OnEndTween1Reward();
      });
  }
  // Shares its handler with btnAddGold; the handler gets no argument that tells which of the two
  // was pressed.
  BindButton(btnAddDiamond.Get(), &MainView::OnAddCurrencyClick);
}

void MainView::OnCancelEvent() {
  EventDispatcher& events = EventDispatcher::Instance();
  for (const Listener& l : Listeners())
    events.RemoveListenerTrigger(l.name, EventHandler::Bind(this, l.handler));
  // Must come before Instance is cleared: afterwards the test would fail and the hooks would keep
  // lambdas that point to this view. The test also leaves the hooks alone when another view has
  // since become the live one.
  if (Instance == this)
    MainScreenHooks::calls = MainScreenHooks::Calls{};
  Instance.Clear(this);
}

// The bootstrap object drives these; it is built below the board and cannot name the screen.
void MainView::OfferMainScreenHooks() {
  // The whole set is replaced at once, so a hook not named here ends up with its default. The
  // initializers have to follow the order in which Calls declares its members.
  MainScreenHooks::calls = MainScreenHooks::Calls{
      .checkDragonQueue =
          [this] {
            // This hook alone is dropped while the view is inactive; the other three run
            // regardless.
            if (IsActive())
              CheckDragonQueue();
          },
      .onOffLineReward = [this] { OnOffLineReward(); },
      .shopVideoRewardTitle = [this](bool show) { ShopVideoRewardTitle(show); },
      .showTreasureReward = [this](bool show) { ShowTreasureReward(show); },
  };
}

engine::Routine MainView::InitialBuild() {
  board_ = std::make_unique<Board>(*this);
  board_->Build(cellParent.Get());
  co_await engine::NextFrame();
  // Asked before the read, so that nothing ReadCellData does can change the answer.
  const bool stored = board_->HasStoredCellData();
  board_->ReadCellData();
  if (!stored)
    board_->CreateGuideItem(1, Board::CellFightMaxCount, false);
  // A cannon bought while the app went with the buy offer up: the offer is gone, the cannon not.
  if (const int held = PendingRewards::TakeBoughtCannon(); held > 0)
    board_->OnCreateMergeItem(EventData::Array(CreateItemType::Buy, held));
  // Runs once the stored pieces, the guide piece or a held cannon have been asked for, and before
  // the payouts below, so that a payout sized by the rate does not work from an older one.
  RefreshGoldSecond();
  // A missing guide counts as a step not played, so the payouts are skipped in that case too.
  if (NewUserGuideView* guide = NewUserGuideView::Instance;
      guide != nullptr && guide->IsPlayed(kGuideStage)) {
    OnOffLineReward();
    CheckTurntableReward();
  }
}

void MainView::OnOpen() {
  ViewBase::OnOpen();
  engine::Engine::Get().routines().Start(*this, OpeningSequence());
}

// Each co_await spreads the work over another frame. PreLoadMap runs in the first part and
// LevelStart in the third, so the preload has a head start of two frames.
engine::Routine MainView::OpeningSequence() {
  StageHooks::PreLoadMap();
  OnRefreshGameInfo();
  co_await engine::NextFrame();
  OnRefreshPlayerInfo();
  co_await engine::NextFrame();
  ShopVideoRewardTitle(false);
  StartFirstGuide();
  // Read once, after StartFirstGuide. If step 3 is not played at this moment, the option button is
  // hidden and the stage is not started here; OnGuideData does both when its event carries 3.
  const bool guideDone =
      NewUserGuideView::Instance != nullptr && NewUserGuideView::Instance->IsPlayed(kGuideStage);
  if (btnOption)
    btnOption->gameObject()->SetActive(guideDone);
  ShowSignInButton();
  if (guideDone)
    StageHooks::LevelStart();
  co_await engine::NextFrame();
  CheckFunctionUnlock();
}

// Starts at most one step per call: the earliest unplayed one in the order first, 2, 3, 4. With
// the first step and step 2 played, it starts 3 and does not look at 4.
void MainView::StartFirstGuide() {
  NewUserGuideView* guide = NewUserGuideView::Instance;
  if (guide == nullptr || guide->listGuide.empty())
    return;
  // The first step's id comes from the list itself, and front() needs the empty check above. The
  // later steps use fixed ids.
  const int first = guide->listGuide.front().id;
  if (!guide->IsPlayed(first)) {
    guide->StartGuide(first);
    // Sent for the first step alone; starting a later one here reports nothing.
    AnalyticsEvent::SendEventByID("Guide_Show");
  } else if (!guide->IsPlayed(2)) {
    guide->StartGuide(2);
  } else if (!guide->IsPlayed(kGuideStage)) {
    guide->StartGuide(kGuideStage);
  } else if (!guide->IsPlayed(kGuideTechShop) &&
             Singleton<PlayerInfo>::GetSingleton().TotalUnLockMaxItemLevel() > kTechUnlockLevel) {
    // Reached when step 3 is played and the level is above 6: at 6 nothing starts, at 7 this step
    // does.
    guide->StartGuide(kGuideTechShop);
  }
}

void MainView::OnGuideData(const EventData& data) {
  // The event's value is read as an int step id, and steps other than 3 are ignored.
  if (data.As<int>() != kGuideStage)
    return;
  if (btnOption)
    btnOption->gameObject()->SetActive(true);
  StageHooks::LevelStart();
}

}  // namespace mergefort
