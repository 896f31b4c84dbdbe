// The main screen: always open under every dialog. It shows the head-up display (gold, diamonds,
// player level and experience, stage), the function and boost buttons, the shop and quick-buy
// buttons, and the banners and hints; it keeps the runway list, the cannons that earn, from which
// it works out gold per second; it opens cells and runway slots on level-ups with a reward
// animation, counts the boosts down, offers and pays the treasure chest and the pending spin
// reward, resets the run after an evolution and starts and stops the runway cannons' aiming.
//
// The class is split by concern: MainView.cpp (building, listeners, opening), MainView_hud.cpp,
// MainView_runway.cpp, MainView_levelUp.cpp, MainView_boosts.cpp, MainView_rewards.cpp,
// MainView_buttons.cpp and MainViewBanners.cpp (banners, badges, fly-ins and the idle hint).
#pragma once

#include <any>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "board/Board.h"
#include "config/GameEnums.h"
#include "core/EventData.h"
#include "core/EventNameList.h"
#include "engine/Math.h"
#include "engine/Ref.h"
#include "engine/Routines.h"
#include "engine/SessionState.h"
#include "ui/ViewBase.h"

namespace engine {
class Button;
class GameObject;
class Label;
class Sprite;
class TweenPosition;
class TweenScale;
}  // namespace engine

namespace mergefort {

class CellItem;
class MergeItem;
class MergeItemData;
class ShopItemData;

class MainView : public ViewBase, public BoardHost {
 public:
  static inline engine::SceneInstance<MainView> Instance;  // the live main screen, or none

  // The layer the coins of killed enemies fly in, and the point they fly to.
  [[nodiscard]] engine::GameObject* GoldParent() const { return goldParent.Get(); }
  [[nodiscard]] engine::GameObject* GoldPoint() const { return goldPoint.Get(); }

  // One runway piece as gold per second sees it.
  struct RunwayGold {
    double goldSecond = 0;
    bool isFight = false;  // stands on a runway cell
  };
  // The rate the profile shows: the runway pieces on runway cells, rounded (halves away from 0).
  [[nodiscard]] static double SumFightGold(const std::vector<RunwayGold>& pieces);
  // The rate rewards are sized by: the five best pieces of the list, on a runway cell or not.
  [[nodiscard]] static double SumBestFiveGold(std::vector<RunwayGold> pieces);
  // A boost's remaining time as "MM:SS" (minutes may pass 59: 3600 s is "60:00").
  [[nodiscard]] static std::string BoostTimeText(int seconds);

  std::vector<engine::Ref<MergeItem>> listMergeRunItem;  // at most the profile's RunwayCount
  std::vector<RunwayGold> runwayGold_;                   // RefreshGoldSecond's, kept for reuse
  ShopItemData* quickBuyShopData = nullptr;
  engine::RoutineHandle treasureTweenCoroutine;
  // The pending opening of the level-up dialog: it opens the dialog of the first level in
  // levelUpQueue, the levels reached whose dialog has not shown yet.
  std::function<void()> openLevelUpViewEvent;
  std::vector<int> levelUpQueue;
  std::function<void()> ShowFunctionUnLockTweenEvent;

  // Opens a view by name; a view whose class the game does not have yet opens nothing (logged).
  static ViewBase* OpenView(std::string_view name, std::any value = {});

  [[nodiscard]] std::string_view GetViewName() const override;
  void InitView() override;
  void OnRegisterEvent() override;
  void OnCancelEvent() override;
  using ViewBase::OnOpen;
  void OnOpen() override;

  // ---- the board (MainView_board.cpp) ----
  [[nodiscard]] Board* board() const { return board_.get(); }
  MergeItem* CreateMergeItem(const MergeItemData* data, engine::GameObject* parent, bool isBox,
                             bool isBuy, bool isGolden) override;
  engine::Component& BoardRoutineHost() override { return *this; }
  [[nodiscard]] std::vector<const MergeItem*> RunwayPieces() const override;
  void CheckDragonQueue();
  void OnBtnQuickBuyClick();
  void OnOffLineReward();
  void SaveBoard() const;
  // The pieces standing in the open runway cells, in cell order.
  [[nodiscard]] std::vector<MergeItem*> RunwayCellPieces() const;

  // ---- head-up display (MainView_hud.cpp) ----
  void OnRefreshPlayerInfo();
  void OnRefreshGameInfo();
  void RefreshQuickBuyItem();
  void RegisterGoldEvent();  // the gold label to the current gold
  void OnRefreshBossInfo();

