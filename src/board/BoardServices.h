// What cells, pieces and the drag handler use outside the board and the profile, in one place:
// the new-user guide, the tip banner, dialogs, sounds, and the bootstrap object's piece flight,
// drag slot and merge counter. A session may run the board without some of them (tests of the
// board alone), so each call does what the game does without its owner: no guide has no step on
// screen, no view manager opens nothing, no bootstrap object keeps the drag slot here.
#pragma once

#include <any>
#include <functional>
#include <string_view>

#include "engine/Easing.h"
#include "engine/Math.h"

namespace engine {
class GameObject;
}

namespace mergefort {

class ViewBase;

namespace BoardServices {

[[nodiscard]] int NowGuideID();  // the guide step on screen, 0 when none
// Whether a step has been shown and finished: the stored "UserGuide_ID_" flag.
[[nodiscard]] bool IsGuidePlayed(int id);
void CloseGuide(int id);  // ends that step if it is the one on screen

void ShowTips(std::string_view text);
// Opens a view by name with an argument for it; a view the game does not have opens nothing.
ViewBase* OpenView(std::string_view name, std::any value = {});
void PlaySound(std::string_view name);

// The bootstrap object's drag slot: a drag starts only while it is -1, and each drop clears it.
[[nodiscard]] int NowDragIndex();
void SetNowDragIndex(int index);
// Flies a piece to a local position of its parent; `done` runs when it arrives.
void PlayMergeItemMoveTween(engine::GameObject* node, engine::Vec3 point,
                            std::function<void()> done);
// The easing of a new box dropping onto its cell.
[[nodiscard]] engine::AnimationCurve DropCurve();

}  // namespace BoardServices
}  // namespace mergefort
