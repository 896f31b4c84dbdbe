/*
 * Makes one board piece and carries it through its life: placed in a cell, perhaps closed in a
 * gift box, opened, offered to the runway, then raised a level by each merge. Instantiate and
 * OnMerge both end in RefreshItem, which swaps the model and works out the cell index, fight state
 * and box state anew. A box opens by timer or tap; both ways run OpenBox, whose animation ends in
 * OpenIcon, and the isBox flag lets that last step take effect once. Fight state is read from the
 * cell above the piece, so the piece must already hang in its slot when it is refreshed.
 */
#include "board/MergeItem.h"

#include <string>

#include "analytics/AnalyticsEvent.h"
#include "board/BoardServices.h"
#include "board/CellItem.h"
#include "board/EffectHooks.h"
#include "board/ItemDragDrop3D.h"
#include "board/PieceBattle.h"
#include "core/DebugTool.h"
#include "core/EventDispatcher.h"
#include "core/Singleton.h"
#include "engine/Drag.h"
#include "engine/Engine.h"
#include "engine/Resources.h"
#include "engine/TextMesh.h"
#include "engine/Tweens.h"
#include "engine/UiTween.h"
#include "modules/MergeItemModule.h"
#include "modules/ModuleManager.h"
#include "modules/ShopItemModule.h"
#include "modules/ShopTechData.h"
#include "player/PlayerInfo.h"

