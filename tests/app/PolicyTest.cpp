// The simulated players of a study, playing the real game: how they look, how the idle one closes
// the game, and the behaviours that start playing a view as soon as the game has it.
#include <gtest/gtest.h>

#include <algorithm>
#include <optional>

#include "app/GameSession.h"
#include "app/SaveFile.h"
#include "app/sim/Policy.h"
#include "app/sim/Simulation.h"
#include "app/sim/behaviours/ViewWidgets.h"
#include "core/Singleton.h"
#include "engine/Button.h"
#include "engine/GameObject.h"
#include "engine/Label.h"
#include "engine/Resources.h"
#include "game/OffLineEarnings.h"
#include "player/PlayerInfo.h"
#include "player/PlayerPrefsTool.h"
#include "support/DialogFixture.h"
#include "support/FixtureTables.h"

namespace mergefort::sim {
namespace {

constexpr int64_t kNoon = 1772884800000;  // 2026-03-07T12:00:00Z

struct Look {
  double seconds;
  Snapshot seen;
};

// Keeps every state the run showed.
class Recorder : public RunWatcher {
 public:
  void Observe(const Snapshot& seen, double seconds) override { looks.push_back({seconds, seen}); }
  void Minute(const Snapshot& seen, int) override { minutes.push_back(seen); }

