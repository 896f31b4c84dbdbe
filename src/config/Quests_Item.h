// One daily quest.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "config/RowSchema.h"

namespace mergefort {

class Quests_Item final : public LocalRow<Quests_Item> {
 public:
  static constexpr std::string_view data_file = "Quests_Item";
  static constexpr std::string_view type_name = "Quests_Item";
  static constexpr std::string_view key_field = "id";
  using KeyType = int32_t;
  [[nodiscard]] const KeyType& Key() const { return id; }
  [[nodiscard]] static constexpr auto Fields();

  int32_t id = 0;           // quest id (key)
  std::string_view des;     // description; "%d" stands for count
  int32_t type = 0;         // 1 merges, 2 videos watched
  int32_t count = 0;        // target count
  std::string_view reward;  // "type;amount", type one above the reward index
  std::string_view note;    // not read by the game
};

constexpr auto Quests_Item::Fields() {
  using R = Quests_Item;
  return std::tuple{
      Field("id", &R::id),
      Field("des", &R::des),
      Field("type", &R::type),
      Field("count", &R::count),
      Field("reward", &R::reward, StringFormat::IntDecimalPair),
      Field("note", &R::note),
  };
}

}  // namespace mergefort
