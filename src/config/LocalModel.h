// A config table: every row of one table file, in file order, and a key index over them.
//
// Loading takes the file's row count, then reads rows one after another. A failure (a missing
// file, a count that cannot be read, a row that cannot be read whole) is logged, leaves the rows
// read before it in the table and drops the row being read; a later row never gets read from
// misaligned bytes. A negative count is an empty table, loaded. Loading from a resource path and
// from bytes share one path.
#pragma once

#include <algorithm>
#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "config/ConfigLog.h"
#include "config/LocalBean.h"
#include "config/ResourceManager.h"

namespace mergefort {

template <class Row, class Key>
class LocalModel {
 public:
  using RowPtr = std::shared_ptr<const Row>;

  LocalModel() = default;
  virtual ~LocalModel() = default;
  LocalModel(const LocalModel&) = delete;
  LocalModel& operator=(const LocalModel&) = delete;

  // Loads the table's resource and indexes it, whatever the outcome.
  void initialise() {
    (void)ReadFromFile();
    ArrangeElements();
  }
  // The bytes of a table file instead of its resource; `path` names it in messages.
  bool LoadFromBytes(std::span<const uint8_t> bytes, std::string_view path) {
    const bool complete = ReadFromBytes(bytes, path);
    ArrangeElements();
    return complete;
  }

  [[nodiscard]] bool ReadFromFile();
  [[nodiscard]] bool ReadFromBytes(std::span<const uint8_t> bytes, std::string_view path);
  // Indexes every row by its key; a later row with the same key wins (both stay in the list).
  virtual void ArrangeElements() {
    beansMap.clear();
    for (const RowPtr& row : beans)
      beansMap[GetBeanKey(*row)] = row;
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
  [[nodiscard]] virtual Key GetBeanKey(const Row& row) const = 0;
  [[nodiscard]] virtual std::string ClassName() const = 0;

 private:
  bool Fail(std::string reason, std::string_view path) {
    ConfigLog().Info(reason);
    ConfigLog().Error("read resource file failed :: " + std::string(path));
    loadError_ = std::move(reason);
    return false;
  }
  static std::string KeyText(int32_t key) { return std::to_string(key); }
  static std::string KeyText(const std::string& key) { return key; }

  std::vector<RowPtr> beans;
  std::map<Key, RowPtr, std::less<>> beansMap;
  std::string loadError_;
};

template <class Row, class Key>
bool LocalModel<Row, Key>::ReadFromFile() {
  const std::unique_ptr<Row> builder = GetBuilder();
  const std::string path = GetDbFileName(builder->GetFilename());
  const auto bytes = ResourceManager::Load<ResourceManager::Bytes>(path);
  if (!bytes || bytes->empty()) {
    beans.clear();
    loadError_ = "Config file:" + path + " not Find";
    ConfigLog().Error(loadError_);
    return false;
  }
  return ReadFromBytes(*bytes, path);
}

template <class Row, class Key>
bool LocalModel<Row, Key>::ReadFromBytes(std::span<const uint8_t> bytes, std::string_view path) {
  beans.clear();
  loadError_.clear();
  const std::optional<int32_t> count = GetElementCount(bytes);
  if (!count)
    return Fail("data ends at byte " + std::to_string(bytes.size()) + " inside the row count",
                path);
  if (*count < 0) {
    ConfigLog().Warning(std::string(path) + ": row count " + std::to_string(*count) +
                        " is negative; the table is empty");
    return true;
  }
  const std::unique_ptr<Row> builder = GetBuilder();
  // Every row takes at least its two length bytes, so a count the data cannot hold reserves
  // no more than the data could.
  beans.reserve(std::min<size_t>(size_t(*count), (bytes.size() - 4) / 2));
  int pos = 4;
  for (int32_t i = 0; i < *count; ++i) {
    // A builder makes rows of its own type.
    std::unique_ptr<Row> row(static_cast<Row*>(builder->createBean().release()));
    const int next = row->readFromBytes(bytes, pos);
    if (next < 0)
      return Fail(
          "row " + std::to_string(i + 1) + " of " + std::to_string(*count) + ": " + row->failure(),
          path);
    pos = next;
    beans.push_back(std::move(row));
  }
  if (static_cast<size_t>(pos) < bytes.size())
    ConfigLog().Warning(std::string(path) + ": " + std::to_string(bytes.size() - pos) +
                        " bytes after the last of " + std::to_string(*count) + " rows");
  return true;
}

template <class Row, class Key>
auto LocalModel<Row, Key>::GetElementById(const Key& key) const -> RowPtr {
  const auto it = beansMap.find(key);
  if (it != beansMap.end())
    return it->second;
  ConfigLog().Warning(ClassName() + " find element Error key = " + KeyText(key));
  return nullptr;
}

}  // namespace mergefort
