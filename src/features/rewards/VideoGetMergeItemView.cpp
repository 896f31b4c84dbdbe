/*
 * Takes the item id the dialog was opened with, looks the cannon up and puts its model, icon and
 * name on the screen. InitView has to find the parts before an opening can fill them. The label,
 * the icon and the panel are tested again at each use, so a template that lacks one of them logs
 * an error and still shows the rest.
 */
#include "features/rewards/VideoGetMergeItemView.h"

#include <string>

#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/Label.h"
#include "engine/Panel.h"
#include "engine/Sprite.h"
#include "features/rewards/DisplayModel.h"
#include "modules/MergeItemModule.h"
#include "modules/ModuleManager.h"
#include "services/sound/PlaySoundManager.h"
#include "ui/ViewName.h"

namespace mergefort {

std::string_view VideoGetMergeItemView::GetViewName() const {
  return ViewName::VideoGetMergeItemView;
}

void VideoGetMergeItemView::InitView() {
  ViewBase::InitView();
  const engine::GameObject& root = *gameObject();
  lblName = root.FindComponent<engine::Label>("Content/GroupInfo/lblName");
  picIcon = root.FindComponent<engine::Sprite>("Content/GroupInfo/picIcon");
  contentPanel = root.FindComponent<engine::Panel>("Content");
  modelParent = root.Find("Content/GroupInfo/DisplayModel/Model");
  if (!lblName || !picIcon || !contentPanel || !modelParent)
    engine::Engine::Get().log().Error("VideoGetMergeItemView: the template lacks a part");
}

void VideoGetMergeItemView::OnRegisterEvent() {
  BindCloseButton();
}

void VideoGetMergeItemView::OnOpen() {
  ViewBase::OnOpen();
  // Taken anew at each opening, from the depth the view has at that moment.
  if (contentPanel)
    contentPanel->depth = depth() + 1;
  PlaySoundManager::Play("Video_Open");
}

void VideoGetMergeItemView::OnOpen(const std::any& value) {
  OnOpen();
  // The pointer form of any_cast gives null unless the value holds exactly an int; the dialog then
  // opens without being filled.
  if (const int* itemID = std::any_cast<int>(&value))
    RefreshUI(*itemID);
}

void VideoGetMergeItemView::RefreshUI(int itemID) {
  const MergeItemModule* cannons = ModuleManager::GetMergeItemModule();
  const MergeItemData* item = cannons != nullptr ? cannons->GetDataByID(itemID) : nullptr;
  // A missing module and an unknown id end alike, before any part is touched.
  if (item == nullptr) {
    engine::Engine::Get().log().Error("VideoGetMergeItemView: no cannon of id " +
                                      std::to_string(itemID));
    return;
  }
  ReplaceDisplayModel(modelParent.Get(), model_, *item);
  if (picIcon)
    picIcon->spriteName = item->Data().shopIconName;
  if (lblName)
    lblName->text =
        "Lv." + std::to_string(item->Data().level) + " " + std::string(item->Data().name);
}

}  // namespace mergefort
