// The secondary screens in the shipped game: options, the quit dialog, the earnings panel.
#include <gtest/gtest.h>

#include <string>

#include "analytics/AnalyticsEvent.h"
#include "app/SaveFile.h"
#include "board/MainView.h"
#include "config/GameConfig.h"
#include "core/Singleton.h"
#include "engine/Audio.h"
#include "engine/AudioSource.h"
#include "engine/Drag.h"
#include "engine/Label.h"
#include "engine/Panel.h"
#include "engine/Sprite.h"
#include "features/rewards/RewardView.h"
#include "player/PlayerInfo.h"
#include "player/PlayerPrefsTool.h"
#include "services/guide/NewUserGuideView.h"
#include "services/screens/OptionsView.h"
#include "services/screens/QuitView.h"
#include "services/sound/PlaySoundManager.h"
#include "support/Harness.h"
#include "ui/ViewManager.h"

namespace mergefort {
namespace {

using testing::GuidePlayed;
using testing::Harness;

constexpr const char* kOptionsButton = "MainView/Function/btnOption";

ViewManager& Views() {
  return Singleton<ViewManager>::GetSingleton();
}

// Past the first minute, with the main screen up and its opening over.
struct Game {
  Game() : h({.prefs = GuidePlayed()}) { h.Wait(2); }
  // Goes through the real button on the main screen, then gives the view half a second to open.
  // Callers assert that the result is not null before they use the screen.
  OptionsView* OpenOptions() {
    h.Tap(kOptionsButton);
    h.Wait(0.5);
    return Views().GetView<OptionsView>("OptionsView");
  }
  // Returns -1 when the music has no channel, so that a missing channel is not mistaken for music
  // playing at volume 0.
  float MusicVolume() {
    engine::AudioChannel* channel = PlaySoundManager::Instance->Sound->channel();
    return channel != nullptr ? channel->volume() : -1;
  }
  // Reads a row's state from its title colour: opaque white is "on" and any other colour is "off".
  // For "btnMusic" the label is Content/btnMusic/lblTitle. The options view must have been opened
  // before, as the lookup is not checked for null.
  std::string TitleColorOf(const char* row) {
    const auto* label =
        Views()
            .GetView<OptionsView>("OptionsView")
            ->gameObject()
            ->FindComponent<engine::Label>(std::string("Content/") + row + "/lblTitle");
    return label->color == engine::Color{1, 1, 1, 1} ? "on" : "off";
  }
  Harness h;
};

// Starts from empty options, which count as on, so the first tap on each row turns it off. The
// checks cover the running state, the stored prefs and the state after a restart, in that order.
TEST(OptionsView, EachSwitchIsStoredAndAppliedAtOnceAndSurvivesARestart) {
  Game game;
  ASSERT_NE(game.OpenOptions(), nullptr);
  EXPECT_EQ(game.MusicVolume(), 1);
  EXPECT_EQ(game.TitleColorOf("btnMusic"), "on");

  game.h.Tap("OptionsView/Content/btnMusic");
  game.h.Tap("OptionsView/Content/btnSound");
  game.h.Tap("OptionsView/Content/btnVibration");
  // At once: the music is silent in the same frame, effects make no channel, no vibration.
  EXPECT_EQ(game.MusicVolume(), 0);
  EXPECT_FALSE(PlaySoundManager::Instance->isSound);
  EXPECT_FALSE(GameConfig::IsVibration.Get());
  EXPECT_EQ(game.TitleColorOf("btnMusic"), "off");
  // Counted after the switch, so that the click below can be seen to add no channel.
  const size_t channels = game.h.engine().audio().channels().size();
  PlaySoundManager::Play("click_Btn");
  EXPECT_EQ(game.h.engine().audio().channels().size(), channels);
  // The default of -1 tells a key that was never written from a stored 0.
  for (auto key : {PlayerPrefsTool::Option_Sound_, PlayerPrefsTool::Option_Music_,
                   PlayerPrefsTool::Option_Vibration_})
    EXPECT_EQ(game.h.engine().prefs().GetInt(key, -1), 0) << key;

  // The restart builds the game anew, so the manager and the view are looked up again from here on
  // and no pointer from before is used.
  game.h.Restart();
  game.h.Wait(2);
  // The next start reads them back; music started later stays silent too.
  EXPECT_FALSE(PlaySoundManager::Instance->isSound);
  EXPECT_FALSE(PlaySoundManager::Instance->isMusic);
  EXPECT_FALSE(GameConfig::IsVibration.Get());
  // Starting a clip must not bring the volume back: the stored switch still decides it.
  PlaySoundManager::Instance->PlayMusic("BGM");
  EXPECT_EQ(game.MusicVolume(), 0);
  ASSERT_NE(game.OpenOptions(), nullptr);
  EXPECT_EQ(game.TitleColorOf("btnSound"), "off");

  // The row was read back as off, so this single tap turns it on.
  game.h.Tap("OptionsView/Content/btnMusic");
  EXPECT_EQ(game.MusicVolume(), 1) << "switched on again, the same loop is heard";
  EXPECT_EQ(game.TitleColorOf("btnMusic"), "on");
}

TEST(OptionsView, OpeningIsReportedAndTheOtherRowsDoWhatTheySay) {
  Game game;
  ASSERT_NE(game.OpenOptions(), nullptr);
  // Checks the last recorded call, so nothing else may be reported between the opening and this
  // line.
  EXPECT_EQ(AnalyticsEvent::RecordedCalls().back().name, "Show_Option");
  // A missing key already means on, so the screen has to show that state without writing it as a
  // default.
  EXPECT_TRUE(
      game.h.engine().prefs().entries().count(std::string(PlayerPrefsTool::Option_Music_)) == 0)
      << "opening stores nothing";

  game.h.Tap("OptionsView/Content/btnLanguage");
  EXPECT_EQ(game.h.Dump()["tips"].back()["text"], "Unlock coming soon.");
  game.h.Tap("OptionsView/Content/btnPrivacy");
  game.h.Tap("OptionsView/Content/btnService");
  // The addresses are compared in the order of the taps, privacy first, and the list must hold no
  // others.
  EXPECT_EQ(game.h.engine().openedUrls(),
            (std::vector<std::string>{"https://www.example.org/mergefort/privacy",
                                      "https://www.example.org/mergefort/terms"}));

  game.h.Tap("OptionsView/Content/btnMusicPick");
  EXPECT_EQ(PlaySoundManager::Instance->Sound->clip, "BGM");
  game.h.Tap("OptionsView/Content/btnClose");
  game.h.Wait(0.5);
  // Closing hides the view but keeps it: the lookup still finds it, now inactive.
  EXPECT_FALSE(Views().GetView<OptionsView>("OptionsView")->IsActive());
}

// Depths decide what lies on top: the reward dialog sits at 110 and the quit dialog opens at 2000.
// Answering no must undo just the quit dialog, leaving the reward's depth, the open-view flag and
// the drag block as they were.
TEST(QuitView, TheBackKeyOverADialogOpensItAboveAndNoLeavesTheDialogAsItWas) {
  Game game;
  RewardView* reward = RewardView::ShowReward("ui_common_gold", "100", {});
  ASSERT_NE(reward, nullptr);
  game.h.Wait(0.5);
  // These are assertions that stop the test, because the later comparisons mean nothing unless the
  // dialog is open and blocking the board first.
  ASSERT_EQ(reward->depth(), 110);
  ASSERT_TRUE(GameConfig::IsOpenView.Get());

  game.h.Key(engine::Key::Escape);
  game.h.Wait(0.5);
  auto* quit = Views().GetView<QuitView>("QuitView");
  ASSERT_NE(quit, nullptr);
  EXPECT_TRUE(quit->IsActive());
  EXPECT_EQ(quit->depth(), 2000);
  EXPECT_TRUE(reward->IsActive());

  game.h.Tap("QuitView/Content/btnNo");
  game.h.Wait(0.5);
  EXPECT_FALSE(quit->IsActive());
  EXPECT_TRUE(reward->IsActive());
  EXPECT_EQ(reward->depth(), 110);
  EXPECT_TRUE(GameConfig::IsOpenView.Get()) << "the board stays blocked under the dialog";
  // Dragging is off for the whole game while a dialog is open, so closing the upper one must not
  // turn it back on.
  EXPECT_FALSE(engine::Drag::IsGloballyEnabled());
  EXPECT_FALSE(game.h.session().ended());

  // The dialog goes on as before: its own button closes it.
  game.h.Tap("RewardView/Content/btnReward");
  game.h.Wait(0.5);
  EXPECT_FALSE(reward->IsActive());
  // The flag is released once the last open dialog has closed.
  EXPECT_FALSE(GameConfig::IsOpenView.Get());
}

TEST(QuitView, YesSavesAndQuits) {
  Game game;
  // Changes the gold just before quitting, so the value can reach the disk only through a save
  // made after this point.
  Singleton<PlayerInfo>::GetSingleton().Gold(4321);
  game.h.Key(engine::Key::Escape);
  game.h.Wait(0.5);
  game.h.Tap("QuitView/Content/btnYes");
  ASSERT_TRUE(game.h.session().ended());
  // Reads the save folder itself and not the player in memory. The number is stored as text, hence
  // "4321".
  const SaveContents save = ReadSave(game.h.saveDir().string());
  EXPECT_EQ(save.prefs[std::string(PlayerPrefsTool::PlayerInfo_Gold_)]["value"], "4321");
}

TEST(StatsView, ShowsTheEarningsWhileOpenAndStopsFollowingWhenHidden) {
  Game game;
  PlayerInfo& player = Singleton<PlayerInfo>::GetSingleton();
  player.TotalEarnings(1500);
  game.h.Tap("MainView/GroupPlayerInfo/btnStats");
  // Takes a new dump on each call, since an earlier one would not show later changes. Entries are
  // keyed by the full path from the scene root.
  const auto ui = [&] { return game.h.Dump(true)["ui"]; };
  const std::string panel = "Game/UI Root/MainView/GroupStats/Panel/";
  EXPECT_EQ(ui()[panel + "lblTotalEarnings"], "1.5K");
  // The label must follow at once, with no frame run between the change and the dump.
  player.TotalEarnings(2500);
  EXPECT_EQ(ui()[panel + "lblTotalEarnings"], "2.5K");

  game.h.Tap("MainView/GroupStats/Panel/btnClose");
  EXPECT_FALSE(ui().contains(panel + "lblTotalEarnings")) << "hidden";
  // Changed while the panel is hidden, so the new figure can appear only if showing the panel
  // fills it again. 9000 reads "9K", with no decimal part.
  player.TotalEarnings(9000);
  game.h.Tap("MainView/GroupPlayerInfo/btnStats");
  EXPECT_EQ(ui()[panel + "lblTotalEarnings"], "9K") << "filled afresh when shown";
}

TEST(MainScreenFlyIns, CoinsFlyToTheirCounterWithTheirSoundAndCrystalsLeadToTheNextGuideStep) {
  Game game;
  MainView* main = MainView::Instance;
  ASSERT_NE(main, nullptr);
  main->TweenGetGold();
  engine::GameObject* gold = main->gameObject()->Find("GroupEffect/AddCurrencyTween");
  ASSERT_TRUE(gold->activeSelf());
  // Nine above the main screen's own depth, so the coins are drawn over it.
  EXPECT_EQ(gold->GetComponent<engine::Panel>()->depth, main->depth() + 9);
  EXPECT_EQ(gold->Find("icon1")->GetComponent<engine::Sprite>()->spriteName, "ui_common_gold");
  // Long enough for the whole flight: afterwards the effect object is inactive and its sound is
  // the last one recorded.
  game.h.Wait(1.1);
  EXPECT_EQ(game.h.Dump()["sounds"].back()["name"], "get_OfflineGold");
  EXPECT_FALSE(gold->activeSelf()) << "every coin has arrived";

  // Step 6 must still be open in the prefs the game started with, or the arrival of the crystals
  // would have nothing to start.
  ASSERT_FALSE(NewUserGuideView::Instance->IsPlayed(6));
  main->GetEvolutionCrystal();
  game.h.Wait(1.1);
  EXPECT_EQ(NewUserGuideView::Instance->NowGuideID, 6) << "the crystals' arrival starts it";
}

}  // namespace
}  // namespace mergefort
