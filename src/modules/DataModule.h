// The shape every data module shares: a module loads its tables once, when it is constructed,
// wraps each row in a data object of its own (in table order) and answers lookups by scanning that
// list from the start, so the first row of a duplicated value wins. A lookup that finds nothing
// gives none; callers check.
#pragma once

#include <memory>
#include <string_view>
#include <vector>

namespace mergefort {

// The registry names of the data modules.
struct DataNames {
  static constexpr std::string_view MergeItemData = "MergeItemData";
  static constexpr std::string_view Shop = "Shop";
  static constexpr std::string_view DownGiftData = "DownGiftData";
  static constexpr std::string_view TreasureGiftData = "TreasureGiftData";
  static constexpr std::string_view TurntableData = "TurntableData";
  static constexpr std::string_view BoostsShopData = "BoostsShopData";
  static constexpr std::string_view QuestsData = "QuestsData";
  static constexpr std::string_view BuyLevelUpData = "BuyLevelUpData";
  static constexpr std::string_view ConfData = "ConfData";
  static constexpr std::string_view SignInData = "SignInData";
  static constexpr std::string_view StageData = "StageData";
};

class DataModule {
 public:
  virtual ~DataModule() = default;
  [[nodiscard]] virtual std::string_view GetName() const = 0;  // its registry name
};

// The base of every module's data objects.
class ItemDataBase {
 public:
  virtual ~ItemDataBase() = default;
};

// A data object around one config row, which the table that owns it keeps for the session.
template <class Row>
class RowData : public ItemDataBase {
 public:
  explicit RowData(const Row* row) : data(row) {}
  [[nodiscard]] const Row& Data() const { return *data; }

  const Row* data;
};

// One data object per row, in row order.
template <class Item, class Row>
std::vector<std::shared_ptr<Item>> WrapRows(const std::vector<const Row*>& rows) {
  std::vector<std::shared_ptr<Item>> items;
  items.reserve(rows.size());
  for (const auto& row : rows)
    items.push_back(std::make_shared<Item>(row));
  return items;
}

// The first item the predicate accepts, or none.
template <class Item, class Pred>
Item* FindFirst(const std::vector<std::shared_ptr<Item>>& items, Pred accepts) {
  for (const auto& item : items) {
    if (accepts(*item))
      return item.get();
  }
  return nullptr;
}

}  // namespace mergefort
