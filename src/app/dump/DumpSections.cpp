// Every section of the state dump. A subsystem that lands adds its section here, with its code
// in a file of its own beside this one (BoardSection.cpp, StageSection.cpp, ...).
#include "app/StateDump.h"
#include "app/dump/Sections.h"

namespace mergefort {

void RegisterDumpSections(DumpSections& sections) {
  sections.Add("time", DumpTime);
  sections.Add("prefs", DumpPrefs);
  sections.Add("log", DumpLog);
  sections.Add("platform", DumpPlatform);
  sections.Add("ads", DumpAds);
  sections.Add("goldPerSecond", DumpGoldPerSecond);
  sections.Add("guide", DumpGuide);
  sections.Add("gameManager", DumpGameManager);
  sections.Add("profile", DumpProfile);
  sections.Add("board", DumpBoard);
  sections.Add("runway", DumpRunway);
  sections.Add("quickBuy", DumpQuickBuy);
  sections.Add("shop", DumpShop);
  sections.Add("pendingRewards", DumpPendingRewards);
  sections.Add("menu", DumpMenu);
  sections.Add("spin", DumpSpin);
  sections.Add("signIn", DumpSignIn);
  sections.Add("quests", DumpQuests);
  sections.Add("treasure", DumpTreasure);
  sections.Add("badges", DumpBadges);
  sections.Add("levelUp", DumpLevelUp);
  sections.Add("boosts", DumpBoosts);
  sections.Add("tech", DumpTech);
  sections.Add("evolution", DumpEvolution);
  sections.Add("views", DumpViews);
  sections.Add("tips", DumpTips);
  sections.Add("sounds", DumpSounds);
  sections.Add("analytics", DumpAnalytics);
  sections.Add("services", DumpServices);
  sections.Add("scene", DumpScene);
  sections.Add("stage", DumpStage);
  sections.Add("ui", DumpUi, DumpSections::Detail::UiOnly);
}

}  // namespace mergefort
