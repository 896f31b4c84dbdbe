// Builds object trees from templates. The whole tree is built outside the scene, so that no hook
// runs while it is half made; attaching it to its parent then wakes it in one go.
//
// An entry is read in this order, which is what lets an including entry win over the template it
// includes: its "name" (kept over the included one's), then the included template (built into the
// same object), then its own tag, active flag and transform, then its components and children,
// appended after the included ones. Errors name the file the faulty entry is written in and the
// path of the object being built.
#include <algorithm>
#include <array>

#include "engine/Engine.h"
#include "engine/Log.h"
#include "engine/Resources.h"
#include "engine/TemplateFields.h"

namespace engine {

namespace {

constexpr size_t kMaxIncludeDepth = 16;  // templates included within templates
constexpr int kMaxNesting = 64;          // levels of children below a root
constexpr int kMaxObjects = 100000;      // objects in one instantiated tree

constexpr std::array<std::string_view, 9> kObjectKeys = {
    "name", "tag", "active", "position", "rotation", "scale", "components", "children", "template"};

std::string FileOf(std::string_view path) {
  return std::string(path) + ".json";
}

std::string LastName(std::string_view path) {
  const size_t slash = path.rfind('/');
  return std::string(slash == std::string_view::npos ? path : path.substr(slash + 1));
}

class TreeBuilder {
 public:
  TreeBuilder(Resources& resources, Log& log) : resources_(resources), log_(log) {}
  std::shared_ptr<GameObject> Build(const Template& tmpl);

 private:
  // Where an entry stands: the file it is written in, and its depth in the tree.
  struct Scope {
    TemplateContext& context;
    int depth = 0;  // levels of children above the entry
  };

  // Each returns whether the object got a name from the entry or what it includes.
  bool BuildEntry(GameObject& object, const nlohmann::json& entry, const Scope& scope,
                  bool nameGiven);
  bool Include(GameObject& object, const nlohmann::json& value, const Scope& scope, bool nameGiven);
  void ApplyTransform(GameObject& object, const nlohmann::json& entry, TemplateContext& context);
  void AddComponents(GameObject& object, const nlohmann::json& list, TemplateContext& context);
  void AddChildren(GameObject& object, const nlohmann::json& list, const Scope& scope);
  void WarnUnknownKeys(const nlohmann::json& entry, const TemplateContext& context);
  // The errors of `context` name the object being built by its path in the tree. The path is
  // made only for an error: a tree of many objects is built without a string per object.
  void NameObjectsIn(TemplateContext& context) {
    context.describeObject = [this] { return OpenPath(); };
  }
  std::string OpenPath() const;

