// New cannons: posted purchases and eggs, the weighted egg draws and the egg queues.
#include <string>
#include <string_view>
#include <vector>

#include "board/Board.h"
#include "board/CellItem.h"
#include "board/GiftDraw.h"
#include "core/EventData.h"
#include "core/Singleton.h"
#include "engine/Engine.h"
#include "modules/DownGiftModule.h"
#include "modules/MergeItemModule.h"
#include "modules/ModuleManager.h"
#include "modules/TreasureGiftModule.h"
#include "player/PlayerInfo.h"

namespace mergefort {

namespace {

// What a CreateMergeItem payload asks for; none for a payload of another shape.
struct CreateRequest {
  CreateItemType type = CreateItemType::Buy;
  int value = 0;  // a cannon id for Buy, a DragonEggType for Down
};

// The posted value may be a plain int or the enum itself. Both come out as the same int, and an
// item of another type gives none rather than a default that could pass for a real value.
template <class Enum>
std::optional<int> IntOrEnum(const EventData& item) {
  if (const int* v = item.TryAs<int>())
    return *v;
  if (const Enum* e = item.TryAs<Enum>())
    return static_cast<int>(*e);
  return std::nullopt;
}

// The payload must be an array of at least two items; further items are ignored. The type has to
// be Buy or Down before the second item is read, because the type decides how that item is read.
// The value itself is not checked here: a cannon id without a row is found out in CreateMergeItem,
// and a Down value other than Golden counts as a normal egg there.
std::optional<CreateRequest> ReadRequest(const EventData& payload) {
  if (!payload.IsArray() || payload.Count() < 2)
    return std::nullopt;
  const std::optional<int> type = IntOrEnum<CreateItemType>(payload[0]);
  if (!type || (*type != static_cast<int>(CreateItemType::Buy) &&
                *type != static_cast<int>(CreateItemType::Down)))
    return std::nullopt;
  // A Buy value must be an int, so a DragonEggType in a Buy payload makes the whole request none.
  const std::optional<int> value = static_cast<CreateItemType>(*type) == CreateItemType::Down
                                       ? IntOrEnum<DragonEggType>(payload[1])
                                       : IntOrEnum<int>(payload[1]);
  if (!value)
    return std::nullopt;
  return CreateRequest{static_cast<CreateItemType>(*type), *value};
}

// Takes an optional so that the result of a draw can be passed straight in: no level, no module
// and no row for the level all come out as null.
const MergeItemData* CannonByLevel(std::optional<int> level) {
  const MergeItemModule* module = ModuleManager::GetMergeItemModule();
  return module != nullptr && level ? module->GetDataByLevel(*level) : nullptr;
}

// The weights of positions 1 ... max - min + 1 of a gift table, as levels min ... max. A position
// the table lacks, or whose level has no cannon, weighs nothing (and is reported), so that the
// rest of the range can still be drawn.
template <class Lookup>
std::vector<GiftWeight> GiftWeights(int min, int max, std::string_view table, Lookup lookup) {
  std::vector<GiftWeight> weights;
  // The table is keyed by position, not by level: for a range of 3 to 5, positions 1, 2 and 3
  // stand for levels 3, 4 and 5. With max below min the loop does not run and the empty list is
  // reported below.
  for (int k = 1; k <= max - min + 1; ++k) {
    const int level = min + k - 1;
    auto* row = lookup(k);
    // This writes through the pointer the lookup returned, so the row keeps the level of the range
    // last drawn from. It is set even when the level is then left out for want of a cannon.
    if (row != nullptr)
      row->Level = level;
    // A level without a cannon must not enter the list, because DrawGiftLevel may fall back on the
    // first entry whatever its weight. A level that merely lacks a row stays in with weight 0 and
    // can still be that fallback.
    if (CannonByLevel(level) == nullptr) {
      ReportGiftTable(std::string(table) + ": level " + std::to_string(level) +
                      " of the range has no cannon; left out of the draw");
      continue;
    }
    if (row == nullptr)
      ReportGiftTable(std::string(table) + ": no row for position " + std::to_string(k) +
                      " (level " + std::to_string(level) + "); it weighs nothing");
    weights.push_back({level, row != nullptr ? row->Data().weight : 0});
  }
  if (weights.empty())
    ReportGiftTable(std::string(table) + ": no level of the range " + std::to_string(min) + " to " +
                    std::to_string(max) + " has a cannon; the egg waits");
  return weights;
}

}  // namespace

void Board::OnCreateMergeItem(const EventData& payload) {
  const std::vector<CellItem*> empty = GetNullCellItem();
  PlayerInfo& player = Singleton<PlayerInfo>::GetSingleton();
  if (empty.empty()) {
    player.DragonEggQueue(player.DragonEggQueue() + 1);
    return;
  }
  if (CreateMergeItem(payload, RandomCell(empty), false) != nullptr)
    return;
  // An egg whose level could not be drawn waits in its queue for the next check.
  if (const std::optional<CreateRequest> request = ReadRequest(payload);
      request && request->type == CreateItemType::Down) {
    if (request->value == static_cast<int>(DragonEggType::Golden))
      player.GoldenDragonEggQueue(player.GoldenDragonEggQueue() + 1);
    else
      player.DragonEggQueue(player.DragonEggQueue() + 1);
  }
}

// Null means that nothing was made, be it for a malformed payload, a cell without an item slot or
// a cannon without data. A Buy value is looked up as a cannon id, while a Down request carries no
// level and has one drawn here.
mergefort::MergeItem* Board::CreateMergeItem(const EventData& payload, CellItem* cell, bool isBox) {
  const std::optional<CreateRequest> request = ReadRequest(payload);
  if (!request) {
    engine::Engine::Get().log().Error("CreateMergeItem: the payload is not [CreateItemType, " +
                                      std::string("id or DragonEggType] but ") +
                                      payload.TypeName());
    return nullptr;
  }
  if (cell == nullptr || cell->itemParent() == nullptr)
    return nullptr;
  if (request->type == CreateItemType::Down) {
    const MergeItemData* data = CannonByLevel(GetRandomMergeItemLevel());
    if (data == nullptr)
      return nullptr;
    const bool golden = request->value == static_cast<int>(DragonEggType::Golden);
    // The egg call passes true where the purchase call below passes `isBox`, so the caller's
    // `isBox` has no effect on a Down request.
    return host_.CreateMergeItem(data, cell->itemParent(), true, false, golden);
  }
  const MergeItemModule* module = ModuleManager::GetMergeItemModule();
  const MergeItemData* data = module != nullptr ? module->GetDataByID(request->value) : nullptr;
  if (data == nullptr)
    return nullptr;
  return host_.CreateMergeItem(data, cell->itemParent(), isBox, true, false);
}

// The number travels as the value of a Buy request, so CreateMergeItem resolves it with
// GetDataByID. A position without a usable cell gives null.
mergefort::MergeItem* Board::CreateGuideItem(int level, int position, bool isBox) {
  return CreateMergeItem(EventData::Array(CreateItemType::Buy, level), CellAt(position), isBox);
}

// The highest unlocked cannon's row supplies the range, and the gift table supplies a weight for
// each position in it. None comes back when that row or the gift module is missing, or when no
// level of the range has a cannon; callers then leave the egg waiting.
std::optional<int> Board::GetRandomMergeItemLevel() const {
  const MergeItemData* base =
      CannonByLevel(Singleton<PlayerInfo>::GetSingleton().UnLockMaxItemLevel());
  const DownGiftModule* gifts = ModuleManager::GetDownGiftModule();
  if (base == nullptr || gifts == nullptr)
    return std::nullopt;
  return DrawGiftLevel(
      GiftWeights(base->GetGiftMinLevel(), base->GetGiftMaxLevel(), "DownGiftConfig_Item",
                  [gifts](int k) { return gifts->GetDataByLevel(k); }),
      "DownGiftConfig_Item");
}

// The same draw as GetRandomMergeItemLevel, but with the golden range of the cannon's row and the
// weights of the treasure gift table.
std::optional<int> Board::GetRandomGoldDragonEggLevel() const {
  const MergeItemData* base =
      CannonByLevel(Singleton<PlayerInfo>::GetSingleton().UnLockMaxItemLevel());
  const TreasureGiftModule* gifts = ModuleManager::GetTreasureGiftModule();
  if (base == nullptr || gifts == nullptr)
    return std::nullopt;
  constexpr std::string_view kTable = "WeaponSupplyProbabilityDistribution_Item";
  return DrawGiftLevel(
      GiftWeights(base->GetGoldenDragonDataMinLevel(), base->GetGoldenDragonDataMaxLevel(), kTable,
                  [gifts](int k) { return gifts->GetGoldenDragonDataByLevel(k); }),
      kTable);
}

// Takes at most one egg from the queues per call, golden ones first. With 1 golden and 4 normal
// eggs waiting, one call leaves 0 and 4. A golden egg whose level cannot be drawn ends the call,
// so the normal eggs wait behind it.
void Board::CheckDragonQueue() {
  if (!HasNullCellItem())
    return;
  PlayerInfo& player = Singleton<PlayerInfo>::GetSingleton();
  DragonEggType type = DragonEggType::Normal;
  if (player.GoldenDragonEggQueue() > 0) {
    if (CannonByLevel(GetRandomGoldDragonEggLevel()) == nullptr)
      return;
    player.GoldenDragonEggQueue(player.GoldenDragonEggQueue() - 1);
    type = DragonEggType::Golden;
  } else if (player.DragonEggQueue() > 0) {
    // The draw is only a trial: its level is dropped, and CreateMergeItem draws anew. It has to
    // come before the count goes down, so that an egg with no level to draw stays in the queue.
    if (CannonByLevel(GetRandomMergeItemLevel()) == nullptr)
      return;
    player.DragonEggQueue(player.DragonEggQueue() - 1);
  } else {
    return;
  }
  CreateMergeItem(EventData::Array(CreateItemType::Down, type), RandomCell(GetNullCellItem()),
                  false);
}

CellItem* Board::RandomCell(const std::vector<CellItem*>& cells) const {
  if (cells.empty())
    return nullptr;
  // The result is used as an index without a further check, so this relies on Range leaving out
  // its upper bound.
  const int index = engine::Engine::Get().random().Range(0, static_cast<int>(cells.size()));
  return cells[static_cast<size_t>(index)];
}

}  // namespace mergefort
