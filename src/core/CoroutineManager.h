// Named channels for long-running timed tasks. Each channel runs its routines on a host object of
// its own ("Time Script", under one "Time Parent"), so a task outlives the screen or piece that
// started it and a whole channel stops at once. A destroyed host counts as none and is rebuilt
// by the next task on its channel. Hosts are scene objects: an engine must be running.
#pragma once

#include <concepts>
#include <map>
#include <span>
#include <utility>

#include "core/CoroutineScript.h"
#include "engine/Ref.h"

namespace mergefort {

enum class CoroutineManagerType : int {
  ResourcesLoad = 0,
  CreateMergeItem = 1,
  GameTimer = 2,
  MergeTween = 3,
  CheckDragonQueue = 4,
};

class CoroutineManager {
 public:
  // Starts `routine` on the channel's host, beside the tasks already running there.
  template <std::same_as<engine::Routine> R>
  static engine::RoutineHandle CreateCoroutine(CoroutineManagerType channel, R routine) {
    return GetCoroutineScript(channel).CreateCoroutine(std::move(routine));
  }
  // Destroys the channel's live host, stopping its tasks; the channel's entry becomes none.
  static void DestroyCoroutine(CoroutineManagerType channel);
  static void DestroyCoroutine(std::span<const CoroutineManagerType> channels);
  static void DestroyAllCoroutine();  // every live host; the channel table is cleared

  // The channel's live host, made now if it has none.
  static CoroutineScript& GetCoroutineScript(CoroutineManagerType channel);
  // The channel's live host, or none.
  static CoroutineScript* FindCoroutineScript(CoroutineManagerType channel);
  static engine::GameObject* TimeParent();  // the common parent of the hosts, or none

 private:
  // Kept for one engine session (the hosts die with its scene).
  struct Channels {
    engine::Ref<engine::GameObject> m_target;
    std::map<int, engine::Ref<CoroutineScript>> m_dic;
  };
  static Channels& State();
};

}  // namespace mergefort
