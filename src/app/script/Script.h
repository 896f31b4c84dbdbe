// A parsed script of `mergefort run`: one command per line, kept with its line number. See
// ScriptParser.h for the language.
#pragma once

#include <cstdint>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <variant>
#include <vector>

#include "app/PointerTarget.h"
#include "app/script/Expect.h"
#include "engine/Input.h"
#include "engine/Prefs.h"
#include "platform/PlatformState.h"

namespace mergefort::script {

struct Seed {
  uint64_t seed;
};
struct SetClock {
  int64_t utcMs;
};
struct Start {
  bool onLoading = false;  // `start loading`: stays on the loading screen, which hands over later
};
struct Wait {
  double seconds;
};
struct Frames {
  int count;
};
struct Tap {
  std::string path;
};
struct Pointer {
  enum class Kind { Click, Press, Move, Release } kind;
  engine::Vec2 point;
};
struct Drag {
  PointerTarget from, to;
};
struct KeyDown {
  engine::Key key;
};
struct Pause {};
struct Resume {};
struct Quit {};
struct Restart {};
struct Away {
  double seconds;  // negative: the device clock was set back
};
struct Ads {
  bool available;
};
struct Video {
  VideoOutcome outcome;
};
struct Network {
  bool reachable;
};
struct Messaging {
  bool available;  // the messaging service finds its dependencies
};
struct Rate {
  int stars;  // 1 to 5
};
struct SetPref {
  std::string key;
  engine::PrefValue value;
};
struct RequireEmptySave {};
struct PlatformScreens {
  bool shown;
};
struct Dump {
  std::optional<std::string> file;  // none: standard output
  bool ui = false;
};
struct ExpectState {
  nlohmann::json::json_pointer pointer;
  ExpectOp op;
  nlohmann::json value;
  std::string text;  // the expectation as written, for the failure message
};

using Command = std::variant<Seed, SetClock, Start, Wait, Frames, Tap, Pointer, Drag, KeyDown,
                             Pause, Resume, Quit, Restart, Away, Ads, Video, Network, Messaging,
                             Rate, SetPref, RequireEmptySave, PlatformScreens, Dump, ExpectState>;

struct Statement {
  int line = 0;  // from 1
  Command command;
};

struct Script {
  std::vector<Statement> statements;
};

}  // namespace mergefort::script
