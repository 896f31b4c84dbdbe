/*
 * Keeps the wheel's rows and turns them into a list of ids to draw from, using one of two weight
 * columns chosen by isVideo. TableError tells whether the rows suit a draw and WeightedIds builds
 * the list without asking it, so the check belongs before the draw, with the same isVideo.
 */
#include "modules/TurntableModule.h"

#include <set>

#include "config/LocalModelManager.h"
#include "core/Singleton.h"

namespace mergefort {

namespace {

int WeightOf(const TurntableConfig_Item& row, bool isVideo) {
  return isVideo ? row.VideoProbability : row.DiamondProbability;
}

}  // namespace

TurntableModule::TurntableModule()
    : list(Singleton<LocalModelManager>::GetSingleton()
               .GetTurntableConfig_ItemModelInstance()
               .GetAllElements()) {
  listTurntableData = WrapRows<TurntableData>(list);
}

TurntableData* TurntableModule::GetDataByID(int itemId) const {
  return FindFirst(listTurntableData,
                   [itemId](const TurntableData& d) { return d.Data().id == itemId; });
}

std::string TurntableModule::TableError(bool isVideo) const {
  const std::string table = "TurntableConfig_Item";
  const std::string weight = isVideo ? "VideoProbability" : "DiamondProbability";
  std::set<int> ids;
  // 64 bits wide, so that adding several large int weights cannot overflow before the limit is
  // tested.
  int64_t sum = 0;
  for (const auto& data : listTurntableData) {
    const TurntableConfig_Item& row = data->Data();
    ids.insert(row.id);
    // Reported row by row, because the sum could hide it: 10 and -3 still add up to 7.
    if (WeightOf(row, isVideo) < 0)
      return table + " row " + std::to_string(row.id) + ": " + weight + " " +
             std::to_string(WeightOf(row, isVideo)) + " is below 0";
    sum += WeightOf(row, isVideo);
  }
  // The sizes are compared first, so the set is not empty when its ends are read. Distinct whole
  // ids, kSegmentCount of them, running from 1 to kSegmentCount leave no gap; a repeated id makes
  // the set smaller than the list.
  const bool oneToSix = listTurntableData.size() == static_cast<size_t>(kSegmentCount) &&
                        ids.size() == static_cast<size_t>(kSegmentCount) && *ids.begin() == 1 &&
                        *ids.rbegin() == kSegmentCount;
  if (!oneToSix)
    return table + ": the wheel needs the rows 1 to " + std::to_string(kSegmentCount) +
           " once each, the table has " + std::to_string(listTurntableData.size()) + " rows";
  if (sum <= 0)
    return table + ": the " + weight + " weights sum to 0, so no reward can be drawn";
  if (sum > kMaxWeightSum)
    return table + ": the " + weight + " weights sum to " + std::to_string(sum) + ", above the " +
           std::to_string(kMaxWeightSum) + " a draw list holds";
  // An empty text means that the table can be used.
  return {};
}

std::vector<int> TurntableModule::WeightedIds(bool isVideo) const {
  std::vector<int> ids;
  for (const auto& data : listTurntableData) {
    const TurntableConfig_Item& row = data->Data();
    // Each id is repeated as often as its weight: ids 1, 2, 3 with weights 2, 0, 3 give 1 1 3 3 3,
    // so an even pick hits id 3 three times in five. A negative weight counts as 0, since the cast
    // would turn it into an enormous length.
    ids.insert(ids.end(), static_cast<size_t>(std::max(WeightOf(row, isVideo), 0)), row.id);
  }
  return ids;
}

}  // namespace mergefort
