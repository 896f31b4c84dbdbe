// Reads arbitrary bytes as a config table file through the game's loader; the first byte picks
// the row type. A complete load holds as many rows as the file says (none for a negative count).
// A failed load says why and keeps exactly the whole rows in front of the one that failed, read
// as a fresh reader reads them. The table tools read the same bytes to the same rows.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <map>
#include <optional>
#include <span>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

#include "FuzzCheck.h"
#include "config/LocalModels.h"
#include "config/TableCatalog.h"
#include "engine/Engine.h"

namespace mergefort {
namespace {

using fuzz::Check;

using RowTypes =
    std::tuple<MergeItem_Item, Player_Item, Stage_Item, Conf_Item, Shop_Item, Shop_Tech,
               Shop_Config, Item_Award, Item_Type, BoostsShop_Item, BuyUpLevelConfig_Item,
               DownGiftConfig_Item, GoldenDragonEggGiftConfig_Item, TreasureGiftConfig_Item,
               TurntableConfig_Item, SignIn_Item, Quests_Item>;

// The whole rows a fresh reader gets from the front of `bytes`, as the text of their fields,
// stopping after `count` or at the first row that fails.
struct Reread {
  std::vector<std::string> rows;
  bool failed = false;
};

template <class Row>
Reread ReadRowByRow(std::span<const uint8_t> bytes, int32_t count) {
  Reread out;
  int pos = 4;
  for (int32_t i = 0; i < count; ++i) {
    Row row;
    const int next = row.readFromBytes(bytes, pos);
    if (next < 0) {
      Check(row.failed() && !row.failure().empty());
      out.failed = true;
      return out;
    }
    Check(next > pos && static_cast<size_t>(next) <= bytes.size());
    pos = next;
    out.rows.push_back(RowToJson(row).dump());
  }
  return out;
}

template <class Row>
void LoadAs(size_t index, std::span<const uint8_t> bytes) {
  // The seeds pick their row type by its place in the catalog.
  Check(AllTables()[index].schema.typeName == Row::type_name);
  const RowModelImpl<Row> table(bytes);
  const auto& rows = table.GetAllElement();
  const std::optional<int32_t> count = RowModelImpl<Row>::GetElementCount(bytes);

  if (!count) {
    Check(!table.LoadError().empty() && rows.empty());
  } else if (*count < 0) {
    Check(table.LoadError().empty() && rows.empty());  // an empty table, loaded
  } else {
    const Reread expected = ReadRowByRow<Row>(bytes, *count);
    Check(table.LoadError().empty() == !expected.failed);
    Check(rows.size() == expected.rows.size());
    for (size_t i = 0; i < rows.size(); ++i)
      Check(RowToJson(*rows[i]).dump() == expected.rows[i]);
    if (!expected.failed)
      Check(rows.size() == static_cast<size_t>(*count));
  }
  // The index finds every key kept, at the last row that holds it.
  std::map<typename Row::KeyType, const Row*> lastWithKey;
  for (const auto& row : rows)
    lastWithKey[row->Key()] = row;
  for (const auto& [key, row] : lastWithKey)
    Check(table.GetElementById(key) == row);

  const TableInfo* info = FindTableByType(Row::type_name);
  Check(info != nullptr);
  const TableLoadResult viaTools = info->load(bytes);
  Check(viaTools.complete == table.LoadError().empty() && viaTools.error == table.LoadError());
  Check(viaTools.rows.size() == rows.size());
  for (size_t i = 0; i < rows.size(); ++i)
    Check(viaTools.rows[i].dump() == RowToJson(*rows[i]).dump());
}

template <size_t... I>
void LoadAsType(size_t index, std::span<const uint8_t> bytes, std::index_sequence<I...>) {
  ((index == I ? LoadAs<std::tuple_element_t<I, RowTypes>>(index, bytes) : void()), ...);
}

}  // namespace
}  // namespace mergefort

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size == 0)
    return 0;
  // The loader reports to the current engine's log. An engine per input takes the lines of its
  // load with it; one log kept across inputs would grow on every run and send libFuzzer's leak
  // check over the whole heap each time.
  const engine::Engine engine(engine::EngineConfig{});
  constexpr size_t kTypes = std::tuple_size_v<mergefort::RowTypes>;
  mergefort::LoadAsType(data[0] % kTypes, std::span<const uint8_t>(data + 1, size - 1),
                        std::make_index_sequence<kTypes>{});
  return 0;
}
