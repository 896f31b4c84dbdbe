// The spin wheel on the real game: what a spin costs and pays, the very first spin, the last free
// one, spins that cannot be drawn, and a reward that survives a quit.
#include <gtest/gtest.h>

#include <string>

#include "core/Singleton.h"
#include "engine/Engine.h"
#include "features/DailyFixture.h"
#include "features/menu/MenuView.h"
#include "features/spin/TurntableView.h"
#include "player/PlayerInfo.h"
#include "support/EventRecorder.h"
#include "support/FixtureTables.h"
#include "ui/ViewManager.h"
#include "ui/ViewName.h"

namespace mergefort {
namespace {

using testing::DailyPlayer;
using testing::Harness;
using testing::kSpinPage;
using testing::kVideo;

PlayerInfo& Player() {
  return Singleton<PlayerInfo>::GetSingleton();
}

nlohmann::json Spin(Harness& h) {
  return h.Dump()["spin"];
}

void OpenWheel(Harness& h) {
  h.Wait(SimulatedAdNetwork::kLoadSeconds);
  h.Tap("MainView/GroupBottom/BtnSpin");
  h.Wait(0.2);
}

// From the press of a spin button to the reward dialog.
void SpinToTheDialog(Harness& h, const std::string& button) {
  h.Tap(std::string(kSpinPage) + button);
  for (int i = 0; i < 600 && h.Dump()["views"].back()["name"] != "RewardView"; ++i)
    h.Wait(0.1);
  h.Wait(0.5);  // the dialog's opening
}

bool TouchOn(Harness& h) {
  return h.engine().input().enabled();
}

PrefEntries SpunBefore(PrefEntries more = {}) {
  more.emplace_back("PlayerInfo_IsFirst_Turntable", engine::PrefValue{1});
  return more;
}

// The first spin pays the 20 diamonds whatever the weights, and keeps them pending from the
// moment it is drawn: a quit in the middle of the wheel loses nothing.
TEST(TurntableView, TheFirstSpinPaysTwentyDiamondsEvenAfterAQuitMidWheel) {
  const testing::FixtureData data({{"TurntableConfig_Item", testing::TurntableWithAllWeightOn(1)}});
  Harness h(DailyPlayer({}, 8, data.dataDir()));
  OpenWheel(h);
  h.Tap(std::string(kSpinPage) + "btnVideo");
  h.Wait(kVideo + 1);
  ASSERT_TRUE(Spin(h)["page"]["turning"].get<bool>());
  EXPECT_EQ(Spin(h)["pendingReward"], 4);
  EXPECT_TRUE(Spin(h)["firstSpinDone"].get<bool>());
  EXPECT_EQ(Spin(h)["spinsLeft"], 4);
  EXPECT_FALSE(TouchOn(h));
  h.Restart(60);
  h.Wait(1);
  EXPECT_EQ(Player().Diamonds(), 40 + 20);
  EXPECT_EQ(Spin(h)["pendingReward"], 0);
  EXPECT_EQ(Spin(h)["spinsLeft"], 4) << "the spin was used";

  // Every later spin draws by the weights: all of them on row 1, five minutes of double speed.
  OpenWheel(h);
  SpinToTheDialog(h, "btnVideo");
  EXPECT_EQ(Spin(h)["page"]["rewardID"], 1);
  EXPECT_EQ(Spin(h)["page"]["underPointer"], 1) << "the wheel rests on what it pays";
  EXPECT_EQ(Spin(h)["pendingReward"], 1);
  EXPECT_TRUE(TouchOn(h));
  const int speed = Player().DoubleSpeedTime();
  h.Tap("RewardView/Content/btnReward");
  EXPECT_EQ(Player().DoubleSpeedTime(), speed + 300);
  EXPECT_EQ(Spin(h)["pendingReward"], 0);
  EXPECT_EQ(Player().Diamonds(), 60) << "paid once";
}

TEST(TurntableView, TheLastFreeSpinTurnsTheBadgeOffAndTheButtonToDiamonds) {
  Harness h(DailyPlayer(
      SpunBefore({{"PlayerInfo_TurntableCount_", 1},
                  {"Player_Turntable_Count_Reset_Day_", std::string(testing::kToday)}})));
  OpenWheel(h);
  EXPECT_EQ(h.Dump(true)["ui"][std::string("Game/UI Root/") + kSpinPage + "lblCount"],
            "Free Chance:1/5");
  testing::EventRecorder badge(EventNameList::OnShowSpinNewIcon);
  SpinToTheDialog(h, "btnVideo");
  EXPECT_EQ(Spin(h)["spinsLeft"], 0);
  ASSERT_FALSE(badge.posts.empty());
  EXPECT_FALSE(badge.posts.back().As<bool>());
  const engine::GameObject& root = *h.session().scene();
  EXPECT_FALSE(root.Find(std::string("UI Root/") + kSpinPage + "btnVideo")->activeSelf());
  EXPECT_TRUE(root.Find(std::string("UI Root/") + kSpinPage + "btnDiamond")->activeSelf());
  h.Tap("RewardView/Content/btnReward");
  h.Wait(1);

  // Now a spin costs 10 diamonds.
  SpinToTheDialog(h, "btnDiamond");
  EXPECT_EQ(Player().Diamonds(), 30);
  EXPECT_FALSE(Spin(h)["page"]["isRewardVideo"].get<bool>());
}

// A table that cannot draw a reward takes neither the spin nor the diamonds, gives touch input
// back, names its fault in the log, and never sets the wheel turning.
TEST(TurntableView, ASpinThatCannotDrawChargesNothing) {
  struct Case {
    const char* name;
    std::string table;
    const char* fault;
  } cases[] = {
      {"weights summing to 0",
       "id,name,icon,DiamondProbability,VideoProbability,note\n1,a,i,0,0,\n2,b,i,0,0,\n"
       "3,c,i,0,0,\n4,d,i,0,0,\n5,e,i,0,0,\n6,f,i,0,0,\n",
       "sum to 0"},
      {"five rows",
       "id,name,icon,DiamondProbability,VideoProbability,note\n1,a,i,1,1,\n2,b,i,1,1,\n"
       "3,c,i,1,1,\n4,d,i,1,1,\n5,e,i,1,1,\n",
       "rows 1 to 6"},
      {"an id the wheel does not have",
       "id,name,icon,DiamondProbability,VideoProbability,note\n1,a,i,1,1,\n2,b,i,1,1,\n"
       "3,c,i,1,1,\n4,d,i,1,1,\n5,e,i,1,1,\n7,g,i,50,50,\n",
       "rows 1 to 6"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const testing::FixtureData data({{"TurntableConfig_Item", c.table}});
    Harness h(DailyPlayer(SpunBefore(), 8, data.dataDir()));
    OpenWheel(h);
    {
      testing::ExpectErrors expected(h, c.fault);
      h.Tap(std::string(kSpinPage) + "btnVideo");
      h.Wait(kVideo);
      EXPECT_EQ(Spin(h)["spinsLeft"], 5);
      EXPECT_EQ(h.Dump()["ads"]["network"]["shown"], 0) << "no video watched for nothing";
      Player().TurntableCount(0);
      Singleton<ViewManager>::GetSingleton()
          .GetView<MenuView>(ViewName::MenuView)
          ->OpenView(MenuViewType::Spin);
      h.Tap(std::string(kSpinPage) + "btnDiamond");
      h.Wait(1);
    }
    EXPECT_EQ(Player().Diamonds(), 40);
    EXPECT_FALSE(Spin(h)["page"]["turning"].get<bool>());
    EXPECT_FALSE(Spin(h)["page"]["busy"].get<bool>());
    EXPECT_EQ(Spin(h)["pendingReward"], 0);
    EXPECT_TRUE(TouchOn(h));
  }
}

// The spin page asked for the video; the player looked at the quests meanwhile: the spin starts
// all the same and pays once.
TEST(TurntableView, AVideoEarnedWhileAnotherPageShowsStartsThePaidSpin) {
  const testing::FixtureData data({{"TurntableConfig_Item", testing::TurntableWithAllWeightOn(4)}});
  Harness h(DailyPlayer(SpunBefore(), 8, data.dataDir()));
  OpenWheel(h);
  h.Tap(std::string(kSpinPage) + "btnVideo");
  h.Drag("100,600", "450,600");
  h.Wait(0.5);
  EXPECT_EQ(h.Dump()["menu"]["page"], "Quests");
  h.Wait(kVideo);
  EXPECT_TRUE(Spin(h)["page"]["busy"].get<bool>());
  EXPECT_EQ(Spin(h)["spinsLeft"], 4);
  for (int i = 0; i < 600 && h.Dump()["views"].back()["name"] != "RewardView"; ++i)
    h.Wait(0.1);
  h.Wait(0.5);
  h.Tap("RewardView/Content/btnReward");
  EXPECT_EQ(Spin(h)["pendingReward"], 0);
  EXPECT_EQ(Player().Diamonds(), 40 + 20);
  h.Wait(3);
  EXPECT_EQ(Player().Diamonds(), 40 + 20) << "paid once, the fly-in only shows it";
}

// The main screen's spin badge: on while the wheel is open to the player and a free spin is left.
TEST(TurntableView, TheBadgeShowsWhileTheWheelIsOpenAndAFreeSpinIsLeft) {
  struct Case {
    int level;
    int spinsLeft;
    bool badge;
  } cases[] = {{8, 5, true}, {8, 0, false}, {3, 5, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << "level " << c.level << ", " << c.spinsLeft << " left");
    Harness h(DailyPlayer({{"PlayerInfo_TurntableCount_", c.spinsLeft},
                           {"Player_Turntable_Count_Reset_Day_", std::string(testing::kToday)}},
                          c.level));
    h.Wait(1);
    EXPECT_EQ(
        h.session().scene()->Find("UI Root/MainView/GroupBottom/BtnSpin/picNewIcon")->activeSelf(),
        c.badge);
  }
}

// Closing the menu after a golden-egg spin points at the golden-egg button once; the next close,
// with no new spin, points at nothing.
TEST(TurntableView, ClosingAfterASpinPointsAtItsButtonOnce) {
  const testing::FixtureData data({{"TurntableConfig_Item", testing::TurntableWithAllWeightOn(5)}});
  Harness h(DailyPlayer(SpunBefore(), 8, data.dataDir()));
  OpenWheel(h);
  SpinToTheDialog(h, "btnVideo");
  h.Tap("RewardView/Content/btnReward");
  h.Wait(0.5);
  const auto sounds = [&h] { return testing::SoundCount(h, "double_Speed"); };
  const int before = sounds();
  h.Tap(std::string(kSpinPage) + "btnClose");
  EXPECT_EQ(sounds(), before + 1);
  h.Wait(0.5);
  h.Tap("MainView/GroupBottom/BtnSpin");
  h.Wait(0.5);
  h.Tap(std::string(kSpinPage) + "btnClose");
  EXPECT_EQ(sounds(), before + 1);
}

}  // namespace
}  // namespace mergefort
