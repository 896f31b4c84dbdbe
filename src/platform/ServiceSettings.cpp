/*
 * Reads the services' settings from one JSON resource and checks each value on its own, so that
 * one bad entry does not cost the others. Get runs Read at its first call and answers from the
 * session cache afterwards.
 */
#include "platform/ServiceSettings.h"

#include <memory>
#include <nlohmann/json.hpp>
#include <optional>

#include "engine/Engine.h"
#include "engine/Resources.h"
#include "engine/SessionState.h"
#include "engine/WebAddress.h"

namespace mergefort {

namespace {

void SettingError(const std::string& what) {
  engine::Engine::Get().log().Error(std::string(ServiceSettings::kResource) + ": " + what);
}

// Missing, not a string and empty all end the same way: one error naming the setting, and an empty
// result.
std::string ReadText(const nlohmann::json& root, const char* name) {
  auto it = root.find(name);
  if (it == root.end() || !it->is_string() || it->get_ref<const std::string&>().empty()) {
    SettingError(std::string("\"") + name + "\" must be a non-empty string; it is left unset");
    return {};
  }
  return it->get<std::string>();
}

ServiceSettings Read() {
  ServiceSettings settings;
  std::shared_ptr<const nlohmann::json> file =
      engine::Engine::Get().resources().LoadJson(ServiceSettings::kResource);
  // The caller still gets settings, with all fields empty.
  if (file == nullptr || !file->is_object()) {
    SettingError("missing or not an object; no service key or web page is set");
    return settings;
  }
  settings.usageStatsKey = ReadText(*file, "usageStatsKey");
  // An empty key was already reported by ReadText, so the format check is skipped to avoid a
  // second error.
  if (!settings.usageStatsKey.empty() &&
      !ServiceSettings::IsUsageStatsKey(settings.usageStatsKey)) {
    SettingError("\"usageStatsKey\" must be 20 capital letters and digits; it is left unset");
    // A key of 19 characters, or one with a small letter, is treated as if it were absent.
    settings.usageStatsKey.clear();
  }
  settings.attributionKey = ReadText(*file, "attributionKey");
  auto pages = file->find("webPages");
  if (pages == file->end() || !pages->is_object()) {
    SettingError("\"webPages\" must be an object of page names and https addresses");
    // The keys read above are kept; only the pages stay empty.
    return settings;
  }
  for (auto it = pages->begin(); it != pages->end(); ++it) {
    if (!it->is_string() || !engine::IsHttpsAddress(it->get_ref<const std::string&>())) {
      SettingError("\"webPages\"." + it.key() + " must be an https address; the page is left out");
      // One bad address drops only its own page.
      continue;
    }
    settings.webPages.emplace(it.key(), it->get<std::string>());
  }
  return settings;
}

engine::SessionState<std::optional<ServiceSettings>> cache{std::nullopt};

}  // namespace

const ServiceSettings& ServiceSettings::Get() {
  // A failed read is cached as well, so its errors are logged once and not at each call.
  if (!cache.Get().has_value())
    cache = Read();
  return *cache.Get();
}

bool ServiceSettings::IsUsageStatsKey(std::string_view key) {
  if (key.size() != kUsageStatsKeyLength)
    return false;
  // Plain character ranges keep the result independent of the locale.
  for (char c : key) {
    if (!((c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9')))
      return false;
  }
  return true;
}

}  // namespace mergefort