  // ---- runway list and gold per second (MainView_runway.cpp) ----
  void OnRunwayAddItem(MergeItem* piece);
  void RemoveRunwayItem(int dragIndex);  // every entry of that cell goes
  void ClearRunwayList();
  void RefreshGoldSecond();
  [[nodiscard]] double GetItemsScendGold() const;
  void FindEnemy();
  void StartAimShoot();
  void StopAimShoot();

  // ---- level-ups (MainView_levelUp.cpp) ----
  void OnPlayerLevelUp(const EventData& data);
  void SetLevelUpRewardItem(const std::vector<LevelUpRewardType>& types,
                            const std::vector<double>& values);
  void RefreshLevelUpRewardItem(int index, LevelUpRewardType type, double value);

  // ---- boosts (MainView_boosts.cpp) ----
  void RefreshDoubleSpeedTime();
  void RefreshAutoMergeTime();
  void RefreshDoubleRevenueTime();
  void RefreshDoubleDamageTime();
  void GameTimer();

  // ---- chest, spin reward, evolution, unlocks (MainView_rewards.cpp) ----
  void ShowTreasureReward(bool show);
  void TreasureTween1();
  void TreasureTween3();
  void OnTreasureClick();
  void CheckTurntableReward();
  void OnEvolutionDataChange(const EventData& data);
  void OnFunctionUnLock(const EventData& data);
  void ShopVideoRewardTitle(bool show);

  // ---- banners, badges, fly-ins and the idle hint (MainViewBanners.cpp) ----
  void CheckDoubleSpeedTween();
  void CheckAutoMergeTween();
  void CheckDoubleRevenueTween();
  void CheckDoubleDamageTween();
  void OpenDoubleSpeedTween();
  void OpenAutoMergeTween();
  void OpenDoubleRevenueTween();
  void OpenDoubleDamageTween();
  void OpenStageLevelTween(int level);
  void OpenBossLevelTween(int level);
  void OpenFiveEarningTween();
  void OpenGoldenDragonTween();
  void CloseBannerTween(std::string_view banner);        // the end of a banner's animation
  void OnBannerDragonTweenEnd(std::string_view banner);  // the end of its "GroupDragon" one
  void OnGlodGroupTween(const EventData& data);
  void TweenGetGold();
  void TweenGetDiamond();
  void GetEvolutionCrystal();
  void OnEndTween1Reward();
  void ShowFunctionUnLockTween(const std::string& iconName);
  void CheckFunctionUnlock();
  void OnShowSignInNewIcon(const EventData& data);
  void OnShowQuestsNewIcon(const EventData& data);
  void OnShowSpinNewIcon(const EventData& data);
  void OnFingerSlider(const EventData& data);
  void OpenFingerTween(engine::Vec3 from, engine::Vec3 to, engine::Vec3 rotation);
  void OnPicFingerFinished();

  // The banner groups under "GroupAni".
  static constexpr std::string_view kDoubleSpeedBanner = "GroupDoubleSpeedAni";
  static constexpr std::string_view kAutoMergeBanner = "GroupAutoMergeAni";
  static constexpr std::string_view kDoubleRevenueBanner = "GroupDoubleRevenueAni";
  static constexpr std::string_view kDoubleDamageBanner = "GroupDoubleDamageAni";
  static constexpr std::string_view kStageLevelBanner = "GroupStageLevelAni";
  static constexpr std::string_view kStageBossBanner = "GroupStageBossAni";
  static constexpr std::string_view kFiveEarningBanner = "GroupFiveEarningAni";
  static constexpr std::string_view kGoldenDragonEggBanner = "GroupGoldenDragonEggAni";

 private:
  // MainView.cpp
  struct Listener {
    EventNameList name;
    void (MainView::*handler)(const EventData&);
  };
  // The listeners added when the view is created and removed when it goes.
  static const std::vector<Listener>& Listeners();
  template <class T>
  T* Widget(std::string_view path) const;
  engine::GameObject* Child(std::string_view path) const;
  void BindButton(engine::Button* button, void (MainView::*handler)());
  void OfferMainScreenHooks();
  engine::Routine InitialBuild();
  engine::Routine OpeningSequence();
  void StartFirstGuide();
  void OnGuideData(const EventData& data);

