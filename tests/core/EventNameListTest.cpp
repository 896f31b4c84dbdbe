/*
 * Keeps the event catalogue as a table of number, enumerator and text, and checks the conversions
 * between the three against it. The loop runs over the table, so an event is covered only through
 * its row and a new one needs a row here. A second test tries numbers and a text that belong to no
 * event.
 */
#include "core/EventNameList.h"

#include <gtest/gtest.h>

namespace mergefort {
namespace {

using E = EventNameList;

// The catalogue: value, member, name. Logs and templates use the names.
struct Entry {
  // Written out by hand and not derived from the enumerator, so that a renumbered event fails the
  // test.
  int value;
  E name;
  const char* text;
};
// The numbers jump from 30 to 33. An enumerator that merely followed OnGoldTweenPlay would become
// 31, so OnBuyBoostsResult needs its 33 set explicitly.
constexpr Entry kCatalogue[] = {
    {0, E::eEventNone, "eEventNone"},
    {1, E::CreateMergeItem, "CreateMergeItem"},
    {2, E::OnDragItemStart, "OnDragItemStart"},
    {3, E::OnDragItemMove, "OnDragItemMove"},
    {4, E::OnDragItemEnd, "OnDragItemEnd"},
    {5, E::OnItemMerge, "OnItemMerge"},
    {6, E::OnMergeLevelUp, "OnMergeLevelUp"},
    {7, E::OnGoldChange, "OnGoldChange"},
    {8, E::OnExpChange, "OnExpChange"},
    {9, E::OnDiamondsChange, "OnDiamondsChange"},
    {10, E::OnCrystalsChange, "OnCrystalsChange"},
    {11, E::OnRunwayAddItem, "OnRunwayAddItem"},
    {12, E::OnRunwayAddGoldPrompt, "OnRunwayAddGoldPrompt"},
    {13, E::e_PausePlayer, "e_PausePlayer"},
    {14, E::OnPlayerLevelUp, "OnPlayerLevelUp"},
    {15, E::OnCellCountChange, "OnCellCountChange"},
    {16, E::OnRunwayCountChange, "OnRunwayCountChange"},
    {17, E::OnShopItemPriceChange, "OnShopItemPriceChange"},
    {18, E::OnShopTechPriceChange, "OnShopTechPriceChange"},
    {19, E::OnBuyShopTechItem, "OnBuyShopTechItem"},
    {20, E::OnApplicationPause, "OnApplicationPause"},
    {21, E::OnApplicationQuit, "OnApplicationQuit"},
    {22, E::OnUnLockItemMaxLevelChange, "OnUnLockItemMaxLevelChange"},
    {23, E::GameTimer, "GameTimer"},
    {24, E::DeleteMergeItem, "DeleteMergeItem"},
    {25, E::OnViewVideo, "OnViewVideo"},
    {26, E::OnViewInterstitial, "OnViewInterstitial"},
    {27, E::StartDoubleSpeed, "StartDoubleSpeed"},
    {28, E::RefreshShopItem, "RefreshShopItem"},
    {29, E::NoTouchEvent, "NoTouchEvent"},
    {30, E::OnGoldTweenPlay, "OnGoldTweenPlay"},
    {33, E::OnBuyBoostsResult, "OnBuyBoostsResult"},
    {34, E::OnFunctionUnLock, "OnFunctionUnLock"},
    {35, E::OnReceiveQuestsReward, "OnReceiveQuestsReward"},
    {36, E::OnRefreshQuestsList, "OnRefreshQuestsList"},
    {37, E::OnShowQuestsNewIcon, "OnShowQuestsNewIcon"},
    {38, E::OnShowSignInNewIcon, "OnShowSignInNewIcon"},
    {39, E::OnShowSpinNewIcon, "OnShowSpinNewIcon"},
    {40, E::OnScendGoldChange, "OnScendGoldChange"},
    {41, E::OnTotalEarningsChange, "OnTotalEarningsChange"},
    {42, E::OnQuestsDataChange, "OnQuestsDataChange"},
    {43, E::OnBufferDataChange, "OnBufferDataChange"},
    {44, E::OnItemMergeTwoDelete, "OnItemMergeTwoDelete"},
    {45, E::OnSaveCellData, "OnSaveCellData"},
    {46, E::OnGuideData, "OnGuideData"},
    {47, E::OnStageLevelChange, "OnStageLevelChange"},
    {48, E::OnEvolutionDataChange, "OnEvolutionDataChange"},
    {49, E::OnDragMoveCell, "OnDragMoveCell"},
};

TEST(EventNameList, EveryEventHasItsValueAndName) {
  for (const Entry& e : kCatalogue) {
    // Names the row in a failure message, since the same assertions run for each row.
    SCOPED_TRACE(e.text);
    EXPECT_EQ(static_cast<int>(e.name), e.value);
    EXPECT_EQ(ToString(e.name), e.text);
    EXPECT_EQ(EventNameListFromName(e.text), e.name);
    EXPECT_EQ(EventNameListFromNumber(e.value), e.name);
  }
}

TEST(EventNameList, UnassignedNumbersNameNothing) {
  // 31 and 32 are the gap in the table, 50 lies just past the last entry, 49, and -1 lies below
  // the first.
  for (int n : {31, 32, 50, -1}) {
    SCOPED_TRACE(n);
    EXPECT_EQ(EventNameListFromNumber(n), std::nullopt);
    // A number without a name falls back to its decimal text, so 31 gives "31" and -1 gives "-1".
    EXPECT_EQ(ToString(static_cast<E>(n)), std::to_string(n));
  }
  // The lookup is case-sensitive: OnGoldChange is in the table, but its lower-case spelling finds
  // nothing.
  EXPECT_EQ(EventNameListFromName("ongoldchange"), std::nullopt);
}

}  // namespace
}  // namespace mergefort
