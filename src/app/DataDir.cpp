/*
 * Locates the resource folder by testing two fixed places relative to the program's own path,
 * which comes from the /proc/self/exe link.
 */
#include "app/DataDir.h"

#include <system_error>

namespace mergefort {

Result<std::string> DataDirBeside(const std::filesystem::path& program) {
  const std::filesystem::path folder = program.parent_path();
  // Normalising drops the "..", so /usr/bin/game gives /usr/share/mergefort in the result and in
  // the error text.
  const std::filesystem::path build = (folder / kBuildDataDir).lexically_normal();
  const std::filesystem::path installed = (folder / kInstalledDataDir).lexically_normal();
  for (const std::filesystem::path& dir : {build, installed}) {
    // With an error_code is_directory does not throw, so an unreadable place counts as absent and
    // the next is tried.
    std::error_code ec;
    if (std::filesystem::is_directory(dir, ec))
      return dir.string();
  }
  return Failure{"no data folder beside the program " + program.string() + ": neither " +
                 build.string() + " nor " + installed.string() + " is a folder (give --data DIR)"};
}

Result<std::filesystem::path> RunningProgram() {
  std::error_code ec;
  std::filesystem::path program = std::filesystem::read_symlink("/proc/self/exe", ec);
  if (ec)
    return Failure{"cannot tell where the program is (/proc/self/exe: " + ec.message() +
                   "); give --data DIR"};
  return program;
}

}  // namespace mergefort
