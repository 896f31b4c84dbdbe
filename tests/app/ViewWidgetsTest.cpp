// Reading a view as the simulated player does: buttons by a word of their name in any case, only
// those a finger could press; and the widget at a path only while it is on the screen.
#include "app/sim/behaviours/ViewWidgets.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "app/GameSession.h"
#include "app/PointerLookup.h"
#include "app/sim/Snapshot.h"
#include "engine/Button.h"
#include "engine/GameObject.h"
#include "support/FixtureTables.h"

namespace mergefort::sim {
namespace {

struct Booted {
  GameSession session{[] {
    GameSessionOptions options;
    options.dataDir = mergefort::testing::FixtureGameData();
    options.fakeClockStartMs = 1772884800000;
    return options;
  }()};
  Booted() { EXPECT_TRUE(session.Boot().ok()); }
};

engine::Button* AddButton(engine::GameObject& parent, const char* name) {
  return engine::GameObject::Create(name, &parent)->AddComponent<engine::Button>();
}

TEST(ViewWidgets, ButtonsByAWordOfTheirNameInAnyCaseThatCanBePressed) {
  Booted game;
  engine::GameObject& dialog =
      *engine::GameObject::Create("TestDialog", &game.session.engine().root());
  engine::Button* video = AddButton(dialog, "BtnWatchVIDEOToDouble");
  AddButton(dialog, "btnVideoOff")->isEnabled = false;
  engine::GameObject& hidden = *engine::GameObject::Create("Hidden", &dialog);
  AddButton(hidden, "btnMovie");
  hidden.SetActive(false);
  engine::GameObject& inner = *engine::GameObject::Create("Inner", &dialog);
  engine::Button* movie = AddButton(inner, "picMovieButton");
  AddButton(dialog, "btnClose");

  EXPECT_EQ(ButtonsByWord(dialog, {"video", "movie"}),
            (std::vector<engine::Button*>{video, movie}));
  EXPECT_EQ(ButtonByWord(dialog, {"movie"}), movie);
  EXPECT_EQ(ButtonByWord(dialog, {"diamond"}), nullptr);
  EXPECT_EQ(ButtonByName(dialog, "btnVideoOff"), nullptr) << "a disabled button cannot be pressed";
}

TEST(ViewWidgets, AWidgetIsFoundAtItsPathOnlyWhileShown) {
  Booted game;
  engine::GameObject& panel =
      *engine::GameObject::Create("TestPanel", &game.session.engine().root());
  engine::Button* shown = AddButton(panel, "btnShown");
  engine::Button* hidden = AddButton(panel, "btnHidden");
  hidden->gameObject()->SetActive(false);

  EXPECT_EQ(WidgetIfShown(game.session, "TestPanel/btnShown"), shown);
  EXPECT_EQ(WidgetIfShown(game.session, "TestPanel/btnHidden"), nullptr);
  EXPECT_EQ(WidgetIfShown(game.session, "TestPanel/btnNone"), nullptr);
  const int64_t frame = game.session.engine().time().frameCount;
  EXPECT_FALSE(TapIfShown(game.session, "TestPanel/btnHidden"));
  EXPECT_EQ(game.session.engine().time().frameCount, frame) << "no finger went down";
}

// A tap on the quick buy button of a new game buys the first cannon.
TEST(ViewWidgets, ATapOnAShownButtonPressesIt) {
  Booted game;
  auto pieces = [&game] {
    Snapshot seen;
    See(game.session, seen);
    return std::count_if(seen.cells.begin(), seen.cells.end(),
                         [](const SeenCell& cell) { return cell.holdsPiece; });
  };
  game.session.StepFrames(60);  // the main screen comes up
  const auto before = pieces();
  ASSERT_TRUE(TapIfShown(game.session, "MainView/GroupBottom/BtnQuickBuy"));
  game.session.StepFrames(30);
  EXPECT_EQ(pieces(), before + 1);
}

}  // namespace
}  // namespace mergefort::sim
