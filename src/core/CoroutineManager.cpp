/*
 * Maps each channel number to a host object that runs its tasks, creating the host on demand and
 * reusing it while it lives. The table and the hosts' common parent sit in one singleton; the
 * lookups and destroys first test that it exists, and otherwise return none or do nothing.
 */
#include "core/CoroutineManager.h"

#include "core/Singleton.h"
#include "engine/GameObject.h"

namespace mergefort {

CoroutineManager::Channels& CoroutineManager::State() {
  return Singleton<Channels>::GetSingleton();
}

CoroutineScript& CoroutineManager::GetCoroutineScript(CoroutineManagerType channel) {
  Channels& state = State();
  const int key = static_cast<int>(channel);
  auto it = state.m_dic.find(key);
  if (it != state.m_dic.end() && it->second)
    return *it->second;
  // A channel whose host was destroyed keeps its entry, and then no parent is made: its new host
  // goes under the parent if that still exists, else at the scene root.
  if (it == state.m_dic.end() && !state.m_target)
    state.m_target = engine::GameObject::Create("Time Parent");
  engine::GameObject* host = engine::GameObject::Create("Time Script", state.m_target.Get());
  auto* script = host->AddComponent<CoroutineScript>();
  state.m_dic[key] = script;
  return *script;
}

CoroutineScript* CoroutineManager::FindCoroutineScript(CoroutineManagerType channel) {
  if (!Singleton<Channels>::Exists())
    return nullptr;
  const auto& dic = State().m_dic;
  auto it = dic.find(static_cast<int>(channel));
  return it != dic.end() ? it->second.Get() : nullptr;
}

engine::GameObject* CoroutineManager::TimeParent() {
  return Singleton<Channels>::Exists() ? State().m_target.Get() : nullptr;
}

void CoroutineManager::DestroyCoroutine(CoroutineManagerType channel) {
  if (!Singleton<Channels>::Exists())
    return;
  auto& dic = State().m_dic;
  auto it = dic.find(static_cast<int>(channel));
  if (it == dic.end() || !it->second)
    return;
  it->second->DestroyCoroutine();
  // The entry stays with an empty reference, so GetCoroutineScript still finds the key and makes
  // no new parent. DestroyAllCoroutine drops the entries instead, after which a missing parent is
  // made again.
  it->second.Reset();
}

// A channel listed twice is harmless: the second pass finds its reference empty and returns.
void CoroutineManager::DestroyCoroutine(std::span<const CoroutineManagerType> channels) {
  for (CoroutineManagerType channel : channels)
    DestroyCoroutine(channel);
}

void CoroutineManager::DestroyAllCoroutine() {
  if (!Singleton<Channels>::Exists())
    return;
  auto& dic = State().m_dic;
  for (auto& [key, host] : dic) {
    if (host)
      host->DestroyCoroutine();
  }
  dic.clear();
}

}  // namespace mergefort