namespace mergefort {

namespace {

// Counted from RefreshItem, not from the landing: the box lands after 0.5 + 0.5 = 1 s, so it rests
// about 3 s on the cell before it opens by itself.
constexpr float kBoxOpenDelay = 4;
constexpr engine::Vec3 kBoxDropStart{0, 1000, 0};
constexpr float kBoxDropDelay = 0.5f;
constexpr float kBoxDropDuration = 0.5f;
constexpr float kBirthPeak = 1.05f;
constexpr float kBirthHalf = 0.2f;
constexpr int kTapGoldTechId = 6;
constexpr float kComingSoonDelay = 2;
constexpr int kMergeLevelUpMinLevel = 5;
// How far below the best unlocked level a merge result must be to get the offer. With a best level
// of 20, results from 5 to 14 qualify; below a best level of 11 none does, as 5 is then above best
// - 6.
constexpr int kMergeLevelUpGap = 6;
constexpr int kMergeLevelUpChance = 4;  // a draw from 0 to 99 at most this: 5 %

void ResetLocal(engine::Transform& t) {
  t.SetLocalPosition({});
  t.SetLocalRotation({});
  t.SetLocalScale({1, 1, 1});
}

void SetActive(const engine::Ref<engine::GameObject>& object, bool active) {
  if (engine::GameObject* o = object.Get())
    o->SetActive(active);
}

// The animations an object carries, played together from their start. `done` runs once when the
// first of them ends; at once when it has none, so that nothing waits on a missing animation.
void PlayTweensFromStart(engine::GameObject* object, std::function<void()> done = {}) {
  if (object == nullptr) {
    if (done)
      done();
    return;
  }
  // Set once `done` hangs on the first live animation. Adding it to the others too would run it
  // once for each of them.
  bool waiting = false;
  for (const auto& component : object->components()) {
    auto* tweener = dynamic_cast<engine::UiTweener*>(component.get());
    if (tweener == nullptr || tweener->destroyed())
      continue;
    tweener->PlayFromStart(true);
    if (done && !waiting) {
      tweener->AddOneShotFinished(done);
      waiting = true;
    }
  }
  if (done && !waiting)
    done();
}

const char* TrueFalse(bool value) {
  return value ? "True" : "False";
}

}  // namespace

// RefreshItem reads the holders found here, so this must have run before it. A piece without
// PieceAiming keeps a null itemController, which callers have to check.
void MergeItem::Init() {
  engine::GameObject& self = *gameObject();
  picIcon = self.Find("picIcon");
  objBox = self.Find("picBox");
  picBoxParent = self.Find("picBox/model");
  picTweenIcon1 = self.Find("picTweenIcon1");
  picTweenIcon2 = self.Find("picTweenIcon2");
  objEffect = self.Find("Effect_GoldShan");
  clickEffectParent = self.Find("clickEffect");
  dragItem = self.GetComponent<ItemDragDrop3D>();
  itemController = self.GetComponent<PieceAiming>();
  isRunState = false;
}

MergeItem* MergeItem::Instantiate(const MergeItemData* data, engine::GameObject* parent, bool isBox,
                                  bool isBuy, bool isGolden) {
  engine::Engine& engine = engine::Engine::Get();
  const std::string path = "Prefab/UI/UIItem/" + std::string(kTemplateName);
  engine::GameObject* object = engine.resources().Instantiate(path, parent);
  if (object == nullptr) {
    engine.log().Error(path + ": the piece template is missing; no piece made");
    return nullptr;
  }
  MergeItem* item = object->GetComponent<MergeItem>();
  if (item == nullptr) {
    engine.log().Error(path + ": the piece template has no MergeItem; no piece made");
    // The clone already hangs in the cell's slot; without this a failed creation would leave a
    // stray object there.
    object->Destroy();
    return nullptr;
  }
  engine::Transform& t = object->transform();
  ResetLocal(t);
  if (isBox) {
    // The tween waits 0.5 s before it moves, so the start height is set by hand: the box is above
    // the cell from the outset, not resting on it before its own fall.
    t.SetLocalPosition(kBoxDropStart);
    engine.tweens()
        .LocalMoveTo(t, {0, 0, 0}, kBoxDropDuration)
        .From(kBoxDropStart)
        .SetDelay(kBoxDropDelay)
        .SetEase(BoardServices::DropCurve());
  }
  // Comes after the object is parented, because the cell index and the fight state are looked up
  // through the parent.
  item->RefreshItem(data, isBox, isBuy, isGolden);
  if (!isBox)
    item->PlayBirthTween();
  return item;
}

// Grows the piece from 0 to 1.05 in 0.2 s, then settles it to 1 in another 0.2 s. The second tween
// starts from the first one's end, so the two never pull at the scale together.
void MergeItem::PlayBirthTween() {
  engine::Transform& t = transform();
  engine::Tweens& tweens = engine::Engine::Get().tweens();
  tweens.ScaleTo(t, {kBirthPeak, kBirthPeak, kBirthPeak}, kBirthHalf)
      .From(engine::Vec3{0, 0, 0})
      .SetEase(engine::Ease::InSine)
      .OnComplete([&tweens, &t] {
        tweens.ScaleTo(t, {1, 1, 1}, kBirthHalf).SetEase(engine::Ease::InSine);
      });
}

void MergeItem::RefreshItem(const MergeItemData* data, bool box, bool isBuy, bool isGolden) {
  engine::Engine& engine = engine::Engine::Get();
  mergeItemData = data;
  SetActive(picIcon, !box);

  // The shooter and the level text belong to the old model, so they are cleared along with it. If
  // the new model can't be loaded they stay null instead of pointing into the destroyed one.
  engine::Destroy(itemModel.Get());
  itemModel = nullptr;
  itemShooter = nullptr;
  lblLevel = nullptr;
  engine::GameObject* holder = picIcon ? picIcon->Find("model") : nullptr;
  if (data != nullptr && holder != nullptr) {
    const std::string path = "Prefab/Item/" + std::string(data->Data().modelPrefabName);
    if (engine::GameObject* model = engine.resources().Instantiate(path, holder)) {
      ResetLocal(model->transform());
      itemModel = model;
      itemShooter = model->GetComponentInChildren<PieceShooting>(true);
      if (itemShooter != nullptr)
        itemShooter->InitData(*data);
      if (engine::GameObject* lv = model->Find("lv")) {
        lblLevel = lv->GetComponent<engine::TextMesh>();
        if (lblLevel)
          lblLevel->text = std::to_string(data->Data().level);
      }
    } else {
      engine.log().Error(path + ": no cannon model for level " + std::to_string(Level()));
    }
  }

  // Taken afresh at each refresh; -1 means the piece hangs under no cell.
  const CellItem* cell = GetCellItem();
  dragIndex = cell != nullptr ? cell->CellIndex() : -1;
  SetItemBattleState();
  isMouseDown = false;
  DebugTool::Log(std::string("IsFight:") + TrueFalse(isFight));

  isBox = box;
  if (isBox) {
    SetActive(objBox, true);
    // Bought wins over golden: a box flagged as both gets the bought model and no shine.
    SetActive(objEffect, !isBuy && isGolden);
    const char* name =
        isBuy ? "itemPackage_buy" : (isGolden ? "itemPackage_gold" : "itemPackage_normal");
    LoadPicBoxModel(name);
    // A countdown left from an earlier refresh would open the new box too soon.
    engine.routines().Stop(openBoxCoroutine);
    openBoxCoroutine = engine.routines().Start(*this, AutoOpenBox());
  } else {
    SetActive(objBox, false);
  }

  // Until guide 2 has been played, a piece refreshed in cell 1 can't be dragged; pieces elsewhere
  // can. This is decided at refresh time from the index set above.
  if (auto* drag = gameObject()->GetComponent<engine::Drag>())
    drag->SetEnabled(BoardServices::IsGuidePlayed(2) || dragIndex != 1);
}

engine::Routine MergeItem::AutoOpenBox() {
  co_await engine::WaitForSeconds(kBoxOpenDelay);
  openBoxCoroutine = {};
  OpenBox();
}

// Clears the holder before loading. The loop walks a copy of the child list, so it stays valid
// even if destroying a child changes the parent's own list.
void MergeItem::LoadPicBoxModel(std::string_view name) {
  engine::GameObject* parent = picBoxParent.Get();
  if (parent == nullptr)
    return;
  // A piece shows one box: the model of an earlier box goes.
  for (const auto& child : std::vector(parent->children()))
    child->Destroy();
  const std::string path = "Prefab/Item/" + std::string(name);
  if (engine::GameObject* model = engine::Engine::Get().resources().Instantiate(path, parent))
    ResetLocal(model->transform());
}

// Doesn't check isBox itself; OpenIcon does. The piece is held by a Ref, so one destroyed during
// the animation is skipped at its end. With no box object or no animation on it, OpenIcon runs at
// once.
void MergeItem::OpenBox() {
  BoardServices::PlaySound("egg_Open");
  engine::Ref<MergeItem> self(this);
  PlayTweensFromStart(objBox.Get(), [self] {
    if (MergeItem* item = self.Get())
      item->OpenIcon();
  });
}

void MergeItem::OpenIcon() {
  if (!isBox)
    return;  // opened already: an animation that ends twice offers the piece once
  // Lets a later box on this same piece be tapped again.
  isClick = false;
  isBox = false;
  SetActive(objBox, false);
  SetActive(picIcon, true);
  SetActive(objEffect, false);
  BoardServices::PlaySound("get_OpenItem");
  EffectHooks::ShowEffect("EffectNewItem", gameObject(), {0, 0, 0}, 1);
  // Sent last, so that a listener finds the piece already open and visible.
  EventDispatcher::Instance().InvokeTrigger(EventNameList::OnRunwayAddItem, this);
}

// isClick stops a second tap. A tap while the automatic opening is still playing gets through,
// since isBox falls only in OpenIcon; the animation restarts and OpenIcon's check absorbs the
// extra end.
void MergeItem::OnMouseDown() {
  engine::Engine::Get().log().Info("OnMouseDown");
  if (!isBox || isClick)
    return;
  engine::Engine::Get().log().Info("-----box-------");
  // Otherwise the countdown would run out later and open the box a second time.
  engine::Engine::Get().routines().Stop(openBoxCoroutine);
  openBoxCoroutine = {};
  isClick = true;
  OpenBox();
}

// The coin effect and the analytics event come with every call, even when missing shop or cannon
// data means that no gold is paid.
void MergeItem::PlayClickAddGold() {
  EffectHooks::ShowEffect("ClickCoinGold", clickEffectParent.Get(), {0, 0, 0}, 1);
  AnalyticsEvent::SendEvent("Tap_Cannon");
  const ShopItemModule* shop = ModuleManager::GetShopModule();
  const ShopTechData* tech = shop != nullptr ? shop->GetTechDataByID(kTapGoldTechId) : nullptr;
  if (tech == nullptr || mergeItemData == nullptr)
    return;
  // The parameter is a percentage of the level's click revenue, and the fraction is dropped when
  // paid: 150 on a revenue of 5 gives 7.5 and pays 7; a result below 1 pays nothing.
  const float gold =
      tech->GetCurrentParam() / 100.0f * static_cast<float>(mergeItemData->Data().clickRevenue);
  PlayerInfo& player = Singleton<PlayerInfo>::GetSingleton();
  player.Gold(player.Gold() + static_cast<int>(gold));
}

// The copies show the level the piece holds now, so this belongs before OnMerge; after it they
// would show the merged level. Copies from an earlier merge are destroyed first.
void MergeItem::PlayMergeTween() {
  engine::Destroy(iconModel1.Get());
  engine::Destroy(iconModel2.Get());
  iconModel1 = CopyModelInto(picTweenIcon1.Get());
  iconModel2 = CopyModelInto(picTweenIcon2.Get());
  for (const engine::Ref<engine::GameObject>& holder : {picTweenIcon1, picTweenIcon2}) {
    SetActive(holder, true);
    PlayTweensFromStart(holder.Get());
  }
}

engine::GameObject* MergeItem::CopyModelInto(engine::GameObject* holder) {
  engine::GameObject* parent = holder != nullptr ? holder->Find("model") : nullptr;
  if (parent == nullptr || mergeItemData == nullptr)
    return nullptr;
  const std::string path = "Prefab/Item/" + std::string(mergeItemData->Data().modelPrefabName);
  engine::GameObject* copy = engine::Engine::Get().resources().Instantiate(path, parent);
  if (copy == nullptr)
    return nullptr;
  ResetLocal(copy->transform());
  // A copy only shows the cannon flying in: it must not aim or fire.
  if (auto* shooter =
          dynamic_cast<engine::Component*>(copy->GetComponentInChildren<PieceShooting>(true)))
    shooter->SetEnabled(false);
  return copy;
}

// Only hides the two flying copies; they stay under their holders until the next PlayMergeTween
// destroys them.
void MergeItem::PlayMergeSuccessTween() {
  SetActive(picTweenIcon1, false);
  SetActive(picTweenIcon2, false);
  PlayTweensFromStart(picIcon.Get());
}

void MergeItem::PlayLandingTween() {
  PlayTweensFromStart(gameObject());
}

// Without a row for the next level the piece stays exactly as it was. Otherwise the unlock is
// recorded first and the piece's own data is replaced last, by RefreshItem.
void MergeItem::OnMerge(bool isAuto) {
  engine::Engine& engine = engine::Engine::Get();
  const MergeItemModule* module = ModuleManager::GetMergeItemModule();
  const MergeItemData* next = module != nullptr ? module->GetDataByLevel(Level() + 1) : nullptr;
  engine.log().Info("newData:" +
                    (next != nullptr ? std::to_string(next->Data().level) : std::string("null")));
  if (next == nullptr)
    return;
  // The quests count the merge once, from the OnItemMerge post that ends every merge.
  OpenNewLevel(*next);

  PlayerInfo& player = Singleton<PlayerInfo>::GetSingleton();
  const int level = next->Data().level;
  // OpenNewLevel has already raised the best level, so a merge that sets a new best has a gap of 0
  // and gets no offer. The random draw comes last and is made only when the other conditions hold.
  if (!isAuto && level >= kMergeLevelUpMinLevel &&
      level <= player.UnLockMaxItemLevel() - kMergeLevelUpGap &&
      engine.random().Range(0, 100) <= kMergeLevelUpChance)
    BoardServices::OpenView("MergeLevelUpView", this);

  BoardServices::PlaySound("get_MergeItem");
  EffectHooks::ShowEffect("EffectNewItemMerge", gameObject(), {0, 0, 0}, 1.2f);
  RefreshItem(next, false, false, false);
}

// Keeps two records apart. An evolution sets the current best back to 1, so levels are climbed
// again: with a total best of 12, reaching 5 raises the current best but opens no new-cannon
// dialog.
void MergeItem::OpenNewLevel(const MergeItemData& next) {
  PlayerInfo& player = Singleton<PlayerInfo>::GetSingleton();
  const int level = next.Data().level;
  if (level <= player.UnLockMaxItemLevel())
    return;
  const MergeItemModule* module = ModuleManager::GetMergeItemModule();
  // Takes the last row as the top level, so the table has to be in rising order of level.
  if (module != nullptr && !module->listData.empty() &&
      module->listData.back()->Data().level == level)
    engine::Engine::Get().routines().Start(*this, YieldOpenPrompt());
  if (level > player.TotalUnLockMaxItemLevel())
    BoardServices::OpenView("UnLockNewMergeView", &next);
  player.UnLockMaxItemLevel(level);
}

engine::Routine MergeItem::YieldOpenPrompt() {
  co_await engine::WaitForSeconds(kComingSoonDelay);
  BoardServices::OpenView("ComingSoonView");
}

// The result is stored, not worked out on reading, so this must run again whenever the piece
// changes cell or its cell is locked or opened.
void MergeItem::SetItemBattleState() {
  const CellItem* cell = GetCellItem();
  // A runway cell that is still locked hides its piece: it neither shoots nor earns until the
  // cell opens.
  isFight = cell != nullptr && cell->cellState == CellItem::CellState::Fight && !cell->IsLock();
  StartAiming(isFight);
}

void MergeItem::StartAiming(bool aim) {
  SetAiming(itemController, aim);
}

// For a piece just hung under a new parent: snaps it onto the slot, then takes the fight state
// from the new cell. dragIndex is left as it is.
void MergeItem::ResetTransItemBattleState() {
  ResetLocal(transform());
  SetItemBattleState();
}

// Searches upward from the parent; null when the piece has no parent or no cell is found above it.
CellItem* MergeItem::GetCellItem() const {
  const engine::GameObject* parent = gameObject()->parent();
  return parent != nullptr ? parent->GetComponentInParent<CellItem>() : nullptr;
}

// The 0 of a piece without data makes OnMerge ask for level 1.
int MergeItem::Level() const {
  return mergeItemData != nullptr ? mergeItemData->Data().level : 0;
}

}  // namespace mergefort
