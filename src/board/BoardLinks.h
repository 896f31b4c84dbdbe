// What the board needs from the rest of the game, in one place: the new-user guide, the tip
// banner, dialogs, sounds, pooled effects and the bootstrap object's piece flight and drag slot.
// Everything cells, pieces and the drag handler reach outside the board and the profile goes
// through here, so the board's dependencies read at a glance. A call whose owner is not part of
// the session (no guide, no view manager) does nothing.
#pragma once

#include <any>
#include <functional>
#include <string_view>

#include "core/SessionSetting.h"
#include "engine/Easing.h"
#include "engine/Math.h"

namespace engine {
class GameObject;
}

namespace mergefort {

class MergeItem;
class ViewBase;

namespace BoardLinks {

// The guide fills these in when its overlay is created; without it no step is ever on screen.
struct GuideHooks {
  std::function<int()> nowGuideID;         // the step on screen, 0 when none
  std::function<void(int id)> closeGuide;  // ends that step if it is the one on screen
};
inline SessionSetting<GuideHooks> Guide{GuideHooks{}};

[[nodiscard]] int NowGuideID();
// Whether a step has been shown and finished: the stored "UserGuide_ID_" flag.
[[nodiscard]] bool IsGuidePlayed(int id);
void CloseGuide(int id);

void ShowTips(std::string_view text);
// Opens a view by name with an argument for it; a view the game does not have opens nothing.
ViewBase* OpenView(std::string_view name, std::any value = {});
void PlaySound(std::string_view name);
// The battle's effect pool fills this in when it is created; without it no effect shows.
using EffectHook = std::function<void(std::string_view name, engine::GameObject* parent,
                                      engine::Vec3 localPosition, float seconds)>;
inline SessionSetting<EffectHook> Effects{EffectHook{}};

// Shows a pooled effect under `parent` at a local position for `seconds`.
void ShowEffect(std::string_view name, engine::GameObject* parent, engine::Vec3 localPosition,
                float seconds);

// The bootstrap object's drag slot: a drag starts only while it is -1, and each drop clears it.
[[nodiscard]] int NowDragIndex();
void SetNowDragIndex(int index);
// Flies a piece to a local position of its parent; `done` runs when it arrives.
void PlayMergeItemMoveTween(engine::GameObject* node, engine::Vec3 point,
                            std::function<void()> done);
// The quest merge counter of the bootstrap object.
void OnMergeItem(MergeItem* item);
// The easing of a new box dropping onto its cell.
[[nodiscard]] engine::AnimationCurve DropCurve();

}  // namespace BoardLinks
}  // namespace mergefort
