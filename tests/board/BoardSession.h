// A game session holding only the board: the shipped data with every data module registered, the
// profile loaded, a top-down main camera, "SceneRoot/Cells" scaled as in the game scene, a delete
// area widget named "picDelete", and a small host standing in for the main screen (it makes
// pieces, keeps the runway list and saves the board after each new piece). Input goes through the
// real pointer pipeline: h.Drag("cell:5", "cell:6").
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "board/Board.h"
#include "board/BoardServices.h"
#include "board/CellItem.h"
#include "board/MergeItem.h"
#include "engine/Camera.h"
#include "engine/Widget.h"
#include "modules/MergeItemModule.h"
#include "player/PlayerPrefsTool.h"
#include "player/ProfileSession.h"

namespace mergefort::testing {

class TestBoardHost : public engine::Component, public BoardHost {
 public:
  Board board{*this};
  std::vector<engine::Ref<MergeItem>> runway;  // every piece offered by the factory, in order

  MergeItem* CreateMergeItem(const MergeItemData* data, engine::GameObject* parent, bool isBox,
                             bool isBuy, bool isGolden) override {
    MergeItem* piece = MergeItem::Instantiate(data, parent, isBox, isBuy, isGolden);
    if (piece != nullptr && !isBox)
      runway.emplace_back(piece);
    board.SaveCellData();
    return piece;
  }
  engine::Component& BoardRoutineHost() override { return *this; }
  std::vector<const MergeItem*> RunwayPieces() const override {
    std::vector<const MergeItem*> pieces;
    for (const auto& ref : runway)
      pieces.push_back(ref.Get());
    return pieces;
  }
};

// Steps 1 to 3 of the guide played: every piece can be dragged and tapped for gold.
inline constexpr engine::Vec2 kDeleteArea{470, 900};

class BoardSession {
 public:
  explicit BoardSession(PrefEntries prefs = GuidePlayed())
      : harness_({.scene = "", .prefs = std::move(prefs)}) {
    RegisterEveryModule();
    Singleton<PlayerInfo>::GetSingleton().Init();
    engine::GameObject* camera = engine::GameObject::Create("Main Camera");
    camera->SetTag("MainCamera");
    camera->transform().SetLocalPosition({0, 20, 0});
    camera->transform().SetLocalRotation(engine::Quat::Euler({90, 0, 0}));
    camera->AddComponent<engine::Camera>()->orthographicSize = 10;
    engine::GameObject* cells =
        engine::GameObject::Create("Cells", engine::GameObject::Create("SceneRoot"));
    cells->transform().SetLocalScale({0.01f, 0.01f, 0.01f});
    engine::GameObject* picDelete = engine::GameObject::Create("picDelete");
    picDelete->transform().SetLocalPosition({kDeleteArea.x, kDeleteArea.y, 0});
    auto* widget = picDelete->AddComponent<engine::Widget>();
    widget->width = widget->height = 100;
    widget->raycastTarget = true;
    host_ = engine::GameObject::Create("MainView")->AddComponent<TestBoardHost>();
    if (!board().Build(cells))
      ADD_FAILURE() << "the board was not built";
    harness_.Step();
  }

  Harness& h() { return harness_; }
  Board& board() { return host_->board; }
  TestBoardHost& host() { return *host_; }
  PlayerInfo& player() { return Singleton<PlayerInfo>::GetSingleton(); }

  // A bought (open) piece of `level` in the cell at list position `position`.
  MergeItem* Put(int level, int position) {
    MergeItem* piece = board().CreateGuideItem(level, position, false);
    if (piece == nullptr)
      ADD_FAILURE() << "no piece of level " << level << " at " << position;
    return piece;
  }
  // A closed box of `level` dropped into the cell at `position`.
  MergeItem* PutBox(int level, int position, bool golden = false) {
    const MergeItemData* data = ModuleManager::GetMergeItemModule()->GetDataByLevel(level);
    CellItem* cell = board().CellAt(position);
    return host_->CreateMergeItem(data, cell->itemParent(), true, false, golden);
  }
  MergeItem* PieceAt(int position) { return board().CellAt(position)->GetHeldItem(); }
  int LevelAt(int position) {
    const MergeItem* piece = PieceAt(position);
    return piece != nullptr ? piece->Level() : 0;
  }
  std::string Stored() {
    return PlayerPrefsTool::GetDataForString(PlayerPrefsTool::Player_Cell_Info_, "<none>");
  }
  int Merge(int n) const { return Board::CellFightMaxCount + n; }  // list position of merge cell n

 private:
  Harness harness_;
  TestBoardHost* host_ = nullptr;
};

}  // namespace mergefort::testing
