// A short name for the exact contents of a data folder (tables, templates, scenes), so that a
// report says which data it was played on and shards played on other data are not merged.
#pragma once

#include <string>

#include "app/Result.h"

namespace mergefort::sim {

// "fnv1a64:" and 16 hex digits: FNV-1a over each file's path within the folder and its bytes,
// files in path order. Fails when the folder or a file cannot be read.
Result<std::string> DataFingerprint(const std::string& dataDir);

}  // namespace mergefort::sim
