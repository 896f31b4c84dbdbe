// A small world for tests of the view framework: an engine over a temporary data folder holding
// the view templates a test writes, a UI root, and a view class that records its hooks.
#pragma once

#include <gtest/gtest.h>

#include <any>
#include <filesystem>
#include <fstream>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "core/Singleton.h"
#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/Resources.h"
#include "support/TempDir.h"
#include "support/TestEngine.h"
#include "ui/ViewBase.h"
#include "ui/ViewManager.h"

namespace mergefort::testing {

// A view that writes every hook it meets, as "<name>.<hook>", into a shared list.
class RecordingView : public ViewBase {
 public:
  using ViewBase::BindButton;
  using ViewBase::OnOpen;
  std::string name;
  std::vector<std::string>* calls = nullptr;
  std::any lastValue;

  std::string_view GetViewName() const override { return name; }
  void InitView() override {
    ViewBase::InitView();
    Note("InitView");
  }
  void OnRegisterEvent() override { Note("OnRegisterEvent"); }
  void OnCancelEvent() override { Note("OnCancelEvent"); }
  void OnOpen() override {
    ViewBase::OnOpen();
    Note("OnOpen");
  }
  void OnOpen(const std::any& value) override {
    ViewBase::OnOpen(value);
    lastValue = value;
    Note("OnOpen(value)");
  }
  void OnClose() override {
    ViewBase::OnClose();
    Note("OnClose");
  }
  void Close() override {
    ViewBase::Close();
    Note("Close");
  }

 private:
  void Note(const char* hook) {
    if (calls != nullptr)
      calls->push_back(name + "." + hook);
  }
};

// A view template: the root with a Panel and the view class `type`, and for animated views the
// "picBg" dimmer and the "Content" frame.
inline nlohmann::json ViewTemplate(const std::string& type, bool animView = false,
                                   bool isMutex = false) {
  nlohmann::json root = {
      {"name", type},
      {"position", {40, 50, 0}},  // the manager puts every view at its root's origin
      {"scale", 2},
      {"components",
       {{{"type", "Panel"}}, {{"type", type}, {"animView", animView}, {"isMutex", isMutex}}}}};
  if (animView) {
    root["children"] = {{{"name", "picBg"},
                         {"components", {{{"type", "Sprite"}, {"width", 540}, {"height", 960}}}}},
                        {{"name", "Content"}}};
  }
  return root;
}

class ViewWorld : public ::testing::Test {
 protected:
  ViewWorld() : engine_(DataConfig(data_.str())) {
    uiRoot_ = engine::GameObject::Create("UI Root");
    manager().SetRoot(uiRoot_);
  }

  ViewManager& manager() { return Singleton<ViewManager>::GetSingleton(); }
  TestEngine& engine() { return engine_; }
  engine::GameObject* uiRoot() { return uiRoot_; }

  // Writes data/<path>.json.
  void WriteJson(const std::string& path, const nlohmann::json& json) {
    std::filesystem::path file = data_.path() / (path + ".json");
    std::filesystem::create_directories(file.parent_path());
    std::ofstream(file) << json.dump(2);
  }
  // Registers a RecordingView class under `name` and writes its template.
  void AddView(const std::string& name, bool animView = false, bool isMutex = false) {
    RegisterClass(name);
    WriteJson("Prefab/UI/UIView/" + name, ViewTemplate(name, animView, isMutex));
  }
  void RegisterClass(const std::string& name, std::string reportedName = {}) {
    if (reportedName.empty())
      reportedName = name;
    engine_.resources().components().Register(
        name, [this, reportedName](engine::GameObject& o) -> engine::Component* {
          auto* view = o.AddComponent<RecordingView>();
          view->name = reportedName;
          view->calls = &calls_;
          return view;
        });
  }

  RecordingView* Open(const std::string& name) { return manager().OpenView<RecordingView>(name); }
  int DepthOf(const std::string& name) {
    ViewBase* view = manager().GetView(name);
    return view != nullptr ? view->depth() : -1;
  }
  void Steps(int frames) { engine_.Steps(frames); }
  int Errors(std::string_view part = {}) {
    return CountLines(engine_.log(), engine::LogLevel::Error, {part});
  }

  std::vector<std::string> calls_;

 private:
  TempDir data_;
  TestEngine engine_;
  engine::GameObject* uiRoot_ = nullptr;
};

}  // namespace mergefort::testing
