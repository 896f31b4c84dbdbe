/*
 * Swaps the model a dialog holds for that of another item, working through the caller's own
 * reference so that the dialog keeps track of one model.
 */
#include "features/rewards/DisplayModel.h"

#include <string>

#include "config/GameConfig.h"
#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/Resources.h"
#include "modules/MergeItemModule.h"

namespace mergefort {

void ReplaceDisplayModel(engine::GameObject* parent, engine::Ref<engine::GameObject>& model,
                         const MergeItemData& item) {
  // The old model goes first and the reference is cleared at once, so either early return leaves
  // the caller with an empty reference.
  engine::Destroy(model.Get());
  model = nullptr;
  if (parent == nullptr)
    return;
  const std::string path = std::string(GameConfig::ResourcesPath_DisplayItemModel) +
                           std::string(item.Data().displayModelName);
  engine::GameObject* made = engine::Engine::Get().resources().Instantiate(path, parent);
  if (made == nullptr)
    return;
  engine::Transform& t = made->transform();
  t.SetLocalPosition({0, 0, 0});
  t.SetLocalScale({1, 1, 1});
  t.SetLocalRotation(engine::Quat::Identity());
  model = made;
}

}  // namespace mergefort
