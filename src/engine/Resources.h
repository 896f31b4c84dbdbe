// Resources by path over the data folder: binary files ("Pack/ExcelData/<name>" -> the file of that
// name), JSON templates ("Prefab/UI/UIView/MainView" -> Prefab/UI/UIView/MainView.json), and the
// component registry that turns a template's component entries into components. A missing
// resource is none; a malformed template is an error naming the file and line.
// (The implementation is being written; the interface below is what other code may use.)
#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <string_view>
#include <vector>

#include "engine/GameObject.h"

namespace engine {

class Log;

// A parsed template: a tree of objects with components and their fields.
struct Template {
  std::string path;  // resource path it was loaded from
  nlohmann::json root;
};

// Passed to Component::LoadFields: where the fields come from, and where to report what is wrong.
class TemplateContext {
 public:
  TemplateContext(std::string path, Log& log) : path_(std::move(path)), log_(log) {}
  const std::string& path() const { return path_; }
  void Error(std::string_view message);  // logs "<path>: <object path>: <message>"
  std::string objectPath;                // the object whose fields are being read
  int errors = 0;

 private:
  std::string path_;
  Log& log_;
};

class ComponentRegistry {
 public:
  using Factory = std::function<Component*(GameObject&)>;
  void Register(std::string typeName, Factory factory);
  template <class T>
  void Register(std::string typeName);  // T default-constructible
  const Factory* Find(std::string_view typeName) const;

 private:
  std::map<std::string, Factory, std::less<>> factories_;
};

class Resources {
 public:
  Resources(std::string dataDir, Log& log);
  ~Resources();
  const std::string& dataDir() const { return dataDir_; }
  ComponentRegistry& components() { return components_; }

  // The bytes of the file at a resource path; none when it does not exist.
  std::shared_ptr<const std::vector<uint8_t>> LoadBytes(std::string_view path);
  // The template at a resource path (".json" added); none when missing or malformed (logged).
  std::shared_ptr<const Template> LoadTemplate(std::string_view path);
  // A new object tree from a template, under `parent` (none: the scene root); its hooks run once
  // the whole tree is built. None when the template is none.
  GameObject* Instantiate(const Template* tmpl, GameObject* parent = nullptr);
  GameObject* Instantiate(std::string_view path, GameObject* parent = nullptr);
  void UnloadUnused();  // drops cached resources nothing else holds

 private:
  std::string dataDir_;
  Log& log_;
  ComponentRegistry components_;
};

template <class T>
void ComponentRegistry::Register(std::string typeName) {
  Register(std::move(typeName), [](GameObject& o) -> Component* { return o.AddComponent<T>(); });
}

}  // namespace engine
