// The bootstrap on the real game scene: creation, the start-up sequence, the game timer, pause,
// resume and quit, the quest counters and the every-frame work.
#include <gtest/gtest.h>

#include <algorithm>

#include <string>
#include <vector>

#include "app/Version.h"
#include "core/CoroutineManager.h"
#include "core/EventDispatcher.h"
#include "core/Singleton.h"
#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/Label.h"
#include "engine/Prefs.h"
#include "game/GameManager.h"
#include "modules/ModuleManager.h"
#include "player/PlayerInfo.h"
#include "services/ads/VideoResult.h"
#include "support/EventRecorder.h"
#include "support/Harness.h"
#include "ui/ViewTools.h"

namespace mergefort {
namespace {

using testing::EventRecorder;
using testing::Harness;

const std::string kToday = "y:2026_m:3_d:7";

// Looks the profile up anew on each call: a singleton is dropped when its engine session ends, so
// a reference kept across Harness::Restart would point at a dead object.
PlayerInfo& Player() {
  return Singleton<PlayerInfo>::GetSingleton();
}

// Matches a substring in log lines of whatever level, so a caller can give just the stable part of
// a message.
bool Logged(Harness& h, std::string_view text) {
  for (const engine::LogLine& line : h.engine().log().lines()) {
    if (line.text.find(text) != std::string::npos)
      return true;
  }
  return false;
}

// A version that is absent or differs from Version() is overwritten and the day restamped; an
// equal one leaves the stored day alone. The checks run without a single Step, so this work must
// happen while the scene is being created.
TEST(GameManager, CreationRecordsANewVersionWithItsDay) {
  struct Case {
    const char* storedVersion;  // nullptr: none
    const char* expectedDay;
  };
  for (const Case c : {Case{nullptr, "y:2026_m:3_d:7"}, Case{"0.0.1-old", "y:2026_m:3_d:7"},
                       Case{Version(), "y:2025_m:1_d:1"}}) {
    // The old day is stored in each case, even with no version beside it. That tells a restamped
    // day (2026) from one left untouched (2025).
    PrefEntries prefs = {{"NowGameVersionTime_", std::string("y:2025_m:1_d:1")}};
    if (c.storedVersion != nullptr)
      prefs.push_back({"NowGameVersion_", std::string(c.storedVersion)});
    Harness h({.prefs = prefs});
    EXPECT_EQ(h.engine().prefs().GetString("NowGameVersion_"), Version());
    EXPECT_EQ(h.engine().prefs().GetString("NowGameVersionTime_"), c.expectedDay)
        << (c.storedVersion ? c.storedVersion : "-");
  }
}

TEST(GameManager, CreationBuildsTheFunctionTableAndFindsTheViewRoot) {
  Harness h;
  GameManager* gm = GameManager::Instance;
  ASSERT_NE(gm, nullptr);
  ASSERT_EQ(gm->FunctionsTable.size(), 3u);
  EXPECT_EQ(gm->FunctionsTable.at(Function::Spin).unLockLevel, 4);
  EXPECT_EQ(gm->FunctionsTable.at(Function::Quests).unLockLevel, 5);
  EXPECT_EQ(gm->FunctionsTable.at(Function::Boosts).unLockLevel, 6);
  ASSERT_TRUE(gm->UIRoot);
  EXPECT_EQ(gm->UIRoot->name(), "UI Root");
  EXPECT_EQ(gm->nowDragindex, -1);
}

// The table is keyed by Function, so the entry with level 9 and icon "b" overwrites the one with
// level 3 and icon "a", leaving one row.
TEST(GameManager, ALaterFunctionEntryReplacesAnEarlierOne) {
  Harness h({.scene = ""});
  auto object = engine::GameObject::CreateDetached("gm");
  auto* gm = object->AddComponent<GameManager>();
  gm->FunctionsList = {{Function::Spin, 3, false, "a"}, {Function::Spin, 9, false, "b"}};
  // Moving the detached object into the scene is what runs the manager's creation work, which
  // builds the table. FunctionsList therefore has to be filled before this line.
  object->SetParent(nullptr);
  EXPECT_EQ(GameManager::Instance, gm);
  ASSERT_EQ(gm->FunctionsTable.size(), 1u);
  EXPECT_EQ(gm->FunctionsTable.at(Function::Spin).iconName, "b");
}

// Two functions of one unlock level: the first in the scene's list opens, whatever the order of
// the Function values.
TEST(GameManager, OfFunctionsSharingAnUnlockLevelTheFirstListedOpens) {
  for (const bool boostsFirst : {true, false}) {
    SCOPED_TRACE(boostsFirst ? "Boosts listed first" : "Spin listed first");
    Harness h({.scene = ""});
    EventRecorder opened(EventNameList::OnFunctionUnLock);
    auto object = engine::GameObject::CreateDetached("gm");
    auto* gm = object->AddComponent<GameManager>();
    const FunctionUnLock boosts{Function::Boosts, 4, false, "b"};
    const FunctionUnLock spin{Function::Spin, 4, false, "s"};
    gm->FunctionsList = boostsFirst ? std::vector{boosts, spin} : std::vector{spin, boosts};
    object->SetParent(nullptr);
    // Level 4 matches both entries, yet one post is expected: a level change opens a single
    // function and leaves the other closed. Swapping the list order must swap the winner, which
    // rules out a lookup in the order of the keyed table.
    Player().TotalUnLockMaxItemLevel(4);
    const Function first = boostsFirst ? Function::Boosts : Function::Spin;
    ASSERT_EQ(opened.posts.size(), 1u);
    EXPECT_EQ(opened.posts[0].As<Function>(), first);
    EXPECT_TRUE(gm->FunctionsTable.at(first).isUnLock);
    EXPECT_FALSE(gm->FunctionsTable.at(boostsFirst ? Function::Spin : Function::Boosts).isUnLock);
  }
}

// Pins the frame on which each part starts, because later parts read what earlier ones made. Other
// tests here lean on these numbers: Step(3) means the modules and profile are ready but no timer
// has ticked yet.
TEST(GameManager, StartsModulesThenProfileThenTimersAFrameApart) {
  Harness h;
  h.Step(1);  // start hook: the modules
  EXPECT_EQ(Singleton<ModuleManager>::GetSingleton().GetAllKeys().size(), 11u);
  EXPECT_NE(ModuleManager::GetStageModule(), nullptr);
  // The missing key shows that the profile has not been set up yet, although the modules already
  // exist.
  EXPECT_FALSE(h.engine().prefs().HasKey("PlayerInfo_ID_"));
  h.Step(1);  // the profile
  EXPECT_EQ(Player().Gold(), 100);
  EXPECT_EQ(CoroutineManager::FindCoroutineScript(CoroutineManagerType::GameTimer), nullptr);
  h.Step(1);  // (the main screen would open here)
  h.Step(1);  // the timers; the game timer ticks at once
  EXPECT_NE(CoroutineManager::FindCoroutineScript(CoroutineManagerType::GameTimer), nullptr);
  EXPECT_NE(CoroutineManager::FindCoroutineScript(CoroutineManagerType::CreateMergeItem), nullptr);
  EXPECT_EQ(GameManager::Instance->GameStartTime, 1);
  EXPECT_EQ(CoroutineManager::FindCoroutineScript(CoroutineManagerType::CheckDragonQueue), nullptr);
  // At 30 frames a second this is three more frames, enough for the dragon queue check, which
  // starts later than the other two timers.
  h.Wait(0.1);
  EXPECT_NE(CoroutineManager::FindCoroutineScript(CoroutineManagerType::CheckDragonQueue), nullptr);
}

// Switching the music off mutes it rather than skipping it: the BGM record is there in both runs,
// and its volume equals the option, 1 or 0. Turning the option back on then has a running sound to
// make audible.
TEST(GameManager, TheMusicLoopsFromTheStartAndStaysSilentWhenSwitchedOff) {
  for (const int musicOption : {1, 0}) {
    SCOPED_TRACE(musicOption);
    Harness h({.prefs = {{"Option_Music_", musicOption}}});
    h.Wait(1);
    const nlohmann::json sounds = h.Dump()["sounds"];
    const auto music = std::find_if(sounds.begin(), sounds.end(),
                                    [](const nlohmann::json& s) { return s["name"] == "BGM"; });
    ASSERT_NE(music, sounds.end()) << sounds.dump();
    EXPECT_TRUE((*music)["loop"]);
    EXPECT_EQ((*music)["volume"], musicOption);
  }
}

// Four ticks take 5 down to 1, and take 1, 2 and 3 to 0, where they stay. Double revenue starts at
// 0 and must not go negative either.
TEST(GameManager, TheGameTimerCountsDownTheBoostsAndTheOffers) {
  Harness h({.prefs = {{"PlayerInfo_ID_", std::string("1")},
                       {"Player_Double_Speed_Time_", 5},
                       {"Player_Auto_Merge_Time_", 1},
                       {"Player_Double_Revenue_Time_", 0},
                       {"Player_Double_Damage_Time_", 3}}});
  EventRecorder timer(EventNameList::GameTimer);
  h.Step(3);
  GameManager& gm = *GameManager::Instance;
  // Set after the profile loads on the second frame and before the first tick on the fourth, so
  // both counters see all four ticks. Setting them earlier would risk the profile start
  // overwriting the value.
  gm.videoRewardCd = 2;
  Player().FiveEarningTime(2);
  h.Step(1);  // tick 1
  h.Wait(3);  // ticks 2, 3, 4
  std::vector<int> ticks;
  for (const EventData& post : timer.posts)
    ticks.push_back(post.As<int>());
  EXPECT_EQ(ticks, (std::vector<int>{1, 2, 3, 4}));
  EXPECT_EQ(Player().DoubleSpeedTime(), 1);
  EXPECT_EQ(Player().AutoMergeTime(), 0);
  EXPECT_EQ(Player().DoubleRevenueTime(), 0);
  EXPECT_EQ(Player().DoubleDamageTime(), 0);
  EXPECT_EQ(Player().FiveEarningTime(), 0);
  EXPECT_EQ(gm.videoRewardCd, 0);
  EXPECT_EQ(gm.TreasureRewardCD, 6);
  EXPECT_EQ(gm.GameStartTime, 4);
}

// The chest's countdown reaches 0 and stays there, since no video is ready to back an offer. The
// log line is the evidence that the manager did ask, which the flags alone cannot show.
TEST(GameManager, WithoutAReadyVideoNoOfferIsMadeAndTheChestKeepsAsking) {
  Harness h({.prefs = {{"UserGuide_ID_3", 1}, {"UnLockItemMaxLevel_", 7}}});
  h.session().platform().adsAvailable = false;
  // The first tick falls on frame 4 and the next ones 30 frames apart, so the 360 frames here hold
  // twelve ticks, enough to run the countdown out.
  h.Wait(12);
  const GameManager& gm = *GameManager::Instance;
  EXPECT_EQ(gm.TreasureRewardCD, 0);
  EXPECT_FALSE(gm.isTreasureReward);
  EXPECT_FALSE(gm.isVideoReward);
  EXPECT_TRUE(Logged(h, "CD已满======"));
}

// Same stored state and same wait as the test before, with the platform's ads left as they are, so
// video readiness is the one thing that differs. The last checks look at the scene objects, as a
// flag set without showing its button would be of no use to the player.
TEST(GameManager, AReadyVideoBringsTheShopsVideoOfferAndTheChest) {
  Harness h({.prefs = {{"UserGuide_ID_3", 1}, {"UnLockItemMaxLevel_", 7}}});
  EventRecorder offers(EventNameList::RefreshShopItem);
  h.Wait(12);
  const GameManager& gm = *GameManager::Instance;
  EXPECT_TRUE(gm.isVideoReward);
  EXPECT_FALSE(offers.posts.empty());
  EXPECT_TRUE(gm.isTreasureReward);
  EXPECT_TRUE(h.engine().root().Find("Game/UI Root/MainView/GroupTreasure")->activeSelf());
  EXPECT_TRUE(
      h.engine().root().Find("Game/UI Root/MainView/GroupBottom/BtnShop/picVideo")->activeSelf());
}

TEST(GameManager, TheChestIsNotAskedForBeforeTheGuideOrOffline) {
  // Each entry breaks one condition: the first has the level but no finished guide step, the
  // second has the guide step but level 3 instead of 7.
  for (const PrefEntries& prefs :
       {PrefEntries{{"UnLockItemMaxLevel_", 7}},
        PrefEntries{{"UserGuide_ID_3", 1}, {"UnLockItemMaxLevel_", 3}}}) {
    Harness h({.prefs = prefs});
    h.Wait(12);
    EXPECT_FALSE(Logged(h, "CD已满"));
  }
  Harness offline({.prefs = {{"UserGuide_ID_3", 1}, {"UnLockItemMaxLevel_", 7}}});
  // Guide and level are both satisfied here, so the missing connection alone must hold the
  // question back. This differs from having no ready video, where the manager still asks and logs
  // it.
  offline.engine().internetReachable = false;
  offline.Wait(12);
  EXPECT_FALSE(Logged(offline, "CD已满"));
}

// The time away is subtracted from the four stored boosts and stops at zero: 300 - 100 = 200, and
// 300 - 400 gives 0. A clock set back by 100 must not add time, so 300 stays. The five-fold
// earning time is left out of this and keeps its 60 in each case.
TEST(GameManager, ResumingDrainsTheStoredBoostsByTheTimeAway) {
  struct Case {
    double away;
    int speed, fiveEarning;
  };
  for (const Case c : {Case{100, 200, 60}, Case{400, 0, 60}, Case{-100, 300, 60}}) {
    Harness h;
    // Gets past the start-up frames so the setters work on a loaded profile. It ends on frame 30,
    // with the next tick due on frame 34; adding steps before the checks could let a tick in and
    // shift the values by one.
    h.Wait(1);
    Player().DoubleSpeedTime(300);
    Player().AutoMergeTime(300);
    Player().DoubleRevenueTime(300);
    Player().DoubleDamageTime(300);
    Player().FiveEarningTime(60);
    EventRecorder paused(EventNameList::OnApplicationPause);
    h.Pause();
    // The time is stored at the pause itself, not at the resume, because a paused app may be ended
    // without further notice. The comparison holds because the clock has not moved yet.
    EXPECT_EQ(h.engine().prefs().GetString("Application_Quit_Time_"),
              std::to_string(GameManager::GetTimeForScend()));
    h.Away(c.away);
    h.Resume();
    EXPECT_EQ(Player().DoubleSpeedTime(), c.speed) << c.away;
    EXPECT_EQ(Player().AutoMergeTime(), c.speed) << c.away;
    EXPECT_EQ(Player().DoubleRevenueTime(), c.speed) << c.away;
    EXPECT_EQ(Player().DoubleDamageTime(), c.speed) << c.away;
    EXPECT_EQ(Player().FiveEarningTime(), c.fiveEarning) << c.away;
    // One post for the pause, carrying true, and one for the resume, carrying false.
    ASSERT_EQ(paused.posts.size(), 2u);
    EXPECT_TRUE(paused.posts[0].As<bool>());
    EXPECT_FALSE(paused.posts[1].As<bool>());
  }
}

TEST(GameManager, QuitStoresTheTimeAndTheNextStartDrainsByIt) {
  Harness h;
  h.Wait(1);
  Player().DoubleSpeedTime(300);
  EventRecorder quit(EventNameList::OnApplicationQuit);
  // Read before Restart, which quits the old session and moves the clock on by 100 seconds; read
  // afterwards it would no longer match the stored text.
  const std::string quitTime = std::to_string(GameManager::GetTimeForScend());
  h.Restart(100);
  EXPECT_EQ(quit.posts.size(), 1u);
  EXPECT_EQ(h.engine().prefs().GetString("Application_Quit_Time_"), quitTime);
  // Two frames bring the modules and the profile, and the drain comes with them: 300 - 100 = 200.
  // Stopping before the fourth frame keeps the game timer from taking another second.
  h.Step(2);
  EXPECT_EQ(Player().DoubleSpeedTime(), 200);
}

// The same posts are sent before and after the quests open. The early ones are dropped for good,
// not saved up and added later.
TEST(GameManager, CountsRewardedVideosAndMergesOnlyWhileQuestsAreOpen) {
  Harness h;
  h.Step(3);
  EventDispatcher& bus = EventDispatcher::Instance();
  bus.InvokeTrigger(EventNameList::OnViewVideo, VideoResult{VideoCallBack::Reward, "ShopView"});
  bus.InvokeTrigger(EventNameList::OnItemMerge);
  EXPECT_EQ(Player().VideoCount(), 0);
  EXPECT_EQ(Player().MergeCount(), 0);
  Player().UnLockMaxItemLevel(5);  // opens the quests
  EXPECT_TRUE(GameManager::Instance->FunctionsTable.at(Function::Quests).isUnLock);
  // Whoever asked: the quests count every rewarded video.
  bus.InvokeTrigger(EventNameList::OnViewVideo, VideoResult{VideoCallBack::Reward, "ShopView"});
  bus.InvokeTrigger(EventNameList::OnViewVideo, VideoResult{VideoCallBack::Fail, "ShopView"});
  // A post without a payload must be passed over without failing, just like the failed video
  // above. Of the three posts made since the quests opened, one counts.
  bus.InvokeTrigger(EventNameList::OnViewVideo);
  bus.InvokeTrigger(EventNameList::OnItemMerge);
  bus.InvokeTrigger(EventNameList::OnItemMerge);
  EXPECT_EQ(Player().VideoCount(), 1);
  EXPECT_EQ(Player().MergeCount(), 2);
}

// While playing, a level opens a function on an exact match, not on "at least". Jumping to 6
// therefore passes Spin and Quests by, and they stay closed for now; a start uses the wider rule
// of the test below.
TEST(GameManager, UnlockingOpensOnlyTheFunctionOfExactlyThatLevel) {
  Harness h;
  h.Step(3);
  EventRecorder opened(EventNameList::OnFunctionUnLock);
  Player().UnLockMaxItemLevel(6);  // skips past Spin (4) and Quests (5)
  const auto& table = GameManager::Instance->FunctionsTable;
  EXPECT_FALSE(table.at(Function::Spin).isUnLock);
  EXPECT_FALSE(table.at(Function::Quests).isUnLock);
  EXPECT_TRUE(table.at(Function::Boosts).isUnLock);
  ASSERT_EQ(opened.posts.size(), 1u);
  EXPECT_EQ(opened.posts[0].As<Function>(), Function::Boosts);
}

// A start compares with "at or below", so a stored 5 opens level 4 and level 5 but not level 6.
// This also picks up functions that a jump in levels had passed over.
TEST(GameManager, AStartOpensEveryFunctionAtOrBelowTheHighestLevelEverUnlocked) {
  Harness h({.prefs = {{"TotalUnLockItemMaxLevel_", 5}}});
  h.Step(3);
  const auto& table = GameManager::Instance->FunctionsTable;
  EXPECT_TRUE(table.at(Function::Spin).isUnLock);
  EXPECT_TRUE(table.at(Function::Quests).isUnLock);
  EXPECT_FALSE(table.at(Function::Boosts).isUnLock);
}

// Seven values for seven frames: three idle, the press, one held, the release, one idle. While
// touched the post is a fixed 0.1 rather than a growing time, and the release frame already counts
// from zero, giving 1/30 and then 2/30.
TEST(GameManager, PostsTheIdleTimeEveryFrameAndATouchAsATenth) {
  Harness h;
  h.Step(1);
  EventRecorder idle(EventNameList::NoTouchEvent);
  h.Step(3);
  h.Press(270, 480);  // each pointer action is a frame of its own
  h.Step(1);
  h.Release(270, 480);
  h.Step(1);
  std::vector<float> values;
  for (const EventData& post : idle.posts)
    values.push_back(post.As<float>());
  ASSERT_EQ(values.size(), 7u);
  // Compares two neighbours instead of a total, since the idle time had already been growing
  // before the recorder was attached.
  EXPECT_FLOAT_EQ(values[2] - values[1], 1.0f / 30);
  EXPECT_FLOAT_EQ(values[3], 0.1f);
  EXPECT_FLOAT_EQ(values[4], 0.1f);
  EXPECT_FLOAT_EQ(values[5], 1.0f / 30);
  EXPECT_FLOAT_EQ(values[6], 2.0f / 30);
}

// A third of a second is ten frames, whatever the amount: still running after four, finished after
// ten. The cases cover a rise, a fall and a very large step, and the final text must be that of
// the end value, with no rounding left from the steps between.
TEST(GameManager, TheGoldCounterRunsToItsEndInAThirdOfASecond) {
  struct Case {
    double start, add, end;
  };
  for (const Case c : {Case{100, 50, 150}, Case{1000, -400, 600}, Case{0, 1e6, 1e6}}) {
    Harness h;
    h.Step(1);
    engine::Label* label = engine::GameObject::Create("lbl")->AddComponent<engine::Label>();
    GameManager& gm = *GameManager::Instance;
    gm.OnGoldLabelAni(label, c.start, c.add, c.end);
    h.Step(4);
    EXPECT_TRUE(gm.isGoldAnimating());
    h.Step(6);
    EXPECT_FALSE(gm.isGoldAnimating()) << c.add;
    EXPECT_EQ(label->text, ViewTools::GoldToString(c.end, "F1")) << c.add;
  }
}

TEST(GameManager, APieceFlightLandsAndAReplacedFlightNeverCompletes) {
  Harness h;
  h.Step(1);
  engine::GameObject* piece = engine::GameObject::Create("piece");
  GameManager& gm = *GameManager::Instance;
  int first = 0, second = 0;
  gm.PlayMergeItemMoveTween(piece, {100, 0, 0}, [&] { ++first; });
  h.Step(1);
  // Proves the first flight had begun, so the second one really replaces a moving piece and does
  // not just start from rest.
  EXPECT_GT(piece->transform().localPosition().x, 0);
  gm.PlayMergeItemMoveTween(piece, {0, 0, 200}, [&] { ++second; });
  h.Wait(2);
  // Exact equality is intended: the flight has to set the target itself at its end, including x
  // back at 0, not stop a fraction short.
  EXPECT_EQ(piece->transform().localPosition(), (engine::Vec3{0, 0, 200}));
  EXPECT_FALSE(gm.isFlying());
  // The replaced flight's callback is dropped, not called early. Calling it would finish a merge
  // for a flight that never landed.
  EXPECT_EQ(first, 0);
  EXPECT_EQ(second, 1);
}

}  // namespace
}  // namespace mergefort
