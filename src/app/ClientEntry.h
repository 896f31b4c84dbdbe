// The desktop client's entry points. The client library fills them in when it is built
// (mergefort::client::Entry, src/app/client/Client.h); without it they stay empty and the
// commands that need a window or a renderer say so.
#pragma once

#include <cstdint>
#include <functional>
#include <iosfwd>
#include <optional>
#include <string>

#include "app/script/Script.h"

namespace mergefort {

// What the command line decided for a client session.
struct ClientLaunch {
  std::string dataDir;
  std::string saveDir;
  std::optional<uint64_t> seed;    // none: the client picks one
  std::optional<int64_t> clockMs;  // UTC start of a fake clock; none: the system clock
};

struct ScreenshotRequest {
  ClientLaunch launch;
  std::string outPath;                   // the PNG to write
  std::optional<script::Script> script;  // run first, headless, when given
  std::string scriptName;                // for its error lines ("NAME:LINE: message")
};

struct ClientEntry {
  std::function<int(const ClientLaunch&, std::ostream& err)> play;  // returns the exit code
  std::function<int(const ScreenshotRequest&, std::ostream& out, std::ostream& err)> screenshot;
};

}  // namespace mergefort
