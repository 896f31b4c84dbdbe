#include "app/SaveFile.h"

#include <filesystem>

#include "app/dump/Sections.h"

namespace mergefort {

namespace {

std::string FirstError(const engine::Log& log) {
  for (const engine::LogLine& line : log.lines()) {
    if (line.level == engine::LogLevel::Error)
      return line.text;
  }
  return {};
}

}  // namespace

Status StorePrefs(const std::string& saveDir, const PrefEntries& values) {
  engine::Log log;
  {
    engine::Prefs prefs(saveDir, log);
    if (log.ErrorCount() > 0)
      return Failure{"the save in " + saveDir + " could not be read (" + FirstError(log) +
                     "); it was left as it is"};
    for (const auto& [key, value] : values) {
      if (const int* i = std::get_if<int>(&value))
        prefs.SetInt(key, *i);
      else if (const float* f = std::get_if<float>(&value))
        prefs.SetFloat(key, *f);
      else
        prefs.SetString(key, std::get<std::string>(value));
    }
    prefs.Flush();
  }
  if (log.ErrorCount() > 0)
    return Failure{"the save in " + saveDir + " could not be written (" + FirstError(log) + ")"};
  return Done{};
}

SaveContents ReadSave(const std::string& saveDir) {
  SaveContents contents{nlohmann::json::object(), {}};
  std::error_code ec;
  if (!std::filesystem::is_directory(saveDir, ec))
    return contents;
  engine::Log log;
  const engine::Prefs prefs(saveDir, log);
  contents.prefs = PrefsToJson(prefs);
  for (const engine::LogLine& line : log.lines()) {
    if (line.level != engine::LogLevel::Info)
      contents.problems.push_back(line);
  }
  return contents;
}

}  // namespace mergefort
