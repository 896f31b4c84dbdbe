#include "app/sim/Autoplayer.h"

#include <algorithm>
#include <array>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "app/GameSession.h"
#include "app/PointerActions.h"
#include "app/PointerTarget.h"
#include "app/sim/behaviours/ViewWidgets.h"
#include "engine/Button.h"
#include "engine/GameObject.h"
#include "services/guide/NewUserGuideView.h"

namespace mergefort::sim {

namespace {

constexpr int kFirstRunwayCellIndex =
    100;  // runway cells are numbered from 100, merge cells from 0

constexpr const char* kSellArea = "MainView/GroupBottom/Delete/picDelete";

// Views that stay open under or over play and are not dialogs to dismiss.
constexpr std::array<std::string_view, 3> kNotDialogs = {"MainView", "TipsView",
                                                         "NewUserGuideView"};

// The buttons that end a dialog, most rewarding first: a player takes what is given, then closes.
constexpr std::array<std::string_view, 10> kDialogButtons = {
    "btnReceive", "btnReward",  "btnGet",      "btnClaim", "btnOk",
    "btnOK",      "btnConfirm", "btnContinue", "btnClose", "BtnClose"};

bool DragCells(GameSession& session, int from, int to) {
  return Drag(session, CellTarget{from}, CellTarget{to}).ok();
}

// The dialog on top: the deepest active view that is not part of the main screen.
std::string_view TopDialog(const Snapshot& seen) {
  const SeenView* top = nullptr;
  for (const SeenView& view : seen.views) {
    if (!view.active ||
        std::find(kNotDialogs.begin(), kNotDialogs.end(), view.name) != kNotDialogs.end())
      continue;
    if (top == nullptr || view.depth > top->depth)
      top = &view;
  }
  return top != nullptr ? std::string_view(top->name) : std::string_view();
}

std::optional<engine::Vec2> DialogButtonPoint(GameSession& session, std::string_view view) {
  engine::GameObject* dialog = ViewIfOpen(session, view);
  if (dialog == nullptr)
    return std::nullopt;
  for (std::string_view name : kDialogButtons)
    if (engine::Button* button = ButtonByName(*dialog, name))
      return button->ScreenRect().Center();
  // A close button by another name, or a notice closed by tapping its background.
  if (engine::Button* button = ButtonByWord(*dialog, {"close", "mask"}))
    return button->ScreenRect().Center();
  return std::nullopt;
}

}  // namespace

Autoplayer::Autoplayer(const Policy& policy) : all_(BehavioursOf(policy)) {}

void Autoplayer::Begin(GameSession& session) {
  played_.clear();
  skipped_.clear();
  opener_ = nullptr;
  top_.clear();
  for (const std::unique_ptr<Behaviour>& behaviour : all_) {
    const auto& views = behaviour->views();
    const auto missing = std::find_if(views.begin(), views.end(), [&](std::string_view view) {
      return !GameHasView(session, view);
    });
    if (missing == views.end())
      played_.push_back(behaviour.get());
    else
      skipped_.push_back({behaviour->name(), std::string(*missing)});
  }
}

void Autoplayer::ReadBoard(const Snapshot& seen, Board& board) {
  board.pieces.clear();
  board.boxes.clear();
  board.freeRunway.clear();
  board.freeMerge.clear();
  board.gold = seen.profile.gold;
  board.quickBuyPrice = seen.quickBuyPrice;
  board.quickBuyLevel = seen.quickBuyLevel;
  for (size_t position = 0; position < seen.cells.size(); ++position) {
    const SeenCell& cell = seen.cells[position];
    if (!cell.exists || cell.locked)
      continue;
    const bool runway = cell.cellIndex >= kFirstRunwayCellIndex;
    const int at = static_cast<int>(position);
    if (!cell.holdsPiece) {
      if (!cell.unshown)  // a piece the tables cannot show still takes its cell
        (runway ? board.freeRunway : board.freeMerge).push_back(at);
    } else if (cell.box)
      board.boxes.push_back(at);
    else
      board.pieces.push_back({at, cell.level, runway});
  }
}

bool Autoplayer::Act(GameSession& session, const Snapshot& seen, double seconds) {
  ++looks_;
  if (const std::string_view top = TopDialog(seen); top != top_) {
    top_.assign(top);
    topSince_ = looks_;
  }
  ReadBoard(seen, board_);
  const Board& board = board_;
  const Look look{seen, static_cast<int>(board.freeMerge.size()), seconds, looks_, topSince_};
  // A player watching a video taps nothing until it is over: a tap on the dialog under it would
  // close the dialog before the reward comes.
  if (seen.videoOut)
    return true;
  const int step = seen.guideStep;
  if (FollowGuideOverDialog(session, step) || PlayDialog(session, look))
    return true;
  if (step != 0)
    return FollowGuide(session, step, board);
  // Boxes, merges and sales change the board under the other rules, so a look takes one of them
  // and leaves the rest to the next look; so does a view a behaviour opens, which covers it.
  if (OpenBox(session, board) || MergePair(session, board) || SellForRoom(session, board) ||
      OpenForBehaviour(session, look))
    return true;
  bool acted = ManRunway(session, board);
  acted = Buy(session, board) || acted;
  acted = ChallengeBoss(session, seen) || acted;
  TapForGold(session, board);
  return acted;
}

// The steps played inside the tech shop point at one of its buttons, which the guide's opening
// leaves free: the player taps where the guide points. The step after them shows a button of the
// guide's own over the shop, and its blocker covers the shop until that button is pressed.
bool Autoplayer::FollowGuideOverDialog(GameSession& session, int step) {
  constexpr int kEvolveStep = 5;
  constexpr int kUpgradeStep = 7;
  constexpr int kResumeStep = 8;
  NewUserGuideView* guide = NewUserGuideView::Instance;
  if (guide == nullptr || !guide->IsShowing())
    return false;
  if (step == kResumeStep)
    return TapIfShown(session, "NewUserGuideView/Group/Text/btnNext");
  if (step != kEvolveStep && step != kUpgradeStep)
    return false;
  Click(session, guide->OpeningRect().Center());
  return true;
}

bool Autoplayer::PlayDialog(GameSession& session, const Look& look) {
  if (top_.empty())
    return false;
  // The behaviour whose tap opened the view plays it first, then any other that plays there.
  auto plays = [&](Behaviour* b) { return b->PlaysIn(top_) && b->Play(session, top_, look); };
  if (opener_ != nullptr && plays(opener_))
    return true;
  for (Behaviour* behaviour : played_)
    if (behaviour != opener_ && plays(behaviour))
      return true;
  std::optional<engine::Vec2> point = DialogButtonPoint(session, top_);
  if (!point)
    return false;
  Click(session, *point);
  return true;
}

bool Autoplayer::OpenForBehaviour(GameSession& session, const Look& look) {
  for (Behaviour* behaviour : played_) {
    if (behaviour->Open(session, look)) {
      opener_ = behaviour;
      return true;
    }
  }
  return false;
}

bool Autoplayer::FollowGuide(GameSession& session, int step, const Board& board) {
  switch (step) {
    case 1:
      return Buy(session, board);
    case 2:
      return MergePair(session, board);
    case 3:
      return FillFreeRunway(session, board);
    case 4:
    case 6:
      return TapIfShown(session, "MainView/GroupBottom/BtnTechShop");
    default:
      return false;  // steps played over the tech shop
  }
}

bool Autoplayer::OpenBox(GameSession& session, const Board& board) {
  if (board.boxes.empty())
    return false;
  Result<engine::Vec2> point = ResolvePointerTarget(session, CellTarget{board.boxes.front()});
  if (!point.ok())
    return false;
  Click(session, point.value());
  return true;
}

bool Autoplayer::MergePair(GameSession& session, const Board& board) {
  std::vector<Piece>& pieces = byLevel_;
  pieces.assign(board.pieces.begin(), board.pieces.end());
  // Lowest pair first: cheap cannons are the ones that clog the board; in a tie, the first cell.
  std::sort(pieces.begin(), pieces.end(), [](const Piece& a, const Piece& b) {
    return a.level != b.level ? a.level < b.level : a.position < b.position;
  });
  for (size_t i = 0; i + 1 < pieces.size(); ++i) {
    const Piece& a = pieces[i];
    const Piece& b = pieces[i + 1];
    if (a.level != b.level)
      continue;
    // Drag the merge-area piece onto the runway one, so the runway keeps its cannon.
    const bool aStays = a.runway && !b.runway;
    return aStays ? DragCells(session, b.position, a.position)
                  : DragCells(session, a.position, b.position);
  }
  return false;
}

std::optional<int> Autoplayer::PieceToSell(const Board& board, int buyLevel) {
  auto onBoard = [&](int level) {
    return std::any_of(board.pieces.begin(), board.pieces.end(),
                       [&](const Piece& piece) { return piece.level == level; });
  };
  int runTop = buyLevel - 1;
  while (onBoard(runTop + 1))
    ++runTop;
  const Piece* lowest = nullptr;
  for (const Piece& piece : board.pieces) {
    const bool onTheWayUp = piece.level >= buyLevel && piece.level <= runTop;
    if (!piece.runway && !onTheWayUp && (lowest == nullptr || piece.level < lowest->level))
      lowest = &piece;
  }
  if (lowest == nullptr)
    return std::nullopt;
  return lowest->position;
}

// Called once no pair is left: with a free merge cell the next buy goes there instead.
bool Autoplayer::SellForRoom(GameSession& session, const Board& board) {
  if (!board.freeMerge.empty() || !board.quickBuyLevel)
    return false;
  const std::optional<int> sold = PieceToSell(board, *board.quickBuyLevel);
  return sold && Drag(session, CellTarget{*sold}, PathTarget{kSellArea}).ok();
}

bool Autoplayer::ManRunway(GameSession& session, const Board& board) {
  const Piece* bestWaiting = nullptr;
  const Piece* weakestRunway = nullptr;
  for (const Piece& piece : board.pieces) {
    if (!piece.runway && (bestWaiting == nullptr || piece.level > bestWaiting->level))
      bestWaiting = &piece;
    if (piece.runway && (weakestRunway == nullptr || piece.level < weakestRunway->level))
      weakestRunway = &piece;
  }
  if (bestWaiting == nullptr)
    return false;
  if (!board.freeRunway.empty())
    return FillFreeRunway(session, board);
  if (weakestRunway != nullptr && weakestRunway->level < bestWaiting->level)
    return DragCells(session, bestWaiting->position, weakestRunway->position);  // a swap
  return false;
}

bool Autoplayer::FillFreeRunway(GameSession& session, const Board& board) {
  const Piece* best = nullptr;
  for (const Piece& piece : board.pieces)
    if (!piece.runway && (best == nullptr || piece.level > best->level))
      best = &piece;
  if (best == nullptr || board.freeRunway.empty())
    return false;
  return DragCells(session, best->position, board.freeRunway.front());
}

// The button shows its price; a player short of it waits rather than tapping into the tip.
bool Autoplayer::Buy(GameSession& session, const Board& board) {
  if (board.freeMerge.empty() || board.gold < board.quickBuyPrice)
    return false;
  return TapIfShown(session, "MainView/GroupBottom/BtnQuickBuy");
}

bool Autoplayer::ChallengeBoss(GameSession& session, const Snapshot& seen) {
  const double firepower = seen.goldPerSecond;
  if (bossChallengedAt_ && firepower <= *bossChallengedAt_)
    return false;
  if (!TapIfShown(session, "MainView/Function/btnBoss"))
    return false;
  bossChallengedAt_ = firepower;
  return true;
}

void Autoplayer::TapForGold(GameSession& session, const Board& board) {
  // Each tap is a few frames of a second's look; the best few cannons pay the most per tap.
  constexpr size_t kTapsPerLook = 3;
  std::vector<Piece>& waiting = byLevel_;
  waiting.clear();
  for (const Piece& piece : board.pieces)
    if (!piece.runway)
      waiting.push_back(piece);
  std::sort(waiting.begin(), waiting.end(), [](const Piece& a, const Piece& b) {
    return a.level != b.level ? a.level > b.level : a.position < b.position;
  });
  for (size_t i = 0; i < std::min(kTapsPerLook, waiting.size()); ++i) {
    Result<engine::Vec2> point = ResolvePointerTarget(session, CellTarget{waiting[i].position});
    if (point.ok())
      Click(session, point.value());
  }
}

}  // namespace mergefort::sim
