#include "app/script/ScriptFile.h"

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "app/script/ScriptParser.h"

namespace mergefort::script {

Result<Script> LoadScriptFile(const std::string& path) {
  std::error_code ec;
  if (std::filesystem::is_directory(path, ec))
    return Failure{path + ": is a folder, not a script"};
  std::ifstream file(path, std::ios::binary);
  if (!file)
    return Failure{path + ": cannot read: " + std::strerror(errno)};
  std::ostringstream text;
  text << file.rdbuf();
  if (file.bad())
    return Failure{path + ": cannot read: " + std::strerror(errno)};
  Result<Script> script = ParseScript(text.str());
  if (!script.ok())
    return Failure{path + ":" + script.error()};
  return script;
}

}  // namespace mergefort::script
