// The drag handler of a board piece. The engine's Drag component moves the piece under the finger
// and calls OnDragDropStart, OnDragDropMove and OnDragDropRelease; the piece's PressHandler brings
// the press, the release without a drag and the tap. On release the piece is dropped on what lies
// under the finger:
//
//   the delete area of the main screen (UI ray cast)  -> sold
//   an empty open cell                                 -> moved there
//   a piece of the same level in another cell          -> merged into the next level
//   a piece of another level in another cell           -> the two swap cells
//   the runway entrance                                -> offered to the runway list, stays put
//   anything else, or nothing                          -> flies back to its cell
//
// What lies under the finger is looked up afresh for every drag: a drop before the first move of
// a drag finds nothing and sends the piece back, never onto what an earlier drag pointed at.
#pragma once

#include <vector>

#include "board/ItemBase.h"
#include "engine/Math.h"
#include "engine/Physics.h"
#include "engine/Ref.h"
#include "engine/Routines.h"

namespace engine {
class GameObject;
}

namespace mergefort {

class CellItem;
class MergeItem;
class PieceAiming;

class ItemDragDrop3D : public ItemBase {
 public:
  MergeItem* item = nullptr;                // the piece on the same object
  engine::Ref<CellItem> cellItemParent;     // the cell the piece was in when the drag started
  engine::Vec3 localPos{};                  // its local position when the drag started
  engine::Ref<MergeItem> itemClone;         // a drag copy; never made here, removed if present
  PieceAiming* itemController = nullptr;    // the piece's aiming, when the battle gives one
  bool clickAddGold = false;                // tap-gold cool-down in progress
  bool isDrag = false;                      // a drag is in progress
  engine::Ref<engine::GameObject> surface;  // what lay under the finger at this drag's last move

  // Finds the piece and its aiming, and hooks itself to the piece's Drag and PressHandler.
  void Init() override;

  void OnPress();
  void OnRelease();  // the press ended; does nothing when it became a drag
  void OnDragDropStart();
  void OnDragDropMove();
  void OnDragDropRelease();

  // What the pointer is over now: the first piece hit other than this one, else the last cell
  // hit, else the last zone hit (runway entrance, delete zone); none when nothing.
  [[nodiscard]] engine::GameObject* ReturnSurfaceObject() const;
  // The main screen's delete area is under the pointer (UI ray cast).
  [[nodiscard]] static bool IsMouseOverDeleteUI();
  void DeleteCloneItem();

  static constexpr float kTapGoldCoolDown = 0.5f;

 private:
  void Sell(CellItem* start);
  void DropOnCell(CellItem* cell);
  void DropOnPiece(MergeItem* other);
  void SwapWith(MergeItem* other);
  void SendBack();
  void ResetShooter();
  void StartAiming(bool aim);
  // The merge routine of a drop: it runs on the MergeTween channel, so it goes on after this
  // piece is destroyed.
  static engine::Routine WaitMergeTween(engine::Ref<MergeItem> dragged,
                                        engine::Ref<MergeItem> other);
  engine::Routine EndTapCoolDown();

  // The drag in progress was refused at its start (a closed box, another drag running): its
  // moves and its release change nothing, whatever the piece has become meanwhile.
  bool dragRefused_ = false;
  // What the pointer's ray passes through, cast at every move of a drag.
  mutable std::vector<engine::RaycastHit> surfaceHits_;
};

}  // namespace mergefort
