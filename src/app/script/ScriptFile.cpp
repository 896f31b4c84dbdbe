#include "app/script/ScriptFile.h"

#include "app/script/ScriptParser.h"
#include "engine/FileRead.h"

namespace mergefort::script {

namespace {

// Far above any scenario or recorded session (an hour of dragging is a few MB).
constexpr size_t kMaxScriptBytes = 64 << 20;

}  // namespace

Result<Script> LoadScriptFile(const std::string& path) {
  const engine::FileRead file =
      engine::ReadWholeFile(path, {.maxBytes = kMaxScriptBytes, .what = "a script"});
  if (file.fault == engine::FileFault::NotRegular && file.problem.starts_with("is a folder"))
    return Failure{path + ": is a folder, not a script"};
  if (file.fault == engine::FileFault::Missing)
    return Failure{path + ": cannot read: No such file or directory"};
  if (!file.ok())
    return Failure{path + ": cannot read: " + file.problem};
  Result<Script> script = ParseScript(file.bytes);
  if (!script.ok())
    return Failure{path + ":" + script.error()};
  return script;
}

}  // namespace mergefort::script
