// Test dialogs for the game: a copy of the fixture game data (support/FixtureTables.h) with extra
// view templates made of the shared parts (dimmer, frame, close button), and a dialog class whose
// close button closes it, registered once the game has booted (views are made on first open).
#pragma once

#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <string>
#include <string_view>

#include "engine/GameObject.h"
#include "engine/Resources.h"
#include "support/FixtureTables.h"
#include "support/TempDir.h"
#include "ui/ViewBase.h"

namespace mergefort::testing {

class TestDialog : public ViewBase {
 public:
  std::string name;
  std::string_view GetViewName() const override { return name; }
  void OnRegisterEvent() override {
    if (gameObject()->Find(kCloseButtonPath) != nullptr)  // screens have none
      BindCloseButton();
  }
};

// A dialog as later views build theirs: the shared dimmer and frame, a close button on the frame.
inline nlohmann::json DialogTemplate(const std::string& name, bool animView) {
  return {{"name", name},
          {"components",
           {{{"type", "Panel"}}, {{"type", name}, {"animView", animView}, {"isMutex", false}}}},
          {"children",
           {{{"template", "Prefab/UI/Common/picBg"}},
            {{"template", "Prefab/UI/Common/Content"},
             {"children", {{{"template", "Prefab/UI/Common/btnClose"}}}}}}}};
}

// The fixture game data, copied, with dialog templates added under Prefab/UI/UIView/.
class DataWithDialogs {
 public:
  DataWithDialogs() {
    std::filesystem::copy(FixtureGameData(), dir_.path(), std::filesystem::copy_options::recursive);
  }
  void AddDialog(const std::string& name, bool animView = false) {
    AddTemplate("Prefab/UI/UIView/" + name, DialogTemplate(name, animView));
  }
  // Any template, at its resource path.
  void AddTemplate(const std::string& path, const nlohmann::json& tmpl) {
    std::ofstream(dir_.path() / (path + ".json")) << tmpl.dump(2);
  }
  // Takes a template away, as a game without that view would ship.
  void RemoveTemplate(const std::string& path) {
    std::filesystem::remove(dir_.path() / (path + ".json"));
  }
  // A full screen without dimmer or frame, such as the main screen.
  void AddScreen(const std::string& name) {
    const nlohmann::json screen = {{"name", name},
                                   {"components", {{{"type", "Panel"}}, {{"type", name}}}}};
    std::ofstream(dir_.path() / "Prefab/UI/UIView" / (name + ".json")) << screen.dump(2);
  }
  std::string str() const { return dir_.str(); }

 private:
  TempDir dir_;
};

inline void RegisterTestDialog(engine::ComponentRegistry& registry, const std::string& name) {
  registry.Register(name, [name](engine::GameObject& o) -> engine::Component* {
    auto* view = o.AddComponent<TestDialog>();
    view->name = name;
    return view;
  });
}

}  // namespace mergefort::testing
