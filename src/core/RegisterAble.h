// A keyed registry: registering a key again replaces its value.
#pragma once

#include <map>
#include <vector>

namespace mergefort {

template <class K, class V>
class RegisterAble {
 public:
  void Register(const K& key, V value) { m_registed[key] = std::move(value); }
  void UnRegister(const K& key) { m_registed.erase(key); }
  // The value under `key`, or a default-constructed V (none, for pointers) when it is absent.
  V GetByKey(const K& key) const {
    auto it = m_registed.find(key);
    return it != m_registed.end() ? it->second : V{};
  }
  std::vector<K> GetAllKeys() const {
    std::vector<K> keys;
    keys.reserve(m_registed.size());
    for (const auto& [k, v] : m_registed)
      keys.push_back(k);
    return keys;
  }

 protected:
  std::map<K, V> m_registed;
};

}  // namespace mergefort
