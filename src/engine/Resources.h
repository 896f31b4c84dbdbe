// Resources by path over the data folder: binary files ("Pack/ExcelData/<name>" -> the file of that
// name), JSON templates ("Prefab/UI/UIView/MainView" -> Prefab/UI/UIView/MainView.json), and the
// component registry that turns a template's component entries into components. A missing
// resource is none; a malformed template is an error naming the file and line.
//
// A resource path is relative to the data folder, with '/' between names. Paths that could leave
// the folder or mean something else on another system (absolute, "..", ".", empty names,
// backslashes, control characters) are refused with an error and give none.
// The template format is described in data/Prefab/README.md.
#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <nlohmann/json.hpp>
#include <optional>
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
  // The template at resource path `resource`, which must outlive the context: its file name is
  // written out only when an error names it.
  static TemplateContext OfTemplate(std::string_view resource, Log& log);
  std::string path() const;              // the file the fields are read from
  void Error(std::string_view message);  // logs "<path>: <object path>: <message>"
  // The object whose fields are being read, as objectPath, or made by describeObject when that
  // is set: a builder of many objects names each only when an error is reported on it.
  std::string objectPath;
  std::function<std::string()> describeObject;
  std::string ObjectPath() const { return describeObject ? describeObject() : objectPath; }
  int errors = 0;  // errors reported so far

 private:
  struct OfResource {};
  TemplateContext(OfResource, std::string_view resource, Log& log)
      : resource_(resource), log_(log) {}
  std::string path_;
  std::string_view resource_;  // when set, the file is this resource's ".json"
  Log& log_;
};

class ComponentRegistry {
 public:
  using Factory = std::function<Component*(GameObject&)>;
  void Register(std::string typeName, Factory factory);  // replaces one of the same name
  template <class T>
  void Register(std::string typeName);                   // T default-constructible
  const Factory* Find(std::string_view typeName) const;  // none when not registered

 private:
  std::map<std::string, Factory, std::less<>> factories_;
};

class Resources {
 public:
  Resources(std::string dataDir, Log& log);
  ~Resources();
  const std::string& dataDir() const { return dataDir_; }
  ComponentRegistry& components() { return components_; }

  // The bytes of the file at a resource path; none when it does not exist. Cached by path.
  std::shared_ptr<const std::vector<uint8_t>> LoadBytes(std::string_view path);
  // The template at a resource path (".json" added); none when missing or malformed (logged).
  // Cached by path; a file another Resources of this process parsed from the same text is not
  // parsed again.
  std::shared_ptr<const Template> LoadTemplate(std::string_view path);
  // Any JSON data file at a resource path (".json" added), read afresh; none when missing or
  // malformed (logged).
  std::shared_ptr<const nlohmann::json> LoadJson(std::string_view path);
  // A new object tree from a template, under `parent` (none: the scene root); its hooks run once
  // the whole tree is built. None when the template is none.
  GameObject* Instantiate(const Template* tmpl, GameObject* parent = nullptr);
  GameObject* Instantiate(std::string_view path, GameObject* parent = nullptr);
  // A new object tree from a template, outside the scene: no hook runs until it is given a parent.
  std::shared_ptr<GameObject> BuildDetached(const Template& tmpl);
  // Drops the cached bytes nothing else holds. Parsed templates stay: the data folder does not
  // change while the game runs, they are small, and the pools instantiate the same few again and
  // again, which would read and parse each file anew after every unload.
  void UnloadUnused();

  // Whether `path` is a resource path this class accepts (see the top of this file).
  static bool IsValidPath(std::string_view path);

 private:
  enum class ReadResult { Ok, Missing, Failed };
  bool CheckPath(std::string_view path);  // logs a refused path
  ReadResult ReadFile(std::string_view path, std::string* out);
  std::optional<nlohmann::json> ReadJson(std::string_view path);

  std::string dataDir_;
  Log& log_;
  ComponentRegistry components_;
  std::map<std::string, std::shared_ptr<const std::vector<uint8_t>>, std::less<>> bytes_;
  std::map<std::string, std::shared_ptr<const Template>, std::less<>> templates_;
};

template <class T>
void ComponentRegistry::Register(std::string typeName) {
  Register(std::move(typeName), [](GameObject& o) -> Component* { return o.AddComponent<T>(); });
}

}  // namespace engine
