// The cached resource loader: a resource path is asked of the engine once and kept, even when it
// is missing, so later requests are answered from memory. A cached miss is asked again. The cache
// lives for one engine session.
#pragma once

#include <cstdint>
#include <memory>
#include <string_view>
#include <vector>

namespace engine {
struct Template;
}

namespace mergefort {

class ResourceManager {
 public:
  using Bytes = std::vector<uint8_t>;

  // The resource at `path` as a T (Bytes for binary files, engine::Template for templates), or
  // none when it is missing, no engine runs, or the cached resource at that path is another type.
  template <class T>
  [[nodiscard]] static std::shared_ptr<const T> Load(std::string_view path);
};

extern template std::shared_ptr<const ResourceManager::Bytes> ResourceManager::Load(
    std::string_view);
extern template std::shared_ptr<const engine::Template> ResourceManager::Load(std::string_view);

}  // namespace mergefort
