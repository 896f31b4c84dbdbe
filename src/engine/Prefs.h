// The preferences store: int, float and string values by key, kept in memory and written to one
// file in the save folder when the app pauses or quits and at most about a second after a change.
// (The implementation is being written; the interface below is what other code may use.)
#pragma once

#include <map>
#include <string>
#include <string_view>
#include <variant>

namespace engine {

class Log;

using PrefValue = std::variant<int, float, std::string>;

class Prefs {
 public:
  Prefs(std::string saveDir, Log& log);  // loads the stored file (or its backup)
  ~Prefs();
  int GetInt(std::string_view key, int fallback = 0) const;
  float GetFloat(std::string_view key, float fallback = 0) const;
  std::string GetString(std::string_view key, std::string_view fallback = {}) const;
  bool HasKey(std::string_view key) const;
  void SetInt(std::string_view key, int value);
  void SetFloat(std::string_view key, float value);
  void SetString(std::string_view key, std::string_view value);
  void DeleteKey(std::string_view key);
  void DeleteAll();
  const std::map<std::string, PrefValue, std::less<>>& entries() const { return values_; }

  void Tick(double unscaledTime);  // frame phase 9: writes ~1 s after the first unsaved change
  void Flush();                    // writes now if anything changed

 private:
  std::string saveDir_;
  Log& log_;
  std::map<std::string, PrefValue, std::less<>> values_;
};

}  // namespace engine
