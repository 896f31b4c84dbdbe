// The per-table classes: `<Row>ModelImpl` is the table of one row type, `<Row>Model` the wrapper
// that game code holds. Both are one template over the row type; the aliases give each table its
// name.
#pragma once

#include <memory>
#include <span>
#include <string>
#include <vector>

#include "config/BoostsShop_Item.h"
#include "config/BuyUpLevelConfig_Item.h"
#include "config/Conf_Item.h"
#include "config/DownGiftConfig_Item.h"
#include "config/GoldenDragonEggGiftConfig_Item.h"
#include "config/Item_Award.h"
#include "config/Item_Type.h"
#include "config/LocalModel.h"
#include "config/MergeItem_Item.h"
#include "config/Player_Item.h"
#include "config/Quests_Item.h"
#include "config/Shop_Config.h"
#include "config/Shop_Item.h"
#include "config/Shop_Tech.h"
#include "config/SignIn_Item.h"
#include "config/Stage_Item.h"
#include "config/TreasureGiftConfig_Item.h"
#include "config/TurntableConfig_Item.h"

namespace mergefort {

// Holds the table of one row type and adds what LocalModel cannot know by itself: how to make an
// empty Row and what the class is called. Loading is started from this class's constructor bodies,
// when the base is complete, so virtual calls made during the load reach the overrides below;
// started from the base constructor they would not. The base depends on Row, which is why its
// members are called through this->.
template <class Row>
class RowModelImpl final : public LocalModel<Row, typename Row::KeyType> {
 public:
  using Key = typename Row::KeyType;

  // Loads the table's resource.
  RowModelImpl() { this->initialise(); }
  // Loads a table file's bytes (tools and tests).
  explicit RowModelImpl(std::span<const uint8_t> bytes) {
    (void)this->LoadFromBytes(bytes, this->GetDbFileName(Row::data_file));
  }
  // Shares ownership of the buffer and moves that share into the load, so the vector is not copied
  // here. Text fields of a row are string_views, so the characters they point at must outlive the
  // row. The load result is dropped: construction finishes even when the load reports failure.
  explicit RowModelImpl(std::shared_ptr<const std::vector<uint8_t>> bytes) {
    (void)this->LoadFromBytes(std::move(bytes), this->GetDbFileName(Row::data_file));
  }

 protected:
  // Makes a new default-initialised Row on each call and gives the caller ownership.
  std::unique_ptr<Row> GetBuilder() const override { return std::make_unique<Row>(); }
  // For Shop_Item this gives "LocalModels.ModelImpl.Shop_ItemModelImpl". type_name is a
  // string_view, hence the conversion before the concatenation.
  std::string ClassName() const override {
    return "LocalModels.ModelImpl." + std::string(Row::type_name) + "ModelImpl";
  }
};

// Owns one table through a unique_ptr and forwards lookups to it. The wrapper can be moved but not
// copied, and a move keeps the table at its address.
template <class Row>
class RowModel {
 public:
  using Key = typename Row::KeyType;

  // The table is loaded right here, not at the first lookup.
  RowModel() : modelImpl(std::make_unique<RowModelImpl<Row>>()) {}
  explicit RowModel(std::span<const uint8_t> bytes)
      : modelImpl(std::make_unique<RowModelImpl<Row>>(bytes)) {}

  [[nodiscard]] const Row* GetElementById(const Key& id) const {
    return modelImpl->GetElementById(id);
  }
  // Hands on the table's own reference, so the vector is not copied.
  [[nodiscard]] const std::vector<const Row*>& GetAllElements() const {
    return modelImpl->GetAllElement();
  }

  // Both constructors set this, and the lookups dereference it unchecked. It is null after the
  // wrapper has been moved from, so such a wrapper must not be queried.
  std::unique_ptr<RowModelImpl<Row>> modelImpl;
};

using MergeItem_ItemModelImpl = RowModelImpl<MergeItem_Item>;
using Player_ItemModelImpl = RowModelImpl<Player_Item>;
using Stage_ItemModelImpl = RowModelImpl<Stage_Item>;
using Conf_ItemModelImpl = RowModelImpl<Conf_Item>;
using Shop_ItemModelImpl = RowModelImpl<Shop_Item>;
using Shop_TechModelImpl = RowModelImpl<Shop_Tech>;
using Shop_ConfigModelImpl = RowModelImpl<Shop_Config>;
using Item_AwardModelImpl = RowModelImpl<Item_Award>;
using Item_TypeModelImpl = RowModelImpl<Item_Type>;
using BoostsShop_ItemModelImpl = RowModelImpl<BoostsShop_Item>;
using BuyUpLevelConfig_ItemModelImpl = RowModelImpl<BuyUpLevelConfig_Item>;
using DownGiftConfig_ItemModelImpl = RowModelImpl<DownGiftConfig_Item>;
using GoldenDragonEggGiftConfig_ItemModelImpl = RowModelImpl<GoldenDragonEggGiftConfig_Item>;
using TreasureGiftConfig_ItemModelImpl = RowModelImpl<TreasureGiftConfig_Item>;
using TurntableConfig_ItemModelImpl = RowModelImpl<TurntableConfig_Item>;
using SignIn_ItemModelImpl = RowModelImpl<SignIn_Item>;
using Quests_ItemModelImpl = RowModelImpl<Quests_Item>;

using MergeItem_ItemModel = RowModel<MergeItem_Item>;
using Player_ItemModel = RowModel<Player_Item>;
using Stage_ItemModel = RowModel<Stage_Item>;
using Conf_ItemModel = RowModel<Conf_Item>;
using Shop_ItemModel = RowModel<Shop_Item>;
using Shop_TechModel = RowModel<Shop_Tech>;
using Shop_ConfigModel = RowModel<Shop_Config>;
using Item_AwardModel = RowModel<Item_Award>;
using Item_TypeModel = RowModel<Item_Type>;
using BoostsShop_ItemModel = RowModel<BoostsShop_Item>;
using BuyUpLevelConfig_ItemModel = RowModel<BuyUpLevelConfig_Item>;
using DownGiftConfig_ItemModel = RowModel<DownGiftConfig_Item>;
using GoldenDragonEggGiftConfig_ItemModel = RowModel<GoldenDragonEggGiftConfig_Item>;
using TreasureGiftConfig_ItemModel = RowModel<TreasureGiftConfig_Item>;
using TurntableConfig_ItemModel = RowModel<TurntableConfig_Item>;
using SignIn_ItemModel = RowModel<SignIn_Item>;
using Quests_ItemModel = RowModel<Quests_Item>;

}  // namespace mergefort