  // MainView_board.cpp
  void OnCreateMergeItem(const EventData& data);
  void OnItemMergeTwoDelete(const EventData& data);
  void OnItemMerge(const EventData& data);
  void OnMergeLevelUp(const EventData& data);
  void OnDragStart(const EventData& data);
  void OnDragMove(const EventData& data);
  void OnDragEnd(const EventData& data);
  void OnDragMoveCell(const EventData& data);
  void OnDeleteMergeItem(const EventData& data);
  void OnRunwayAddItemEvent(const EventData& data);
  void OnCellCountChange(const EventData& data);
  void OnSaveCellEvent(const EventData& data);
  void SetDeleteAreaLook(float alpha, float scale);

  // MainView_hud.cpp
  void OnGoldChange(const EventData& data);
  void OnDiamondsChange(const EventData& data);
  void OnStageLevelChange(const EventData& data);
  void OnExpChange(const EventData& data);
  void RefreshLevelInfo();
  void OnUnLockItemMaxLevelChange(const EventData& data);
  void OnShopItemPriceChange(const EventData& data);
  void OnBuyShopTechItem(const EventData& data);
  void ShowSignInButton();

  // MainView_levelUp.cpp
  void ArmNextLevelUp();
  void OpenNextLevelUp();
  engine::Routine RevealNewCell();

  // MainView_boosts.cpp
  void OnGameTimer(const EventData& data);
  void RefreshBoostButton(engine::GameObject* button, int seconds, std::string_view idleText);

  // MainView_buttons.cpp
  void OnShopClick();
  void OnTechShopClick();
  void OnQuickBuyClick();
  void OnDoubleSpeedClick();
  void OnAutoMergeClick();
  void OnDoubleRevenueClick();
  void OnDoubleDamageClick();
  void OnSpinClick();
  void OnBoostsClick();
  void OnQuestsClick();
  void OnLoginClick();
  void OnOptionClick();
  void OnBossClick();
  void OnAddCurrencyClick();

  // MainView_rewards.cpp
  engine::Routine TreasureStay();

  // MainViewBanners.cpp
  engine::GameObject* Banner(std::string_view banner) const;
  void ShowBanner(std::string_view banner);
  void CheckBoostTween(engine::GameObject* button, int seconds);
  void SetBadge(engine::Button* button, const EventData& data);
  [[nodiscard]] bool IsFunctionUnLocked(Function function) const;

  std::unique_ptr<Board> board_;
  engine::Ref<engine::GameObject> cellParent;
  engine::Ref<engine::GameObject> effectPanel;
  engine::Ref<engine::GameObject> goldParent;
  engine::Ref<engine::GameObject> groupGold;
  engine::Ref<engine::Label> lblGold;
  engine::Ref<engine::Button> btnAddGold;
  engine::Ref<engine::Label> lblDiamonds;
  engine::Ref<engine::Button> btnAddDiamond;
  engine::Ref<engine::Label> lblStageLevel;
  engine::Ref<engine::Label> lblPlayerLevel;
  engine::Ref<engine::Sprite> picExpBar;
  engine::Ref<engine::GameObject> picDelete;
  engine::Ref<engine::Button> btnShop, btnTechShop, btnQuickBuy, btnSpin;
  engine::Ref<engine::Sprite> picQuickBuyIcon;
  engine::Ref<engine::Label> lblQuickBuyPrice;
  engine::Ref<engine::GameObject> objVideoReward;
  engine::Ref<engine::Button> btnLogin, btnOption, btnBoosts, btnQuests;
  engine::Ref<engine::Button> btnDoubleSpeed, btnAutoMerge, btnDoubleRevenue, btnDoubleDamage;
  engine::Ref<engine::Button> btnBoss;
  engine::Ref<engine::GameObject> effectGoldRain;
  engine::Ref<engine::GameObject> addCurrencyTween, addCurrencyTween1;
  engine::Ref<engine::GameObject> goldPoint, diamondPoint, crystalPoint;
  engine::Ref<engine::GameObject> picFinger;
  engine::Ref<engine::TweenPosition> fingerTween;
  engine::Ref<engine::GameObject> groupTreasure;
  engine::Ref<engine::Button> btnTreasure;
  engine::Ref<engine::GameObject> groupLevelUpReward;
  std::vector<engine::Ref<engine::GameObject>> rewardItemArray;  // 3 rows
  std::vector<engine::Vec3> rewardItemStartPosArray;
  engine::Ref<engine::GameObject> groupFunctionUnLock;
  engine::Ref<engine::Sprite> picFunctionUnLockIcon;
  engine::RoutineHandle revealRoutine;
  engine::RoutineHandle functionUnLockRoutine;
};

}  // namespace mergefort
