// The settings of the outside services: their keys and the web pages the game links to. They
// belong to a deployment, not to the code, so they live in the data file "Settings/Services"
// (data/Settings/Services.json):
//
//   {"usageStatsKey": "<20 capital letters and digits>", "attributionKey": "<text>",
//    "webPages": {"privacy": "https://...", "service": "https://..."}}
//
// Read once a session, at first use. A missing file or a value of the wrong shape is an error
// naming the setting (never its value: keys are not written to the log); that setting is then
// empty, and whatever needs it does not start.
#pragma once

#include <map>
#include <string>
#include <string_view>

namespace mergefort {

struct ServiceSettings {
  static constexpr std::string_view kResource = "Settings/Services";
  static constexpr size_t kUsageStatsKeyLength = 20;

  std::string usageStatsKey;   // empty when missing or malformed
  std::string attributionKey;  // empty when missing or malformed
  // Web pages by name ("privacy", "service"); only https addresses are kept.
  std::map<std::string, std::string, std::less<>> webPages;

  static const ServiceSettings& Get();  // this session's, read at the first call
  // 20 capital letters and digits.
  [[nodiscard]] static bool IsUsageStatsKey(std::string_view key);
};

}  // namespace mergefort
