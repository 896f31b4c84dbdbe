// Reading a script file for `run` and `screenshot --script`.
#pragma once

#include <string>

#include "app/Result.h"
#include "app/script/Script.h"

namespace mergefort::script {

// The parsed script at `path`; failures read "PATH: why" or "PATH:LINE: message".
Result<Script> LoadScriptFile(const std::string& path);

}  // namespace mergefort::script
