/*
 * Answers resource requests from a session-wide map keyed by path, going to the engine only when
 * the map holds no resource for that path.
 */
#include "config/ResourceManager.h"

#include <map>
#include <string>
#include <typeindex>

#include "engine/Engine.h"
#include "engine/Resources.h"
#include "engine/SessionState.h"

namespace mergefort {

namespace {

// The pointer is untyped so one map can hold every kind of resource; type records what it really
// points to.
struct CachedResource {
  std::shared_ptr<const void> resource;  // none for a missing resource
  std::type_index type;
};

// The cache belongs to one session: the next engine must not see resources of the last one.
engine::SessionState<std::map<std::string, CachedResource, std::less<>>> cache{{}};

// The unnamed last parameter only selects the overload; Load passes a null pointer of the wanted
// type.
std::shared_ptr<const void> LoadFromEngine(engine::Resources& resources, std::string_view path,
                                           const ResourceManager::Bytes*) {
  return resources.LoadBytes(path);
}

std::shared_ptr<const void> LoadFromEngine(engine::Resources& resources, std::string_view path,
                                           const engine::Template*) {
  return resources.LoadTemplate(path);
}

}  // namespace

template <class T>
std::shared_ptr<const T> ResourceManager::Load(std::string_view path) {
  engine::Engine* current = engine::Engine::TryGet();
  if (!current)
    return nullptr;
  auto& cached = cache.Edit();
  auto it = cached.find(path);
  // An entry with a null resource is a remembered miss: it is loaded again and overwritten, type
  // included.
  if (it == cached.end() || !it->second.resource) {
    CachedResource loaded{
        LoadFromEngine(current->resources(), path, static_cast<const T*>(nullptr)),
        std::type_index(typeid(T))};
    if (it == cached.end())
      it = cached.emplace(std::string(path), std::move(loaded)).first;
    else
      it->second = std::move(loaded);
  }
  // The cast below is unchecked, so this test must come first. A path cached as Bytes and then
  // requested as a Template yields null, and the entry stays as it was.
  if (it->second.type != std::type_index(typeid(T)))
    return nullptr;
  return std::static_pointer_cast<const T>(it->second.resource);
}

// Load is defined in this file, so each supported type needs its instantiation here.
template std::shared_ptr<const ResourceManager::Bytes> ResourceManager::Load(std::string_view);
template std::shared_ptr<const engine::Template> ResourceManager::Load(std::string_view);

}  // namespace mergefort
