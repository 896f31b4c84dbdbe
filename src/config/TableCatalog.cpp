/*
 * Gathers the config row types into one list that can be searched at run time. Each entry pairs a
 * row's schema with a loader compiled for that type, so a caller can find a table by name, hand
 * its bytes to load and get JSON rows without naming the row type.
 */
#include "config/TableCatalog.h"

#include <algorithm>

#include "config/LocalModels.h"

namespace mergefort {

namespace {

template <class Row>
TableLoadResult LoadTable(std::span<const uint8_t> bytes) {
  const RowModelImpl<Row> table(bytes);
  TableLoadResult result;
  for (const auto& row : table.GetAllElement())
    result.rows.push_back(RowToJson(*row));
  // Rows already collected stay in the result when an error is reported, so check complete before
  // taking them for the whole table.
  result.error = table.LoadError();
  result.complete = result.error.empty();
  return result;
}

template <class Row>
TableInfo Describe() {
  return {RowSchema<Row>(), &LoadTable<Row>};
}

}  // namespace

const std::vector<TableInfo>& AllTables() {
  static const std::vector<TableInfo> tables = {
      Describe<MergeItem_Item>(),
      Describe<Player_Item>(),
      Describe<Stage_Item>(),
      Describe<Conf_Item>(),
      Describe<Shop_Item>(),
      Describe<Shop_Tech>(),
      Describe<Shop_Config>(),
      Describe<Item_Award>(),
      Describe<Item_Type>(),
      Describe<BoostsShop_Item>(),
      Describe<BuyUpLevelConfig_Item>(),
      Describe<DownGiftConfig_Item>(),
      Describe<GoldenDragonEggGiftConfig_Item>(),
      Describe<TreasureGiftConfig_Item>(),
      Describe<TurntableConfig_Item>(),
      Describe<SignIn_Item>(),
      Describe<Quests_Item>(),
  };
  return tables;
}

const TableInfo* FindTableByType(std::string_view typeName) {
  const auto& tables = AllTables();
  const auto it = std::find_if(tables.begin(), tables.end(),
                               [&](const TableInfo& t) { return t.schema.typeName == typeName; });
  // The pointer leads into the static const list, so it stays valid after this call.
  return it != tables.end() ? &*it : nullptr;
}

const TableInfo* FindTableByDataFile(std::string_view dataFile) {
  const auto& tables = AllTables();
  const auto it = std::find_if(tables.begin(), tables.end(),
                               [&](const TableInfo& t) { return t.schema.dataFile == dataFile; });
  return it != tables.end() ? &*it : nullptr;
}

}  // namespace mergefort
