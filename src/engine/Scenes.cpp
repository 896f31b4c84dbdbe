#include "engine/Scenes.h"

#include <algorithm>
#include <nlohmann/json.hpp>

#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/Resources.h"

namespace engine {

namespace {

// The templates an object entry and its children include, in the order they are written.
void CollectIncludes(const nlohmann::json& entry, std::vector<std::string>* out) {
  if (!entry.is_object())
    return;
  if (auto it = entry.find("template"); it != entry.end() && it->is_string())
    out->push_back(it->get<std::string>());
  if (auto it = entry.find("children"); it != entry.end() && it->is_array()) {
    for (const nlohmann::json& child : *it)
      CollectIncludes(child, out);
  }
}

}  // namespace

GameObject* Scenes::LoadScene(std::string_view path) {
  std::shared_ptr<const Template> tmpl = engine_.resources().LoadTemplate(path);
  if (tmpl == nullptr)
    return nullptr;
  return Activate(engine_.resources().BuildDetached(*tmpl));
}

std::shared_ptr<AsyncOperation> Scenes::LoadSceneAsync(std::string_view path) {
  auto load = std::make_shared<AsyncOperation>();
  load->path_ = std::string(path);
  load->pending_ = {load->path_};
  load->seen_ = {load->path_};
  loads_.push_back(load);
  return load;
}

void Scenes::Tick() {
  // A copy: an activation runs creation hooks, which may start another load.
  const std::vector<std::shared_ptr<AsyncOperation>> loads = loads_;
  for (const std::shared_ptr<AsyncOperation>& load : loads) {
    if (load->built_ == nullptr) {
      StepLoad(*load);
      continue;
    }
    if (!load->allowSceneActivation)
      continue;
    // A frame is drawn with the load complete before the scene changes (a bar at its end).
    if (!load->activationDue_) {
      load->activationDue_ = true;
      continue;
    }
    Activate(std::move(load->built_));
    load->progress_ = 1;
    load->done_ = true;
  }
  std::erase_if(loads_, [](const auto& load) { return load->done_; });
}

void Scenes::StepLoad(AsyncOperation& load) {
  Resources& resources = engine_.resources();
  if (!load.pending_.empty()) {
    const std::string path = load.pending_.front();
    load.pending_.erase(load.pending_.begin());
    std::shared_ptr<const Template> tmpl = resources.LoadTemplate(path);
    ++load.read_;
    if (tmpl == nullptr) {
      // A missing include is the build's to report, as for any instantiation.
      if (path == load.path_)
        Fail(load, "its template is missing or malformed");
      return;
    }
    std::vector<std::string> includes;
    CollectIncludes(tmpl->root, &includes);
    for (std::string& include : includes) {
      if (std::find(load.seen_.begin(), load.seen_.end(), include) != load.seen_.end())
        continue;
      load.seen_.push_back(include);
      load.pending_.push_back(std::move(include));
    }
  } else if (std::shared_ptr<const Template> scene = resources.LoadTemplate(load.path_)) {
    load.built_ = resources.BuildDetached(*scene);
  } else {
    Fail(load, "its template went missing while it loaded");
    return;
  }
  // The build counts as one more step than the templates found so far.
  const float steps = static_cast<float>(load.seen_.size() + 1);
  const float done = static_cast<float>(load.read_ + (load.built_ != nullptr ? 1 : 0));
  load.progress_ = kLoadedProgress * done / steps;
}

void Scenes::Fail(AsyncOperation& load, const std::string& why) {
  engine_.log().Error("scene \"" + load.path_ + "\" could not be loaded: " + why);
  load.failed_ = true;
  load.done_ = true;
}

GameObject* Scenes::Activate(std::shared_ptr<GameObject> tree) {
  if (GameObject* old = active_.Get())
    old->Destroy();
  GameObject* scene = tree.get();
  active_ = scene;
  scene->SetParent(&engine_.root());  // the root now owns it, and its hooks run here
  return scene;
}

}  // namespace engine
