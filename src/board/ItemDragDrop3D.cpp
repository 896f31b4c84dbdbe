/*
 * Turns presses and drags on a piece into taps, moves, swaps, merges and sales. Init ties the
 * engine's callbacks to the handlers. OnDragDropStart decides whether a drag counts and notes the
 * start cell, OnDragDropMove keeps what lies under the pointer in `surface`, and OnDragDropRelease
 * chooses the outcome from that. An accepted drag has to end through DeleteCloneItem, which sets
 * the shared drag index back to -1, the value OnDragDropStart asks for.
 */
#include "board/ItemDragDrop3D.h"

#include <string>

#include "board/BoardServices.h"
#include "board/CellItem.h"
#include "board/MergeItem.h"
#include "board/MergeSteps.h"
#include "board/PieceBattle.h"
#include "config/GameConfig.h"
#include "core/CoroutineManager.h"
#include "core/DebugTool.h"
#include "core/EventDispatcher.h"
#include "engine/Drag.h"
#include "engine/Engine.h"
#include "engine/Physics.h"
#include "engine/PressHandler.h"
#include "engine/Ui.h"
#include "modules/MergeItemModule.h"
#include "modules/ModuleManager.h"

namespace mergefort {

namespace {

const char* TrueFalse(bool value) {
  return value ? "True" : "False";
}

// An object counts as below itself, so a ray hit on the dragged piece's own collider is passed
// over as well as hits on its children.
bool IsBelow(const engine::GameObject* object, const engine::GameObject* ancestor) {
  for (const engine::GameObject* o = object; o != nullptr; o = o->parent()) {
    if (o == ancestor)
      return true;
  }
  return false;
}

bool IsDropZone(const engine::GameObject& object) {
  return object.CompareTag(GameConfig::RunwayEnter) ||
         object.CompareTag(GameConfig::DeleteMergeItem);
}

void Post(EventNameList name, const EventData& payload) {
  EventDispatcher::Instance().InvokeTrigger(name, payload);
}

}  // namespace

void ItemDragDrop3D::Init() {
  engine::GameObject& self = *gameObject();
  item = self.GetComponent<MergeItem>();
  itemController = self.GetComponent<PieceAiming>();
  if (auto* drag = self.GetComponent<engine::Drag>()) {
    drag->onDragStart = [this] { OnDragDropStart(); };
    drag->onDragMove = [this] { OnDragDropMove(); };
    drag->onDragEnd = [this] { OnDragDropRelease(); };
  }
  // A press handler is added when the piece has none, whereas drag callbacks are set only on an
  // existing Drag: a piece without one can be tapped but not dragged.
  auto* press = self.GetComponent<engine::PressHandler>();
  if (press == nullptr)
    press = self.AddComponent<engine::PressHandler>();
  // The piece handles the press first, so OnPress sees IsBox as that call left it.
  press->onPress = [this] {
    if (item != nullptr)
      item->OnMouseDown();
    OnPress();
  };
  press->onRelease = [this] { OnRelease(); };
}

void ItemDragDrop3D::OnPress() {
  if (item == nullptr)
    return;
  if (item->IsBox() || GameConfig::IsOpenView) {
    transform().SetLocalPosition({});
    return;
  }
  // The lift is relative to the present position and is undone by setting the local position to
  // zero, the centre of the item slot, not by taking 1 off again.
  engine::Vec3 lifted = transform().localPosition();
  lifted.y += 1;
  transform().SetLocalPosition(lifted);
  item->SetIsMouseDown(true);
  DebugTool::Log(std::string("item.IsFight:") + TrueFalse(item->IsFight()));
  if (item->IsFight())
    StartAiming(false);
}

void ItemDragDrop3D::OnRelease() {
  // While a drag runs, OnDragDropRelease ends the gesture. Going on here would put the piece back
  // in its slot and could count the drag as a tap.
  if (item == nullptr || isDrag || GameConfig::IsOpenView)
    return;
  transform().SetLocalPosition({});
  item->SetIsMouseDown(false);
  if (item->IsFight())
    StartAiming(true);
  // Tap gold is for an opened piece off the runway, once guide 3 has been played. `clickAddGold`
  // stays set until EndTapCoolDown clears it, so quick taps pay once per cool-down.
  if (!item->IsBox() && !item->IsFight() && !clickAddGold && BoardServices::IsGuidePlayed(3)) {
    clickAddGold = true;
    item->PlayClickAddGold();
    engine::Engine::Get().routines().Start(*this, EndTapCoolDown());
  }
}

engine::Routine ItemDragDrop3D::EndTapCoolDown() {
  co_await engine::WaitForSeconds(kTapGoldCoolDown);
  clickAddGold = false;
}

void ItemDragDrop3D::OnDragDropStart() {
  isDrag = true;
  // The drag counts as refused until each check below has passed. The early returns leave the flag
  // set, and both the move and the release handler test it.
  dragRefused_ = true;
  localPos = transform().localPosition();
  // Each drag looks at what lies under the finger afresh.
  surface = nullptr;
  if (BoardServices::NowDragIndex() != -1)
    return;
  if (item == nullptr || item->IsBox()) {
    transform().SetLocalPosition({});
    return;
  }
  dragRefused_ = false;
  // The start cell is kept for the release, which needs it to refuse a merge within the same cell
  // and to give a swapped piece its new place.
  cellItemParent = item->GetCellItem();
  Post(EventNameList::OnDragItemStart, item);
}

void ItemDragDrop3D::OnDragDropMove() {
  // A box that opens under the finger is still the box whose drag was refused.
  if (item == nullptr || dragRefused_ || item->IsBox()) {
    transform().SetLocalPosition({});
    return;
  }
  engine::GameObject* found = ReturnSurfaceObject();
  surface = found;
  engine::Engine::Get().log().Info("surface:" +
                                   (found != nullptr ? found->name() : std::string("null")));
  if (found != nullptr)
    Post(EventNameList::OnDragItemMove, found);
}

// A piece ends the scan at once and so beats a cell, even one hit earlier. Among several cells, or
// several zones, the last in the order of the hits is kept. Null means no ray or nothing that
// takes a drop.
engine::GameObject* ItemDragDrop3D::ReturnSurfaceObject() const {
  engine::Engine& engine = engine::Engine::Get();
  const std::optional<engine::Ray> ray = engine.ui().ScreenRay(engine.input().pointerPosition());
  if (!ray)
    return nullptr;
  engine::GameObject* cell = nullptr;
  engine::GameObject* zone = nullptr;
  engine.physics().RaycastAll(*ray, surfaceHits_);
  for (const engine::RaycastHit& hit : surfaceHits_) {
    if (hit.collider == nullptr || hit.collider->destroyed())
      continue;
    engine::GameObject* object = hit.collider->gameObject();
    if (object == nullptr || IsBelow(object, gameObject()))
      continue;
    if (object->CompareTag(GameConfig::MergeItemTag))
      return object;
    if (object->CompareTag(GameConfig::CellItemTag))
      cell = object;
    else if (IsDropZone(*object))
      zone = object;
  }
  // A zone under a cell is the cell's background: the cell wins.
  return cell != nullptr ? cell : zone;
}

bool ItemDragDrop3D::IsMouseOverDeleteUI() {
  engine::Engine& engine = engine::Engine::Get();
  const engine::Widget* widget = engine.ui().RaycastTopmost(engine.input().pointerPosition());
  return widget != nullptr && widget->gameObject() != nullptr &&
         widget->gameObject()->name() == "picDelete";
}

void ItemDragDrop3D::DeleteCloneItem() {
  if (MergeItem* clone = itemClone.Get())
    clone->gameObject()->Destroy();
  itemClone = nullptr;
  BoardServices::SetNowDragIndex(-1);
}

void ItemDragDrop3D::OnDragDropRelease() {
  isDrag = false;
  if (item == nullptr)
    return;
  item->SetIsMouseDown(false);
  if (dragRefused_) {
    transform().SetLocalPosition({});
    return;
  }
  // The end of the drag is posted before the outcome is chosen, while the piece still hangs under
  // its start cell.
  Post(EventNameList::OnDragItemEnd, item);

  if (item->IsBox()) {
    DeleteCloneItem();
    transform().SetLocalPosition({});
    return;
  }
  CellItem* start = cellItemParent.Get();
  if (start == nullptr)
    start = item->GetCellItem();
  // The sell button is a widget that the physics ray does not report, so it is tested apart from
  // `surface` and wins over whatever lies behind it.
  if (IsMouseOverDeleteUI()) {
    Sell(start);
    return;
  }
  // `surface` dates from the last move; a drag that never moved has none, and the piece goes back.
  engine::GameObject* target = surface.Get();
  if (target == nullptr) {
    SendBack();
    return;
  }
  const int guide = BoardServices::NowGuideID();
  // Plain moves are open with no guide running or during guide 3. In another guide a cell target
  // falls through to the tests below.
  if (target->CompareTag(GameConfig::CellItemTag) && (guide == 0 || guide == 3)) {
    DropOnCell(target->GetComponent<CellItem>());
    return;
  }
  if (target->CompareTag(GameConfig::MergeItemTag)) {
    MergeItem* other = target->GetComponent<MergeItem>();
    // A piece in the start cell is no target, so the drop falls through and the dragged piece is
    // sent back.
    if (other != nullptr && other->GetCellItem() != start) {
      DropOnPiece(other);
      return;
    }
  }
  if (target->CompareTag(GameConfig::RunwayEnter)) {
    Post(EventNameList::OnRunwayAddItem, item);
    DeleteCloneItem();
    transform().SetLocalPosition({});
    return;
  }
  if (target->CompareTag(GameConfig::DeleteMergeItem)) {
    Sell(start);
    return;
  }
  SendBack();
}

// Dropped on the sell area (the button or the 3D delete surface): the cell lets the piece go first.
void ItemDragDrop3D::Sell(CellItem* start) {
  DeleteCloneItem();
  MergeItem* sold = item;
  if (start != nullptr)
    start->RemoveItem();
  Post(EventNameList::DeleteMergeItem, sold);
}

// A cell that is taken or has no slot leaves the piece under its old parent, and the remaining
// steps then run for the cell it already has. IsTaken also counts pieces that are held but not
// shown, so nothing lands on top of them.
void ItemDragDrop3D::DropOnCell(CellItem* cell) {
  if (cell != nullptr && !cell->IsTaken() && cell->itemParent() != nullptr)
    gameObject()->SetParent(cell->itemParent());
  DeleteCloneItem();
  // The cell is asked for again instead of using `cell`, as the piece may not have moved there.
  if (const CellItem* now = item->GetCellItem())
    item->dragIndex = now->CellIndex();
  item->ResetTransItemBattleState();
  Post(EventNameList::OnDragMoveCell, EventData::Array(item));
  if (BoardServices::NowGuideID() == 3)
    BoardServices::CloseGuide(3);
}

// The checks run from refusal to merge: a box or a disabled handler sends the piece back, unequal
// levels swap, and equal levels merge if the cannon table has the next level. Level 3 on level 5
// swaps; level 3 on level 3 needs a row for level 4, otherwise the piece returns with a tip.
void ItemDragDrop3D::DropOnPiece(MergeItem* other) {
  DebugTool::Log("surface:" + std::to_string(other->mergeItemData != nullptr
                                                 ? other->mergeItemData->Data().id
                                                 : 0));
  // The target's drop handler decides, not its drag gesture: the guide's second piece cannot be
  // dragged yet, but the first one must merge onto it.
  const ItemDragDrop3D* otherHandler = other->dragItem.Get();
  if (otherHandler == nullptr || !otherHandler->enabled() || other->IsBox()) {
    SendBack();
    return;
  }
  if (other->Level() != item->Level()) {
    SwapWith(other);
    return;
  }
  const MergeItemModule* module = ModuleManager::GetMergeItemModule();
  if (module == nullptr || module->GetDataByLevel(item->Level() + 1) == nullptr) {
    SendBack();
    BoardServices::ShowTips(GameConfig::Tip_MaxLevel);
    return;
  }
  DeleteCloneItem();
  CoroutineManager::CreateCoroutine(CoroutineManagerType::MergeTween, WaitMergeTween(item, other));
  if (const int guide = BoardServices::NowGuideID(); guide != 0)
    BoardServices::CloseGuide(guide);
}

// The routine outlives the drop that starts it, so it holds its own Refs by value instead of plain
// pointers to pieces that may go meanwhile. RunMergeSteps takes the piece dropped on first and the
// dragged one second.
engine::Routine ItemDragDrop3D::WaitMergeTween(engine::Ref<MergeItem> dragged,
                                               engine::Ref<MergeItem> other) {
  co_await RunMergeSteps(std::move(other), std::move(dragged), false);
}

// Both cells and both slots are checked before either piece changes its parent, so a failed swap
// cannot leave two pieces in one cell.
void ItemDragDrop3D::SwapWith(MergeItem* other) {
  CellItem* start = cellItemParent.Get();
  CellItem* otherCell = other->GetCellItem();
  if (start == nullptr || otherCell == nullptr || start->itemParent() == nullptr ||
      otherCell->itemParent() == nullptr) {
    SendBack();
    return;
  }
  gameObject()->SetParent(otherCell->itemParent());
  DebugTool::Log("cellItemParent:" + start->gameObject()->name());
  DebugTool::Log("cellItemParent.itemParent:" + start->itemParent()->name());
  other->gameObject()->SetParent(start->itemParent(), true);
  item->ResetTransItemBattleState();
  other->ResetTransItemBattleState();
  item->PlayLandingTween();
  DeleteCloneItem();
  // The tween may finish after the piece is gone, so the callback holds a Ref and looks it up
  // again.
  engine::Ref<MergeItem> moved(other);
  BoardServices::PlayMergeItemMoveTween(other->gameObject(), {0, 0, 0}, [moved] {
    if (MergeItem* piece = moved.Get())
      piece->transform().SetLocalRotation({});
  });
  Post(EventNameList::OnDragMoveCell, EventData::Array(item, other));
}

// The clone and the shared drag index are cleared only when the tween calls back, so an index set
// for this drag keeps new drags refused until the piece is home. Aiming is set at once, without
// waiting for the tween.
void ItemDragDrop3D::SendBack() {
  engine::Ref<ItemDragDrop3D> self(this);
  BoardServices::PlayMergeItemMoveTween(gameObject(), {0, 0, 0}, [self] {
    if (ItemDragDrop3D* handler = self.Get())
      handler->DeleteCloneItem();
  });
  ResetShooter();
}

// `item` is used without a null check here; the release handler has tested it before any path
// leads to SendBack.
void ItemDragDrop3D::ResetShooter() {
  StartAiming(item->IsFight());
}

void ItemDragDrop3D::StartAiming(bool aim) {
  SetAiming(itemController, aim);
}

}  // namespace mergefort
