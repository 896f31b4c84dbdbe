// One board cell: a runway cell (state Fight) or a merge cell (state Idle). It holds at most one
// piece, as a child of its item slot "parent". A locked cell is hidden and takes no touches; the
// piece it may hold stays, hidden with it.
#pragma once

#include <string>

#include "board/ItemBase.h"
#include "engine/GameObject.h"
#include "engine/Ref.h"

namespace mergefort {

class MergeItem;

class CellItem : public ItemBase {
 public:
  enum class CellState : int { Idle = 0, Fight = 1 };

  int cellIndex = 0;  // merge cells 0, 1, ... in child order; runway cells 100, 101, ...
  CellState cellState = CellState::Idle;

  void Init() override;

  int CellIndex() const { return cellIndex; }
  void SetCellIndex(int index) { cellIndex = index; }
  bool IsLock() const { return isLock; }
  // Enables the cell's collider and shows the cell only when unlocked.
  void SetIsLock(bool lock);

  // The first piece among the cell's active descendants; a locked (hidden) cell shows none.
  MergeItem* GetItem() const;
  // The piece the cell holds, shown or not: what the stored board and an evolution must see, so
  // that a piece in a locked cell is neither lost at the next save nor left behind.
  MergeItem* GetHeldItem() const;
  // Destroys the piece found by GetItem at once.
  void RemoveItem();

  // The stored-board entry of a piece the cell holds without showing it: one the tables cannot
  // show (its cannon level has no row), or one a merge has consumed and not yet booked. Empty
  // when there is none. The stored board writes it as it is, so the piece survives a save.
  std::string unshownEntry;
  // Whether the cell holds a piece, shown, hidden with a locked cell or only as an unshown entry:
  // no other piece may land in it.
  [[nodiscard]] bool IsTaken() const { return GetHeldItem() != nullptr || !unshownEntry.empty(); }
  void SetHight(bool show);

  engine::GameObject* itemParent() const { return itemParent_.Get(); }
  engine::GameObject* picHight() const { return picHight_.Get(); }
  bool isHighlighted() const;

 private:
  bool isLock = false;
  engine::Ref<engine::GameObject> picHight_;
  engine::Ref<engine::GameObject> itemParent_;
};

}  // namespace mergefort
