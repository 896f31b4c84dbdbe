// A config table: every row of one table file, in file order, and a key index over them.
//
// Loading takes the file's row count, then reads rows one after another. A failure (a missing
// file, a count that cannot be read, a row that cannot be read whole) is logged, leaves the rows
// read before it in the table and drops the row being read; a later row never gets read from
// misaligned bytes. A negative count is an empty table, loaded. Loading from a resource path and
// from bytes share one path.
//
// The rows lie in one block that the table owns, with the table's bytes, which their texts point
// into. Handed-out rows are plain pointers into the block: they stay valid while the table lives
// and until it loads again (the game keeps its tables for the whole session). The key index is a
// sorted list, not a node per row.
#pragma once

#include <algorithm>
#include <cstdint>
#include <iterator>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "config/ConfigLog.h"
#include "config/DefaultInitAllocator.h"
#include "config/LocalBean.h"
#include "config/ResourceManager.h"

namespace mergefort {

template <class Row, class Key>
class LocalModel {
 public:
  using RowPtr = const Row*;

  LocalModel() = default;
  virtual ~LocalModel() = default;
  LocalModel(const LocalModel&) = delete;
  LocalModel& operator=(const LocalModel&) = delete;

  // Loads the table's resource and indexes it, whatever the outcome.
  void initialise() {
    (void)ReadFromFile();
    ArrangeElements();
  }
  // The bytes of a table file instead of its resource, copied; `path` names it in messages.
  bool LoadFromBytes(std::span<const uint8_t> bytes, std::string_view path) {
    const bool complete = ReadFromBytes(bytes, path);
    ArrangeElements();
    return complete;
  }
  // The same, the bytes kept as they are shared rather than copied.
  bool LoadFromBytes(std::shared_ptr<const std::vector<uint8_t>> bytes, std::string_view path) {
    const bool complete = Read(std::move(bytes), path);
    ArrangeElements();
    return complete;
  }

  [[nodiscard]] bool ReadFromFile();
  [[nodiscard]] bool ReadFromBytes(std::span<const uint8_t> bytes, std::string_view path);
  // Orders the key index, which the read fills in file order while each row is at hand; a later
  // row with the same key wins (both stay in the list).
  virtual void ArrangeElements() {
    // Tables mostly list their rows by key already; a stable sort keeps a later duplicate last.
    const auto byKey = [](const auto& a, const auto& b) { return a.first < b.first; };
    if (!std::is_sorted(index_.begin(), index_.end(), byKey))
      std::stable_sort(index_.begin(), index_.end(), byKey);
  }

  [[nodiscard]] static std::string GetDbFileName(std::string_view filename) {
    return "Pack/ExcelData/" + std::string(filename);
  }
  // The signed 32-bit big-endian row count in bytes 0 to 3; none when there are fewer bytes.
  [[nodiscard]] static std::optional<int32_t> GetElementCount(std::span<const uint8_t> raws) {
    if (raws.size() < 4)
      return std::nullopt;
    return static_cast<int32_t>(uint32_t(raws[0]) << 24 | uint32_t(raws[1]) << 16 |
                                uint32_t(raws[2]) << 8 | uint32_t(raws[3]));
  }

  [[nodiscard]] const std::vector<RowPtr>& GetAllElement() const { return beans; }
  // The row with that key, or none (with a warning naming the table and the key).
  [[nodiscard]] RowPtr GetElementById(const Key& key) const;

  // Empty when the last load read the whole table; otherwise what went wrong.
  [[nodiscard]] const std::string& LoadError() const { return loadError_; }

 protected:
  [[nodiscard]] virtual std::unique_ptr<Row> GetBuilder() const = 0;
  [[nodiscard]] virtual std::string ClassName() const = 0;

 private:
  using Bytes = std::vector<uint8_t>;
  // The rows and the bytes their texts point into.
  struct Block {
    std::shared_ptr<const Bytes> bytes;
    // Each row is made in its place and read there at once.
    std::vector<Row, DefaultInitAllocator<Row>> rows;
  };

