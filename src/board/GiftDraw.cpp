/*
 * Turns a list of level weights into one drawn level. DrawGiftLevel tries the pool of percentage
 * shares first, then the raw weights if the pool is empty, and takes the first entry if no weight
 * is above 0. Both fallbacks are reported through ReportGiftTable, whose set of texts already
 * logged keeps a repeated draw from flooding the log.
 */
#include "board/GiftDraw.h"

#include <algorithm>
#include <cstdint>
#include <set>
#include <string>

#include "engine/SessionState.h"
#include "ui/ViewTools.h"

namespace mergefort {

namespace {

engine::SessionState<std::set<std::string>> reportedFaults{{}};

int WeightOf(const GiftWeight& w) {
  return std::max(w.weight, 0);
}

// A level drawn in proportion to the weights themselves; none when no weight is above 0.
std::optional<int> DrawByWeights(const std::vector<GiftWeight>& weights) {
  uint64_t sum = 0;
  for (const GiftWeight& w : weights)
    sum += static_cast<uint64_t>(WeightOf(w));
  if (sum == 0)
    return std::nullopt;
  // The pick walks down the list, less each weight it passes. With weights 2, 0, 3 and a pick of
  // 3, the first leaves 1, the second cannot win, and the third takes it.
  uint64_t pick = engine::Engine::Get().random().NextU64() % sum;
  for (const GiftWeight& w : weights) {
    const auto weight = static_cast<uint64_t>(WeightOf(w));
    if (pick < weight)
      return w.level;
    pick -= weight;
  }
  return std::nullopt;
}

}  // namespace

std::vector<int> BuildGiftPool(const std::vector<GiftWeight>& weights) {
  int64_t sum = 0;
  for (const GiftWeight& w : weights)
    sum += WeightOf(w);
  std::vector<int> pool;
  if (sum <= 0)
    return pool;
  for (const GiftWeight& w : weights) {
    // Weights 1, 1, 1 give 33 entries each, 99 in all; weights 1 and 199 give 0 and 99.
    const int count =
        static_cast<int>(static_cast<float>(WeightOf(w)) / static_cast<float>(sum) * 100.0f);
    pool.insert(pool.end(), static_cast<size_t>(count), w.level);
  }
  return pool;
}

std::optional<int> DrawGiftLevel(const std::vector<GiftWeight>& weights, std::string_view table) {
  if (weights.empty())
    return std::nullopt;
  std::vector<int> pool = ViewTools::RandomList(BuildGiftPool(weights));
  if (!pool.empty()) {
    const int index = engine::Engine::Get().random().Range(0, static_cast<int>(pool.size()));
    return pool[static_cast<size_t>(index)];
  }
  const std::string levels = "levels " + std::to_string(weights.front().level) + " to " +
                             std::to_string(weights.back().level);
  if (const std::optional<int> level = DrawByWeights(weights)) {
    ReportGiftTable(std::string(table) + ": every weight of " + levels +
                    " is a share below 1 %; drawn by the weights themselves");
    return level;
  }
  ReportGiftTable(std::string(table) + ": the weights of " + levels +
                  " sum to 0; the lowest level is given");
  // The first entry is the lowest level only because GiftWeights lists the levels in rising order;
  // another caller must do the same.
  return weights.front().level;
}

void ReportGiftTable(const std::string& fault) {
  if (reportedFaults.Get().contains(fault))
    return;
  reportedFaults.Edit().insert(fault);
  engine::Engine::Get().log().Error(fault);
}

}  // namespace mergefort
