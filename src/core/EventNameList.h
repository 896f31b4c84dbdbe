// The names of the events on the event bus. The numbers are fixed: 31 and 32 name no event.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace mergefort {

enum class EventNameList : int {
  eEventNone = 0,
  CreateMergeItem = 1,
  OnDragItemStart = 2,
  OnDragItemMove = 3,
  OnDragItemEnd = 4,
  OnItemMerge = 5,
  OnMergeLevelUp = 6,
  OnGoldChange = 7,
  OnExpChange = 8,
  OnDiamondsChange = 9,
  OnCrystalsChange = 10,
  OnRunwayAddItem = 11,
  OnRunwayAddGoldPrompt = 12,
  e_PausePlayer = 13,
  OnPlayerLevelUp = 14,
  OnCellCountChange = 15,
  OnRunwayCountChange = 16,
  OnShopItemPriceChange = 17,
  OnShopTechPriceChange = 18,
  OnBuyShopTechItem = 19,
  OnApplicationPause = 20,
  OnApplicationQuit = 21,
  OnUnLockItemMaxLevelChange = 22,
  GameTimer = 23,
  DeleteMergeItem = 24,
  OnViewVideo = 25,
  OnViewInterstitial = 26,
  StartDoubleSpeed = 27,
  RefreshShopItem = 28,
  NoTouchEvent = 29,
  OnGoldTweenPlay = 30,
  OnBuyBoostsResult = 33,
  OnFunctionUnLock = 34,
  OnReceiveQuestsReward = 35,
  OnRefreshQuestsList = 36,
  OnShowQuestsNewIcon = 37,
  OnShowSignInNewIcon = 38,
  OnShowSpinNewIcon = 39,
  OnScendGoldChange = 40,
  OnTotalEarningsChange = 41,
  OnQuestsDataChange = 42,
  OnBufferDataChange = 43,
  OnItemMergeTwoDelete = 44,
  OnSaveCellData = 45,
  OnGuideData = 46,
  OnStageLevelChange = 47,
  OnEvolutionDataChange = 48,
  OnDragMoveCell = 49,
};

// The member's name ("OnGoldChange"); the decimal number for a value that names no event.
std::string ToString(EventNameList name);
// The event of that member name, or none.
std::optional<EventNameList> EventNameListFromName(std::string_view text);
// The event of that number, or none for a number that names no event.
std::optional<EventNameList> EventNameListFromNumber(int number);

}  // namespace mergefort
