#include "board/GiftDraw.h"

#include "ui/ViewTools.h"

namespace mergefort {

std::vector<int> BuildGiftPool(const std::vector<GiftWeight>& weights) {
  int sum = 0;
  for (const GiftWeight& w : weights)
    sum += w.weight;
  std::vector<int> pool;
  if (sum <= 0)
    return pool;
  for (const GiftWeight& w : weights) {
    const int count =
        static_cast<int>(static_cast<float>(w.weight) / static_cast<float>(sum) * 100.0f);
    for (int i = 0; i < count; ++i)
      pool.push_back(w.level);
  }
  return pool;
}

std::optional<int> DrawGiftLevel(const std::vector<GiftWeight>& weights) {
  std::vector<int> pool = ViewTools::RandomList(BuildGiftPool(weights));
  if (pool.empty())
    return std::nullopt;
  const int index = engine::Engine::Get().random().Range(0, static_cast<int>(pool.size()));
  return pool[static_cast<size_t>(index)];
}

}  // namespace mergefort
