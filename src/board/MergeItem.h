// One cannon on the board: it sits in a cell's item slot and shows the model of its level with
// the level on it, or a closed gift box that opens by itself after 4 s or at once when tapped.
// Merging turns the surviving piece into the next level in place.
#pragma once

#include <string_view>

#include "board/ItemBase.h"
#include "engine/GameObject.h"
#include "engine/Ref.h"
#include "engine/Routines.h"

namespace engine {
class TextMesh;
}

namespace mergefort {

class CellItem;
class ItemDragDrop3D;
class MergeItemData;
class PieceAiming;
class PieceShooting;

class MergeItem : public ItemBase {
 public:
  engine::Ref<engine::GameObject> picIcon;       // holder of the cannon model, under "model"
  engine::Ref<engine::TextMesh> lblLevel;        // the level text: child "lv" of the model
  const MergeItemData* mergeItemData = nullptr;  // the level; owned by the cannon table module
  engine::Ref<engine::GameObject> objBox;        // the gift box, with its opening animation
  engine::Ref<engine::GameObject> picBoxParent;  // holder of the box model
  engine::Ref<engine::GameObject> itemModel;     // the current cannon model
  engine::Ref<ItemDragDrop3D> dragItem;
  engine::Ref<engine::GameObject> picTweenIcon1;  // the two copies flying together in a merge
  engine::Ref<engine::GameObject> picTweenIcon2;
  engine::Ref<engine::GameObject> objEffect;          // the golden shine of a golden egg box
  engine::Ref<engine::GameObject> clickEffectParent;  // where the tap-gold coin shows
  int dragIndex = -1;  // CellIndex of its cell when its data was set or it was moved to a cell
  PieceAiming* itemController = nullptr;  // on this object, when the battle provides one
  PieceShooting* itemShooter = nullptr;   // on the current model, when it has one
  engine::RoutineHandle openBoxCoroutine;
  bool isClick = false;  // the box has been tapped open
  engine::Ref<engine::GameObject> iconModel1;
  engine::Ref<engine::GameObject> iconModel2;
  // While a merge into this piece is not yet booked: its level before the merge, which the stored
  // board keeps (beside the consumed piece, kept in its own cell) until the merge is booked; 0
  // otherwise. A quit or kill in the middle of a merge so comes back with both pieces.
  int levelBeforeMerge = 0;

  void Init() override;

  // The piece factory's own part: a new piece in `parent` (a cell's item slot) with its level and
  // look. A box drops onto the cell; an opened piece pops in with its birth animation. None when
  // the piece template is missing.
  static MergeItem* Instantiate(const MergeItemData* data, engine::GameObject* parent, bool isBox,
                                bool isBuy, bool isGolden);

  // Gives the piece its level and look; a box starts its automatic opening.
  void RefreshItem(const MergeItemData* data, bool isBox, bool isBuy, bool isGolden);
  // Turns this piece into the next level; `isAuto` for auto merge, which never offers the merge
  // level-up.
  void OnMerge(bool isAuto);
  void OpenBox();
  void OpenIcon();     // the end of the box-opening animation
  void OnMouseDown();  // the press hook: a tap opens a closed box
  void PlayClickAddGold();
  void PlayMergeTween();
  void PlayMergeSuccessTween();
  void SetItemBattleState();
  void ResetTransItemBattleState();
  void LoadPicBoxModel(std::string_view name);
  void PlayLandingTween();  // the bounce of a piece set down by a swap
  engine::Routine YieldOpenPrompt();

  CellItem* GetCellItem() const;
  int Level() const;  // of its data; 0 without data

  bool IsRunState() const { return isRunState; }
  void SetIsRunState(bool run) { isRunState = run; }
  bool IsFight() const { return isFight; }
  void SetIsFight(bool fight) { isFight = fight; }
  bool IsMouseDown() const { return isMouseDown; }
  void SetIsMouseDown(bool down) { isMouseDown = down; }
  bool IsBox() const { return isBox; }

  // The piece's template, under "Prefab/UI/UIItem/".
  static constexpr std::string_view kTemplateName = "MergeItem3D";

 private:
  engine::Routine AutoOpenBox();
  void StartAiming(bool aim);
  engine::GameObject* CopyModelInto(engine::GameObject* holder);
  void PlayBirthTween();
  void OpenNewLevel(const MergeItemData& next);

  bool isRunState = false;
  bool isFight = false;
  bool isMouseDown = false;
  bool isBox = false;
};

}  // namespace mergefort
