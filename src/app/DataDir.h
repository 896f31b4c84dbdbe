// Where the program finds its resources when no --data is given: beside itself, so that a build
// and an install each run with their own data from any working folder. A program in the build
// tree has them in `<its folder>/data`; an installed one, in `<prefix>/bin`, has them in
// `<prefix>/share/mergefort` (cmake/Install.cmake puts them there).
#pragma once

#include <filesystem>
#include <string>

#include "app/Result.h"

namespace mergefort {

inline constexpr const char* kBuildDataDir = "data";
inline constexpr const char* kInstalledDataDir = "../share/mergefort";

// The data folder of the program at `program`: the build tree's, else the installed one; fails
// naming both places when neither is a folder.
Result<std::string> DataDirBeside(const std::filesystem::path& program);

// The path of the running program, from /proc/self/exe.
Result<std::filesystem::path> RunningProgram();

}  // namespace mergefort
