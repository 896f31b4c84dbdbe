// Reads arbitrary bytes as a template and instantiates it into a running engine. Includes can
// reach two fixed templates: one with children and one that includes itself.
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string_view>

#include "engine/Engine.h"
#include "engine/JsonText.h"
#include "engine/Resources.h"

namespace {

std::string MakeDataFolder() {
  // mkdtemp rewrites the XXXXXX in place, so the name must sit in a mutable string, and dir holds
  // the real path afterwards.
  std::string dir = (std::filesystem::temp_directory_path() / "mergefort-fuzz-XXXXXX").string();
  if (::mkdtemp(dir.data()) == nullptr)
    std::abort();
  std::filesystem::create_directories(dir + "/Fuzz");
  // The stream is a temporary that closes at the end of the statement, so the file is complete
  // before an engine reads it.
  std::ofstream(dir + "/Fuzz/Base.json")
      << R"({"name": "Base", "components": [{"type": "AudioSource", "clip": "x"}],
             "children": [{"name": "A", "children": [{"name": "B"}]}]})";
  std::ofstream(dir + "/Fuzz/Loop.json") << R"({"name": "Loop", "template": "Fuzz/Loop"})";
  return dir;
}

engine::Engine& FuzzEngine() {
  // Built on the first input and never deleted; every later input runs in this same engine and its
  // data folder.
  static engine::Engine* engine = [] {
    engine::EngineConfig config;
    config.dataDir = MakeDataFolder();
    return new engine::Engine(std::move(config));
  }();
  return *engine;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  engine::Engine& engine = FuzzEngine();
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  // Text that does not parse is an ordinary outcome and ends the run here.
  auto root = engine::ParseJsonText(text, "Fuzz/Input.json", engine.log());
  if (!root)
    return 0;
  const engine::Template tmpl{"Fuzz/Input", std::move(*root)};
  engine::GameObject* object = engine.resources().Instantiate(&tmpl);
  // Whatever the parsed JSON holds, instantiating must give an object directly under the root.
  if (object == nullptr || object->parent() != &engine.root())
    std::abort();
  // The engine outlives the input, so an object left alive would carry over into the next run.
  object->Destroy();
  engine.Step(1 / 30.0f);  // frees it
  return 0;
}