  std::vector<Look> looks;
  std::vector<Snapshot> minutes;
};

bool Skipped(const RunEnd& end, std::string_view behaviour) {
  return std::any_of(end.skipped.begin(), end.skipped.end(),
                     [&](const SkippedBehaviour& s) { return s.behaviour == behaviour; });
}

TEST(Policy, NamesAndTheirCadences) {
  EXPECT_TRUE(PolicyByName("active").value().keepsGameOpen());
  EXPECT_EQ(PolicyByName("casual").value().visitEverySeconds, 30);
  EXPECT_FALSE(PolicyByName("casual").value().watchesVideos);
  const Policy idle = PolicyByName("idle").value();
  EXPECT_FALSE(idle.keepsGameOpen());
  EXPECT_EQ(idle.sessionSeconds, 120);
  EXPECT_EQ(idle.sessionEverySeconds, 3600);
  Result<Policy> bad = PolicyByName("lazy");
  ASSERT_FALSE(bad.ok());
  EXPECT_EQ(bad.error(), "--policy: \"lazy\" is not a policy (active, casual or idle)");
}

TEST(Policy, ShownAmountsReadAsTheGameWritesThem) {
  struct Case {
    const char* text;
    std::optional<double> amount;
  };
  const Case cases[] = {{"350", 350},        {"1.5K", 1500},       {"2M", 2e6},
                        {"7.1B", 7.1e9},     {"", std::nullopt},   {"Lv.7", std::nullopt},
                        {"K", std::nullopt}, {"-5", std::nullopt}, {"12 K", std::nullopt}};
  for (const Case& c : cases)
    EXPECT_EQ(ParseShownAmount(c.text), c.amount) << c.text;
}

// Gold goes down only when the player buys: the seconds at which it did, into each half minute.
std::vector<double> BuysIntoHalfMinute(const Recorder& recorder) {
  std::vector<double> at;
  for (size_t i = 1; i < recorder.looks.size(); ++i)
    if (recorder.looks[i].seen.profile.gold < recorder.looks[i - 1].seen.profile.gold)
      at.push_back(std::fmod(recorder.looks[i].seconds, 30));
  return at;
}

TEST(Policy, TheCasualPlayerActsInVisitsEveryHalfMinute) {
  Recorder casual, active;
  const SimSetup setup{mergefort::testing::FixtureGameData(), "", 6, kNoon};
  ASSERT_TRUE(PlayRun(setup, PolicyByName("casual").value(), 6, casual).ok());
  ASSERT_TRUE(PlayRun(setup, ActivePolicy(), 6, active).ok());
  const std::vector<double> casualBuys = BuysIntoHalfMinute(casual);
  ASSERT_FALSE(casualBuys.empty());
  for (double into : casualBuys)  // a visit is at most ten looks a second apart
    EXPECT_LE(into, 12) << "a casual buy " << into << " s into a half minute";
  const std::vector<double> activeBuys = BuysIntoHalfMinute(active);
  EXPECT_TRUE(std::any_of(activeBuys.begin(), activeBuys.end(), [](double t) { return t > 12; }));
  // Looking is not playing: the game is read every second all the same, for the milestones.
  EXPECT_GE(casual.looks.size(), 6u * 60 - 5);
}

// Two hours and a bit of the idle player: three sessions of two minutes, the game closed between
// them, the same save throughout, and the hour away paid by the offline dialog when it comes back.
TEST(Policy, TheIdlePlayerClosesTheGameBetweenSessionsOnOneSave) {
  Recorder recorder;
  const SimSetup setup{mergefort::testing::FixtureGameData(), "", 4, kNoon};
  Result<RunEnd> end = PlayRun(setup, PolicyByName("idle").value(), 125, recorder);
  ASSERT_TRUE(end.ok()) << end.error();
  EXPECT_NEAR(end.value().gameSeconds, 125 * 60, 0.1);
  ASSERT_EQ(recorder.minutes.size(), 125u);

  for (const Look& look : recorder.looks) {
    const double intoHour = std::fmod(look.seconds, 3600);
    EXPECT_LE(intoHour, 120.5) << "a look at " << look.seconds << " s, with the game closed";
  }
  // While closed, each minute shows the game as it was left.
  EXPECT_EQ(recorder.minutes[10].profile, recorder.minutes[50].profile);
  // Each session goes on from the save of the one before: no new guide, no lost progress.
  auto firstLookAfter = [&](double seconds) {
    return std::find_if(recorder.looks.begin(), recorder.looks.end(),
                        [&](const Look& l) { return l.seconds >= seconds; });
  };
  const auto second = firstLookAfter(3600);
  ASSERT_NE(second, recorder.looks.end());
  const Snapshot& leftAt = std::prev(second)->seen;
  EXPECT_EQ(second->seen.guideStep, 0);
  EXPECT_GE(second->seen.profile.highestCannon, leftAt.profile.highestCannon);
  EXPECT_GE(second->seen.profile.mapLevel, leftAt.profile.mapLevel);
  // The hour away is paid: the offline dialog comes up, the player collects (the video doubles
  // it), and the earnings jump by far more than a few seconds of play bring.
  const auto shown = std::find_if(second, firstLookAfter(3720), [](const Look& l) {
    return l.seen.ViewShown("OffLineRewardView");
  });
  ASSERT_NE(shown, firstLookAfter(3720)) << "no offline dialog after an hour away";
  const auto collected = std::find_if(shown, firstLookAfter(3720), [](const Look& l) {
    return !l.seen.ViewShown("OffLineRewardView");
  });
  ASSERT_NE(collected, firstLookAfter(3720)) << "the offline dialog was never closed";
  const double paid = collected->seen.profile.totalEarnings - leftAt.profile.totalEarnings;
  EXPECT_GT(paid, 100 * leftAt.goldPerSecond);
  EXPECT_FALSE(Skipped(end.value(), "offlineVideo"));
}

// Each return of the idle player is paid once, for the time it was away and no more: the
// earnings jump once, as the offline dialog closes, by the banded reward of the 58 minutes closed
// at the rate the game comes back with, doubled by the video the player waited for and watched to
// its end; the dialog does not come again in that session and nothing else but a level reached
// pays like it.
TEST(Policy, TheIdlePlayerIsPaidOnceForEachHourAway) {
  Recorder recorder;
  const SimSetup setup{mergefort::testing::FixtureGameData(), "", 5, kNoon};
  Result<RunEnd> end = PlayRun(setup, PolicyByName("idle").value(), 122, recorder, true);
  ASSERT_TRUE(end.ok()) << end.error();
  constexpr int64_t kClosedSeconds = 3600 - 120;
  for (double opened : {3600.0, 7200.0}) {
    SCOPED_TRACE("the session opened at " + std::to_string(opened) + " s");
    const auto begin = std::find_if(recorder.looks.begin(), recorder.looks.end(),
                                    [&](const Look& l) { return l.seconds >= opened; });
    const auto sessionEnd = std::find_if(begin, recorder.looks.end(),
                                         [&](const Look& l) { return l.seconds > opened + 121; });
    ASSERT_NE(begin, recorder.looks.begin());
    const auto rated =
        std::find_if(begin, sessionEnd, [](const Look& l) { return l.seen.mainScreen; });
    ASSERT_NE(rated, sessionEnd);
    const double rate = rated->seen.bestFiveGoldPerSecond;
    const double owed = 2 * OffLineEarnings::Banded(rate, kClosedSeconds);
    int openings = 0;
    std::optional<double> paid;
    double otherwise = 0;  // the biggest jump of the earnings between two other looks
    for (auto at = begin; at != sessionEnd; ++at) {
      const Snapshot& before = std::prev(at)->seen;
      const bool shownBefore = at != begin && before.ViewShown("OffLineRewardView");
      const bool shown = at->seen.ViewShown("OffLineRewardView");
      const double jump = at->seen.profile.totalEarnings - before.profile.totalEarnings;
      openings += !shownBefore && shown;
      // A level reached pays its own reward the moment it is reached, and once more by the video
      // of its dialog: neither is this one.
      const bool levelReached =
          at->seen.profile.level != before.profile.level || before.ViewShown("LevelUpView");
      if (shownBefore && !shown)
        paid = jump;
      else if (!levelReached)
        otherwise = std::max(otherwise, jump);
    }
    EXPECT_EQ(openings, 1);
    ASSERT_TRUE(paid) << "the offline dialog was never closed";
    EXPECT_NEAR(*paid, owed, 3 * rate) << "the second of play the jump includes aside";
    EXPECT_LT(otherwise, owed / 20) << "a second payment";
  }
  // The last session's own record of it: one payout, by video.
  std::vector<nlohmann::json> payouts;
  for (const nlohmann::json& call : end.value().finalState["analytics"])
    if (call["kind"] == "resourceAdd" && call["parameters"]["itemType"] == "offline")
      payouts.push_back(call);
  ASSERT_EQ(payouts.size(), 1u);
  EXPECT_EQ(payouts[0]["parameters"]["itemId"], "video");
}

// The shop as the game has it: the active player looks in now and then and buys there.
TEST(Policy, TheActivePlayerBuysInTheGamesShop) {
  Recorder recorder;
  const SimSetup setup{mergefort::testing::FixtureGameData(), "", 3, kNoon};
  Result<RunEnd> end = PlayRun(setup, ActivePolicy(), 30, recorder, true);
  ASSERT_TRUE(end.ok()) << end.error();
  EXPECT_FALSE(Skipped(end.value(), "shop"));
  size_t visits = 0, bought = 0;
  for (const nlohmann::json& event : end.value().finalState["analytics"]) {
    visits += event["name"] == "Armory_Show";
    bought += event["name"] == "Shop_Dragon";
  }
  EXPECT_GT(bought, 0u) << visits << " visits to the shop and nothing bought";
  EXPECT_LE(visits, 30u) << "the shop was opened over and over";
  // What the shop is for: each cannon bought there is above the one the quick buy offered then.
  std::vector<int> boughtLevels, quickBuyLevels;
  for (const nlohmann::json& event : end.value().finalState["analytics"])
    if (event["name"] == "Shop_Dragon")
      boughtLevels.push_back(std::stoi(event["value"].get<std::string>()));
  for (size_t i = 1; i < recorder.looks.size(); ++i) {
    const Snapshot& before = recorder.looks[i - 1].seen;
    if (before.ViewShown("ShopView") && recorder.looks[i].seen.profile.gold < before.profile.gold)
      quickBuyLevels.push_back(before.quickBuyLevel.value_or(0));
  }
  ASSERT_EQ(boughtLevels.size(), quickBuyLevels.size()) << "a buy in the shop unaccounted for";
  for (size_t i = 0; i < boughtLevels.size(); ++i)
    EXPECT_GT(boughtLevels[i], quickBuyLevels[i]) << "buy " << i;
}

// A boost dialog as the boost feature will build it: a video button that adds five minutes.
class TestBoostView : public ViewBase {
 public:
  std::string_view GetViewName() const override { return "DoubleSpeedView"; }
  void OnRegisterEvent() override {
    BindCloseButton();
    if (auto* video = gameObject()->Find("Content/btnVideo"))
      video->GetComponent<engine::Button>()->onClick.push_back([this] {
        PlayerInfo& player = Singleton<PlayerInfo>::GetSingleton();
        player.DoubleSpeedTime(player.DoubleSpeedTime() + 300);
        OnClose();
      });
  }
};

TEST(Policy, ABehaviourPlaysItsViewAsSoonAsTheGameHasIt) {
  testing::DataWithDialogs data;
  nlohmann::json dialog = testing::DialogTemplate("DoubleSpeedView", false);
  dialog["children"][1]["children"].push_back(
      {{"template", "Prefab/UI/Common/btnClose"}, {"name", "btnVideo"}, {"position", {0, 0, 0}}});
  data.AddTemplate("Prefab/UI/UIView/DoubleSpeedView", dialog);
  data.RemoveTemplate("Prefab/UI/UIView/AutoMergeView");
  Recorder recorder;
  SimSetup setup{data.str(), "", 2, kNoon};
  setup.onBoot = [](GameSession& session) {
    session.engine().resources().components().Register<TestBoostView>("DoubleSpeedView");
  };
  Result<RunEnd> end = PlayRun(setup, ActivePolicy(), 3, recorder);
  ASSERT_TRUE(end.ok()) << end.error();
  EXPECT_FALSE(Skipped(end.value(), "doubleSpeed"));
  EXPECT_TRUE(Skipped(end.value(), "autoMerge"));
  const bool boosted = std::any_of(recorder.looks.begin(), recorder.looks.end(), [](const Look& l) {
    return l.seen.profile.doubleSpeedSeconds > 0;
  });
  EXPECT_TRUE(boosted) << "the player never started the double speed";
  // Once started it is left to run out before the player asks again.
  EXPECT_LE(recorder.looks.back().seen.profile.doubleSpeedSeconds, 300);
}

// A tech shop as the tech feature will build it: list elements with a buy button and a price,
// each buy paying its price in crystals.
class TestTechShop : public ViewBase {
 public:
  std::string_view GetViewName() const override { return "TechShopView"; }
  void OnRegisterEvent() override {
    BindCloseButton();
    for (const char* item : {"Content/TechItem1", "Content/TechItem2"}) {
      engine::GameObject* element = gameObject()->Find(item);
      const int price =
          std::stoi(element->Find("btnBuy/lblPrice")->GetComponent<engine::Label>()->text);
      element->Find("btnBuy")->GetComponent<engine::Button>()->onClick.push_back([price] {
        PlayerInfo& player = Singleton<PlayerInfo>::GetSingleton();
        if (player.Crystals() >= price)
          player.Crystals(player.Crystals() - price);
      });
    }
  }
};

nlohmann::json TechItem(const char* name, int y, const char* price) {
  return {{"name", name},
          {"position", {0, y, 0}},
          {"children",
           {{{"name", "btnBuy"},
             {"components",
              {{{"type", "Sprite"}, {"sprite", "btn_yellow"}, {"width", 150}, {"height", 60}},
               {{"type", "Button"}, {"width", 150}, {"height", 60}}}},
             {"children",
              {{{"name", "lblPrice"},
                {"components",
                 {{{"type", "Label"}, {"text", price}, {"width", 90}, {"height", 40}}}}}}}}}}};
}

// A player who has played before (the profile keeps what is stored), with the guide's first
// `guideSteps` steps played, a cannon above level 6 unlocked and `crystals` to spend.
PrefEntries ReturningPlayer(int guideSteps, int crystals) {
  PrefEntries prefs;
  for (int id = 1; id <= guideSteps; ++id)
    prefs.emplace_back(PlayerPrefsTool::UserGuideKey(id), engine::PrefValue{1});
  prefs.emplace_back(std::string(PlayerPrefsTool::PlayerInfo_ID_),
                     engine::PrefValue{std::string("1")});
  prefs.emplace_back(std::string(PlayerPrefsTool::PlayerInfo_Crystals_),
                     engine::PrefValue{crystals});
  prefs.emplace_back(std::string(PlayerPrefsTool::TotalUnLockItemMaxLevel_), engine::PrefValue{7});
  return prefs;
}

TEST(Policy, TheTechBehaviourSpendsItsCrystalsOnTheCheapestUpgrades) {
  testing::DataWithDialogs data;
  nlohmann::json shop = testing::DialogTemplate("TechShopView", false);
  shop["children"][1]["children"].push_back(TechItem("TechItem1", 100, "5"));
  shop["children"][1]["children"].push_back(TechItem("TechItem2", -100, "20"));
  data.AddTemplate("Prefab/UI/UIView/TechShopView", shop);
  data.RemoveTemplate("Prefab/UI/UIView/EvolutionView");
  const testing::TempDir save;
  PrefEntries prefs = ReturningPlayer(8, 12);  // the guide's tech-shop steps need the real shop
  prefs.emplace_back(std::string(PlayerPrefsTool::PlayerInfo_Gold_),
                     engine::PrefValue{std::string("100")});
  ASSERT_TRUE(StorePrefs(save.str(), prefs).ok());
  Recorder recorder;
  SimSetup setup{data.str(), save.str(), 2, kNoon};
  setup.onBoot = [](GameSession& session) {
    session.engine().resources().components().Register<TestTechShop>("TechShopView");
  };
  Result<RunEnd> end = PlayRun(setup, ActivePolicy(), 3, recorder);
  ASSERT_TRUE(end.ok()) << end.error();
  EXPECT_FALSE(Skipped(end.value(), "tech"));
  EXPECT_TRUE(Skipped(end.value(), "evolution"));  // it needs the evolution view too
  const Snapshot& last = recorder.looks.back().seen;
  EXPECT_EQ(last.profile.crystals, 2) << "two upgrades of 5, none of 20";
  EXPECT_FALSE(last.ViewShown("TechShopView"));
}

// The guide's step after the first upgrade shows a button of its own over the tech shop, and its
// blocker covers the shop: the player presses that button first, and the stage it paused runs
// on.
TEST(Policy, TheGuideButtonOverTheTechShopIsPressedBeforeTheShopIsPlayed) {
  const testing::TempDir save;
  ASSERT_TRUE(StorePrefs(save.str(), ReturningPlayer(6, 10)).ok());
  Recorder recorder;
  const SimSetup setup{testing::FixtureGameData(), save.str(), 2, kNoon};
  Result<RunEnd> end = PlayRun(setup, ActivePolicy(), 2, recorder);
  ASSERT_TRUE(end.ok()) << end.error();
  const bool stepShown = std::any_of(recorder.looks.begin(), recorder.looks.end(),
                                     [](const Look& l) { return l.seen.guideStep == 8; });
  ASSERT_TRUE(stepShown) << "the first upgrade was never bought";
  const Snapshot& last = recorder.looks.back().seen;
  EXPECT_EQ(last.guideStep, 0);
  EXPECT_GT(last.stage, recorder.looks.front().seen.stage) << "the stage stayed paused";
}

}  // namespace
}  // namespace mergefort::sim
