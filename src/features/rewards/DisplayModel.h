// The 3D model of a cannon shown in a dialog: at most one per dialog, made anew for every cannon
// shown, under the dialog's model parent at its origin, unscaled and unturned.
#pragma once

#include "engine/Ref.h"

namespace engine {
class GameObject;
}

namespace mergefort {

class MergeItemData;

// Destroys `model` and makes the display model of `item` under `parent` in its place (none when the
// parent or the model's template is missing).
void ReplaceDisplayModel(engine::GameObject* parent, engine::Ref<engine::GameObject>& model,
                         const MergeItemData& item);

}  // namespace mergefort
