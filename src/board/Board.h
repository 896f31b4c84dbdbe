// The board as the main screen holds it: the cell list (runway cells first, then merge cells),
// the opening of cells, the board queries, the arrival of new cannons and eggs, the stored board
// string and auto merge. The main screen owns one Board and drives it from its listeners; the
// board calls back into the main screen only through BoardHost.
//
// Cell list positions: p < CellFightMaxCount is runway cell p (CellIndex 100 + p); p >=
// CellFightMaxCount is merge cell p - CellFightMaxCount. The position is also the entry of the
// stored board string.
//
// No piece is ever lost to a locked cell: a piece in a locked (hidden) cell is kept there and
// stored with the board, and a stored piece whose cell is locked when the board is restored is put
// back into that cell, hidden with it, to show again when the cell opens.
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "config/GameEnums.h"
#include "engine/Ref.h"
#include "engine/Routines.h"
#include "engine/SessionState.h"

namespace engine {
class Component;
class GameObject;
}  // namespace engine

namespace mergefort {

class CellGrid3D;
class CellItem;
class EventData;
class FightCellGrid3D;
class MergeItem;
class MergeItemData;
struct StoredPiece;

// What the board asks of the screen that holds it.
class BoardHost {
 public:
  virtual ~BoardHost() = default;
  // The piece factory: a new piece in `parent` (a cell's item slot), offered to the runway list
  // and with the board saved (MergeItem::Instantiate makes the piece itself).
  virtual MergeItem* CreateMergeItem(const MergeItemData* data, engine::GameObject* parent,
                                     bool isBox, bool isBuy, bool isGolden) = 0;
  // The component the auto-merge task runs on (the main screen's view).
  virtual engine::Component& BoardRoutineHost() = 0;
  // The runway list (the pieces that earn), in order; for the state dump.
  [[nodiscard]] virtual std::vector<const MergeItem*> RunwayPieces() const = 0;
};

class Board {
 public:
  explicit Board(BoardHost& host);
  ~Board();
  Board(const Board&) = delete;
  Board& operator=(const Board&) = delete;

  // The live board of the session (the one built last), or none; for the state dump and the
  // pointer targets of scripts.
  static Board* Current();
  [[nodiscard]] const BoardHost& host() const { return host_; }

  // ---- cells (Board_cells.cpp) ----
  engine::Ref<engine::GameObject> cellParent;   // "SceneRoot/Cells", parent of the board instance
  engine::Ref<CellGrid3D> GroupCell;            // the merge group
  engine::Ref<FightCellGrid3D> FightGroupCell;  // the runway group
  std::vector<engine::Ref<CellItem>> listCellItem;       // runway cells, then merge cells
  std::vector<engine::Ref<CellItem>> listFightCellItem;  // the open runway cells
  engine::Ref<CellItem> newUnLockCell;  // opened by a level-up, hidden until its reward shows it
  // The number of runway cells in use: 5, or fewer when the runway group has fewer children.
  static inline engine::SessionState<int> CellFightMaxCount{5};

  // Builds the board under `parent` in three steps: load the template, take the runway cells
  // (opened for the profile's level), then the merge cells, all open in the template's layout.
  // False, with an error logged, when the template is missing or has no groups.
  bool Build(engine::GameObject* parent);
  bool LoadCellPrefab();
  void OnInstantiateFightCell();
  void OnInstantiateCell();
  [[nodiscard]] static const char* GetCellName() { return "Cell"; }
  // Locks the runway cells above the profile's level and lists the others as open.
  void OnRefreshFightCellInfo();
  // Opens the first `cellCount` merge cells and locks the rest, lays the open ones out, and with
  // `isUnLock` keeps the last empty open cell hidden as newUnLockCell.
  void OnRefreshCellInfo(bool isUnLock, int cellCount);

  [[nodiscard]] CellItem* CellAt(int position) const;  // none outside the list
  [[nodiscard]] int MergeCellCount() const;
  [[nodiscard]] std::vector<CellItem*> GetNullCellItem() const;  // open, empty merge cells
  // Whether GetNullCellItem would find one, without building the list: asked every frame.
  [[nodiscard]] bool HasNullCellItem() const;
  [[nodiscard]] std::vector<CellItem*> GetNullBattleCellItem() const;  // open, empty runway cells
  [[nodiscard]] std::vector<mergefort::MergeItem*> GetMergeAreaMergeItem() const;  // opened pieces
  // How many GetMergeAreaMergeItem would find, without building the list: asked every idle frame.
  [[nodiscard]] int CountMergeAreaMergeItem() const;
  [[nodiscard]] mergefort::MergeItem* GetMergeAreaMaxLevelItem()
      const;  // the first of the highest level

  // ---- new cannons and eggs (Board_eggs.cpp) ----
  // The CreateMergeItem payload [CreateItemType, id or DragonEggType]: into a random empty open
  // merge cell, or a normal egg in the queue when there is none.
  void OnCreateMergeItem(const EventData& payload);
  // A payload made into a piece in `cell`; none when its cannon does not exist.
  mergefort::MergeItem* CreateMergeItem(const EventData& payload, CellItem* cell, bool isBox);
  mergefort::MergeItem* CreateGuideItem(int level, int position, bool isBox);
  // The level of a normal egg and a golden egg draw; none when the gift tables do not cover the
  // range or give no level a share of the pool.
  [[nodiscard]] std::optional<int> GetRandomMergeItemLevel() const;
  [[nodiscard]] std::optional<int> GetRandomGoldDragonEggLevel() const;
  // Releases one waiting egg into a random empty open merge cell, golden eggs first.
  void CheckDragonQueue();

  // ---- the stored board (Board_store.cpp) ----
  void SaveCellData() const;
  // Restores the stored pieces, skipping (with a log line each) entries that cannot be read or lie
  // beyond the cell list. A piece of a cannon level the tables do not have is kept in its cell
  // as its stored entry, not shown, so that a later start with tables that have it shows it.
  void ReadCellData();
  [[nodiscard]] bool HasStoredCellData() const;
  [[nodiscard]] std::string BuildCellData() const;  // what SaveCellData stores

  // ---- auto merge (Board_autoMerge.cpp) ----
  bool autoMerge = false;  // the auto-merge task runs or should keep running
  void SetAutoMerge(bool execute);
  engine::Routine AutoMerge();
  // The first pair of equal opened merge-area pieces that can become a next level; calls
  // `action` with it (if given) and returns true when there is one.
  bool IsCanMerge(
      const std::function<void(mergefort::MergeItem* a, mergefort::MergeItem* b)>& action);
  // Flies `from` onto `to` and merges it there.
  void MergeItem(mergefort::MergeItem* to, mergefort::MergeItem* from);

 private:
  [[nodiscard]] CellItem* RandomCell(const std::vector<CellItem*>& cells) const;
  // Restores one stored piece into the cell at `position`, or keeps its entry there unshown;
  // whether it kept it.
  bool RestoreEntry(int position, const StoredPiece& stored, const std::string& entry);

  BoardHost& host_;
};

}  // namespace mergefort