  bool Read(std::shared_ptr<const Bytes> bytes, std::string_view path);
  void Clear() {
    beans.clear();
    index_.clear();
    block_ = {};
  }
  // Reads the rows after the count into `block`; false (logged) at a row that cannot be read.
  bool ReadRows(Block& block, int32_t count, std::string_view path);
  bool Fail(std::string reason, std::string_view path) {
    ConfigLog().Info(reason);
    ConfigLog().Error("read resource file failed :: " + std::string(path));
    loadError_ = std::move(reason);
    return false;
  }
  static std::string KeyText(int32_t key) { return std::to_string(key); }
  static std::string KeyText(std::string_view key) { return std::string(key); }

  Block block_;                                // the one owner of the rows
  std::vector<RowPtr> beans;                   // into block_.rows, in file order
  std::vector<std::pair<Key, size_t>> index_;  // by key, then by place in beans
  std::string loadError_;
};

template <class Row, class Key>
bool LocalModel<Row, Key>::ReadFromFile() {
  const std::unique_ptr<Row> builder = GetBuilder();
  const std::string path = GetDbFileName(builder->GetFilename());
  auto bytes = ResourceManager::Load<ResourceManager::Bytes>(path);
  if (!bytes || bytes->empty()) {
    Clear();
    loadError_ = "Config file:" + path + " not Find";
    ConfigLog().Error(loadError_);
    return false;
  }
  return Read(std::move(bytes), path);
}

template <class Row, class Key>
bool LocalModel<Row, Key>::ReadFromBytes(std::span<const uint8_t> bytes, std::string_view path) {
  return Read(std::make_shared<const Bytes>(bytes.begin(), bytes.end()), path);
}

template <class Row, class Key>
bool LocalModel<Row, Key>::Read(std::shared_ptr<const Bytes> bytes, std::string_view path) {
  Clear();
  loadError_.clear();
  const std::optional<int32_t> count = GetElementCount(*bytes);
  if (!count)
    return Fail("data ends at byte " + std::to_string(bytes->size()) + " inside the row count",
                path);
  if (*count < 0) {
    ConfigLog().Warning(std::string(path) + ": row count " + std::to_string(*count) +
                        " is negative; the table is empty");
    return true;
  }
  block_.bytes = std::move(bytes);
  const bool complete = ReadRows(block_, *count, path);
  beans.reserve(block_.rows.size());
  for (const Row& row : block_.rows)
    beans.push_back(&row);
  return complete;
}

template <class Row, class Key>
bool LocalModel<Row, Key>::ReadRows(Block& block, int32_t count, std::string_view path) {
  const std::span<const uint8_t> bytes = *block.bytes;
  // A count the data cannot hold reserves no more than the data could.
  constexpr size_t least = Row::MinimumBytes();
  const size_t most = std::min<size_t>(size_t(count), (bytes.size() - 4) / least);
  block.rows.reserve(most);
  index_.reserve(most);
  int pos = 4;
  for (int32_t i = 0; i < count; ++i) {
    Row& row = block.rows.emplace_back();
    int next = row.readWellFormed(bytes, pos);
    if (next < 0) {
      row = Row{};
      next = row.readFromBytes(bytes, pos);
    }
    if (next < 0) {
      std::string reason = row.failure();
      block.rows.pop_back();
      return Fail("row " + std::to_string(i + 1) + " of " + std::to_string(count) + ": " + reason,
                  path);
    }
    index_.push_back({row.Key(), block.rows.size() - 1});
    pos = next;
  }
  if (static_cast<size_t>(pos) < bytes.size())
    ConfigLog().Warning(std::string(path) + ": " + std::to_string(bytes.size() - pos) +
                        " bytes after the last of " + std::to_string(count) + " rows");
  return true;
}

template <class Row, class Key>
auto LocalModel<Row, Key>::GetElementById(const Key& key) const -> RowPtr {
  // The last entry with this key: the latest row that holds it.
  const auto after =
      std::upper_bound(index_.begin(), index_.end(), key,
                       [](const Key& k, const auto& entry) { return k < entry.first; });
  if (after != index_.begin() && std::prev(after)->first == key)
    return beans[std::prev(after)->second];
  ConfigLog().Warning(ClassName() + " find element Error key = " + KeyText(key));
  return nullptr;
}

}  // namespace mergefort
