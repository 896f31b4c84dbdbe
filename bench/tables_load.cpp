// Loading the shipped config tables, and the row reader's throughput on a large synthetic table
// next to a plain copy of the same bytes.
//
// Goal: reading the synthetic table takes at most 4 times the copy.
#include <benchmark/benchmark.h>

#include <cstring>
#include <fstream>
#include <iterator>
#include <memory>
#include <span>
#include <string>
#include <vector>

#include "app/tables/TableCompiler.h"
#include "config/LocalModels.h"
#include "config/TableCatalog.h"

namespace {

using namespace mergefort;

std::vector<uint8_t> ReadShipped(std::string_view dataFile) {
  const std::string path =
      std::string(MERGEFORT_BUILD_DATA_DIR) + "/Pack/ExcelData/" + std::string(dataFile);
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Every shipped table, read into memory once: the benchmark measures the loader, not the disk.
void BM_LoadShippedTables(benchmark::State& state) {
  std::vector<std::vector<uint8_t>> files;
  size_t bytes = 0;
  for (const TableInfo& table : AllTables()) {
    files.push_back(ReadShipped(table.schema.dataFile));
    bytes += files.back().size();
  }
  for (auto _ : state) {
    const MergeItem_ItemModel cannons(files[0]);
    const Player_ItemModel players(files[1]);
    const Stage_ItemModel stages(files[2]);
    const Conf_ItemModel conf(files[3]);
    const Shop_ItemModel shop(files[4]);
    const Shop_TechModel tech(files[5]);
    const Shop_ConfigModel packs(files[6]);
    const Item_AwardModel awards(files[7]);
    const Item_TypeModel types(files[8]);
    const BoostsShop_ItemModel boosts(files[9]);
    const BuyUpLevelConfig_ItemModel buyUp(files[10]);
    const DownGiftConfig_ItemModel downGift(files[11]);
    const GoldenDragonEggGiftConfig_ItemModel golden(files[12]);
    const TreasureGiftConfig_ItemModel treasure(files[13]);
    const TurntableConfig_ItemModel wheel(files[14]);
    const SignIn_ItemModel signIn(files[15]);
    const Quests_ItemModel quests(files[16]);
    benchmark::DoNotOptimize(stages.GetAllElements().data());
  }
  state.SetBytesProcessed(int64_t(state.iterations()) * int64_t(bytes));
}
BENCHMARK(BM_LoadShippedTables)->Unit(benchmark::kMicrosecond);

// A cannon table of many rows, compiled once from CSV.
const std::shared_ptr<const std::vector<uint8_t>>& SyntheticTable() {
  static const auto bytes = [] {
    std::string csv =
        "id,level,name,attack,attackFrequency,attackSpeed,clickRevenue,giftRound,treasureRound,"
        "mergetExp,unlockLevelByGold,unlockLevelByDiamond,videoGetLevel,cellIconName,"
        "shopIconName,grayIconName,modelPrefabName,displayModelName,deleteItemValue,goldSecond,"
        "crystalValue,descControl,shareDiamond\n";
    for (int i = 1; i <= 100000; ++i) {
      const std::string n = std::to_string(i);
      csv += n + "," + n + ",Cannon " + n + ",1234,0.75,950,12,3;6,4;7,12.5,3,5,4,icon_cannon_" +
             n + ",icon_cannon_" + n + "_shop,icon_cannon_" + n + "_gray,Cannon" + n +
             ",DisplayCannon" + n + ",2500,1234.5,7,,9\n";
    }
    return std::make_shared<const std::vector<uint8_t>>(
        std::get<std::vector<uint8_t>>(CompileTable(csv, RowSchema<MergeItem_Item>())));
  }();
  return bytes;
}

// As the game loads a table: the loaded bytes are shared with the table, which keeps them for
// its texts to point into.
void BM_ReadSyntheticTable(benchmark::State& state) {
  const auto& bytes = SyntheticTable();
  for (auto _ : state) {
    const MergeItem_ItemModelImpl table(bytes);
    benchmark::DoNotOptimize(table.GetAllElement().data());
  }
  state.SetBytesProcessed(int64_t(state.iterations()) * int64_t(bytes->size()));
  state.counters["rows"] = 100000;
}
BENCHMARK(BM_ReadSyntheticTable)->Unit(benchmark::kMillisecond);

// From bytes the caller keeps: the table copies them first.
void BM_ReadSyntheticTableCopied(benchmark::State& state) {
  const std::span<const uint8_t> bytes = *SyntheticTable();
  for (auto _ : state) {
    const MergeItem_ItemModelImpl table(bytes);
    benchmark::DoNotOptimize(table.GetAllElement().data());
  }
  state.SetBytesProcessed(int64_t(state.iterations()) * int64_t(bytes.size()));
  state.counters["rows"] = 100000;
}
BENCHMARK(BM_ReadSyntheticTableCopied)->Unit(benchmark::kMillisecond);

void BM_MemcpySyntheticTable(benchmark::State& state) {
  const std::vector<uint8_t>& bytes = *SyntheticTable();
  std::vector<uint8_t> copy(bytes.size());
  for (auto _ : state) {
    std::memcpy(copy.data(), bytes.data(), bytes.size());
    benchmark::DoNotOptimize(copy.data());
    benchmark::ClobberMemory();
  }
  state.SetBytesProcessed(int64_t(state.iterations()) * int64_t(bytes.size()));
}
BENCHMARK(BM_MemcpySyntheticTable)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