  Resources& resources_;
  Log& log_;
  std::vector<std::string_view> files_;  // the templates being expanded, outermost first
  std::vector<const GameObject*> open_;  // the object being built and its ancestors, root first
  int objects_ = 0;
};

std::string TreeBuilder::OpenPath() const {
  std::string path;
  for (const GameObject* object : open_)
    path.append(path.empty() ? "" : "/").append(object->name());
  return path;
}

std::shared_ptr<GameObject> TreeBuilder::Build(const Template& tmpl) {
  TemplateContext context = TemplateContext::OfTemplate(tmpl.path, log_);
  NameObjectsIn(context);
  auto root = GameObject::CreateDetached(LastName(tmpl.path));
  objects_ = 1;
  if (!tmpl.root.is_object()) {
    context.Error("the root must be an object");
    return root;
  }
  files_.assign(1, tmpl.path);
  open_.assign(1, root.get());
  if (!BuildEntry(*root, tmpl.root, Scope{context, 0}, false))
    context.Error("the root object has no \"name\"");
  open_.clear();
  return root;
}

bool TreeBuilder::BuildEntry(GameObject& object, const nlohmann::json& entry, const Scope& scope,
                             bool nameGiven) {
  TemplateContext& context = scope.context;
  std::string name;
  if (ReadString(entry, "name", &name, context) && !nameGiven) {
    object.SetName(std::move(name));
    nameGiven = true;
  }
  if (auto it = entry.find("template"); it != entry.end())
    nameGiven = Include(object, *it, scope, nameGiven);
  std::string tag;
  if (ReadString(entry, "tag", &tag, context))
    object.SetTag(std::move(tag));
  bool active = true;
  if (ReadBool(entry, "active", &active, context))
    object.SetActive(active);
  ApplyTransform(object, entry, context);
  if (auto it = entry.find("components"); it != entry.end())
    AddComponents(object, *it, context);
  if (auto it = entry.find("children"); it != entry.end())
    AddChildren(object, *it, scope);
  WarnUnknownKeys(entry, context);
  return nameGiven;
}

bool TreeBuilder::Include(GameObject& object, const nlohmann::json& value, const Scope& scope,
                          bool nameGiven) {
  TemplateContext& context = scope.context;
  if (!value.is_string()) {
    context.Error("\"template\": expected a resource path");
    return nameGiven;
  }
  const std::string& path = value.get_ref<const std::string&>();
  if (auto loop = std::find(files_.begin(), files_.end(), path); loop != files_.end()) {
    std::string chain;
    for (auto it = loop; it != files_.end(); ++it)
      chain.append(*it).append(" -> ");
    context.Error("templates include each other in a cycle: " + chain + path);
    return nameGiven;
  }
  if (files_.size() > kMaxIncludeDepth) {
    context.Error("\"" + path + "\" would nest templates more than " +
                  std::to_string(kMaxIncludeDepth) + " deep");
    return nameGiven;
  }
  auto included = resources_.LoadTemplate(path);
  if (!included) {
    context.Error("included template \"" + path + "\" is missing or malformed");
    return nameGiven;
  }
  TemplateContext inner = TemplateContext::OfTemplate(path, log_);
  NameObjectsIn(inner);
  if (!included->root.is_object()) {
    inner.Error("the root must be an object");
    return nameGiven;
  }
  files_.push_back(path);
  nameGiven = BuildEntry(object, included->root, Scope{inner, scope.depth}, nameGiven);
  files_.pop_back();
  context.errors += inner.errors;
  return nameGiven;
}

void TreeBuilder::ApplyTransform(GameObject& object, const nlohmann::json& entry,
                                 TemplateContext& context) {
  Transform& t = object.transform();
  if (Vec3 position; ReadVec3(entry, "position", &position, context))
    t.SetLocalPosition(position);
  Vec3 euler;
  if (ReadVec3(entry, "rotation", &euler, context))
    t.SetLocalRotation(Quat::Euler(euler));
  auto scale = entry.find("scale");
  if (scale == entry.end())
    return;
  if (scale->is_number()) {
    if (float uniform = 1; ReadFloat(entry, "scale", &uniform, context))
      t.SetLocalScale({uniform, uniform, uniform});
  } else if (Vec3 scaled; ReadVec3(entry, "scale", &scaled, context)) {
    t.SetLocalScale(scaled);
  }
}

void TreeBuilder::AddComponents(GameObject& object, const nlohmann::json& list,
                                TemplateContext& context) {
  if (!list.is_array()) {
    context.Error("\"components\": expected an array");
    return;
  }
  object.ReserveMore(0, list.size());
  for (const nlohmann::json& entry : list) {
    auto type = entry.is_object() ? entry.find("type") : entry.end();
    if (!entry.is_object() || type == entry.end() || !type->is_string()) {
      context.Error("\"components\": each entry must be an object with a \"type\" string");
      continue;
    }
    const std::string& typeName = type->get_ref<const std::string&>();
    const ComponentRegistry::Factory* factory = resources_.components().Find(typeName);
    Component* component = factory != nullptr ? (*factory)(object) : nullptr;
    if (component == nullptr) {
      context.Error("unknown component type \"" + typeName + "\"");
      continue;
    }
    // A component that reads its fields carelessly must not turn bad data into a crash.
    try {
      component->LoadFields(entry, context);
    } catch (const nlohmann::json::exception& e) {
      context.Error(typeName + ": " + e.what());
    }
  }
}

void TreeBuilder::AddChildren(GameObject& object, const nlohmann::json& list, const Scope& scope) {
  TemplateContext& context = scope.context;
  if (!list.is_array()) {
    context.Error("\"children\": expected an array");
    return;
  }
  if (scope.depth >= kMaxNesting) {
    context.Error("children nested more than " + std::to_string(kMaxNesting) + " deep");
    return;
  }
  object.ReserveMore(list.size(), 0);
  for (const nlohmann::json& entry : list) {
    if (objects_ >= kMaxObjects) {
      context.Error("more than " + std::to_string(kMaxObjects) + " objects in one template");
      return;
    }
    if (!entry.is_object()) {
      context.Error("\"children\": each child must be an object");
      continue;
    }
    ++objects_;
    auto child = GameObject::CreateDetached("GameObject");
    open_.push_back(child.get());
    if (!BuildEntry(*child, entry, Scope{context, scope.depth + 1}, false))
      context.Error("a child has no \"name\"");
    open_.pop_back();
    child->SetParent(&object);
  }
}

void TreeBuilder::WarnUnknownKeys(const nlohmann::json& entry, const TemplateContext& context) {
  for (auto it = entry.begin(); it != entry.end(); ++it) {
    if (std::find(kObjectKeys.begin(), kObjectKeys.end(), it.key()) == kObjectKeys.end())
      log_.Warning(context.path() + ": " + context.ObjectPath() + ": unknown key \"" + it.key() +
                   "\" ignored");
  }
}

}  // namespace

std::shared_ptr<GameObject> Resources::BuildDetached(const Template& tmpl) {
  return TreeBuilder(*this, log_).Build(tmpl);
}

GameObject* Resources::Instantiate(const Template* tmpl, GameObject* parent) {
  if (tmpl == nullptr)
    return nullptr;
  if (parent != nullptr && parent->destroyed()) {
    log_.Error(FileOf(tmpl->path) + ": not instantiated: the parent object is destroyed");
    return nullptr;
  }
  if (parent == nullptr && Engine::TryGet() == nullptr) {
    log_.Error(FileOf(tmpl->path) + ": not instantiated: no engine scene to put it in");
    return nullptr;
  }
  std::shared_ptr<GameObject> root = BuildDetached(*tmpl);
  root->SetParent(parent);  // the parent now owns it, and its hooks run here
  return root.get();
}

GameObject* Resources::Instantiate(std::string_view path, GameObject* parent) {
  auto tmpl = LoadTemplate(path);
  if (!tmpl) {
    log_.Warning("no template to instantiate at \"" + std::string(path) + "\"");
    return nullptr;
  }
  return Instantiate(tmpl.get(), parent);
}

}  // namespace engine
