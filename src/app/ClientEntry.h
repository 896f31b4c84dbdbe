// The desktop client's entry points. The client library fills them in when it is built
// (mergefort::client::Entry, src/app/client/Client.h); without it they stay empty and the
// commands that need a window or a renderer say so.
#pragma once

#include <functional>
#include <iosfwd>
#include <optional>
#include <string>

#include "app/LaunchOptions.h"
#include "app/script/Script.h"

namespace mergefort {

struct ScreenshotRequest {
  LaunchOptions launch;  // a script runs as `run` would run it: see HeadlessRunnerOptions
  std::string outPath;   // the PNG to write
  std::optional<script::Script> script;  // run first, headless, when given
  std::string scriptName;                // for its error lines ("NAME:LINE: message")
};

struct PlayRequest {
  LaunchOptions launch;
  std::string recordPath;  // `--record FILE`: the session written down as a script; empty: not
};

struct ClientEntry {
  // Returns the exit code. Without --clock the window runs on the system clock.
  std::function<int(const PlayRequest&, std::ostream& err)> play;
  std::function<int(const ScreenshotRequest&, std::ostream& out, std::ostream& err)> screenshot;
};

}  // namespace mergefort
