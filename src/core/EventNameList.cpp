/*
 * Converts event values to and from text and numbers through one constant table of value and name
 * pairs. Its lookups are linear scans of that table, so a value counts as an event exactly when it
 * has a row here. A value added to the enum without a row prints as its number and is refused by
 * both reverse lookups.
 */
#include "core/EventNameList.h"

#include <algorithm>
#include <array>
#include <utility>

namespace mergefort {

namespace {

using E = EventNameList;

// The size is written out and must match the rows: numbers 0 to 49 without 31 and 32 make 48. Too
// many rows fail to compile, but missing ones would be filled silently with value 0 and an empty
// name.
constexpr std::array<std::pair<E, std::string_view>, 48> kNames{{
    {E::eEventNone, "eEventNone"},
    {E::CreateMergeItem, "CreateMergeItem"},
    {E::OnDragItemStart, "OnDragItemStart"},
    {E::OnDragItemMove, "OnDragItemMove"},
    {E::OnDragItemEnd, "OnDragItemEnd"},
    {E::OnItemMerge, "OnItemMerge"},
    {E::OnMergeLevelUp, "OnMergeLevelUp"},
    {E::OnGoldChange, "OnGoldChange"},
    {E::OnExpChange, "OnExpChange"},
    {E::OnDiamondsChange, "OnDiamondsChange"},
    {E::OnCrystalsChange, "OnCrystalsChange"},
    {E::OnRunwayAddItem, "OnRunwayAddItem"},
    {E::OnRunwayAddGoldPrompt, "OnRunwayAddGoldPrompt"},
    {E::e_PausePlayer, "e_PausePlayer"},
    {E::OnPlayerLevelUp, "OnPlayerLevelUp"},
    {E::OnCellCountChange, "OnCellCountChange"},
    {E::OnRunwayCountChange, "OnRunwayCountChange"},
    {E::OnShopItemPriceChange, "OnShopItemPriceChange"},
    {E::OnShopTechPriceChange, "OnShopTechPriceChange"},
    {E::OnBuyShopTechItem, "OnBuyShopTechItem"},
    {E::OnApplicationPause, "OnApplicationPause"},
    {E::OnApplicationQuit, "OnApplicationQuit"},
    {E::OnUnLockItemMaxLevelChange, "OnUnLockItemMaxLevelChange"},
    {E::GameTimer, "GameTimer"},
    {E::DeleteMergeItem, "DeleteMergeItem"},
    {E::OnViewVideo, "OnViewVideo"},
    {E::OnViewInterstitial, "OnViewInterstitial"},
    {E::StartDoubleSpeed, "StartDoubleSpeed"},
    {E::RefreshShopItem, "RefreshShopItem"},
    {E::NoTouchEvent, "NoTouchEvent"},
    {E::OnGoldTweenPlay, "OnGoldTweenPlay"},
    {E::OnBuyBoostsResult, "OnBuyBoostsResult"},
    {E::OnFunctionUnLock, "OnFunctionUnLock"},
    {E::OnReceiveQuestsReward, "OnReceiveQuestsReward"},
    {E::OnRefreshQuestsList, "OnRefreshQuestsList"},
    {E::OnShowQuestsNewIcon, "OnShowQuestsNewIcon"},
    {E::OnShowSignInNewIcon, "OnShowSignInNewIcon"},
    {E::OnShowSpinNewIcon, "OnShowSpinNewIcon"},
    {E::OnScendGoldChange, "OnScendGoldChange"},
    {E::OnTotalEarningsChange, "OnTotalEarningsChange"},
    {E::OnQuestsDataChange, "OnQuestsDataChange"},
    {E::OnBufferDataChange, "OnBufferDataChange"},
    {E::OnItemMergeTwoDelete, "OnItemMergeTwoDelete"},
    {E::OnSaveCellData, "OnSaveCellData"},
    {E::OnGuideData, "OnGuideData"},
    {E::OnStageLevelChange, "OnStageLevelChange"},
    {E::OnEvolutionDataChange, "OnEvolutionDataChange"},
    {E::OnDragMoveCell, "OnDragMoveCell"},
}};

// The catalogue entry of a value, or none.
const std::pair<E, std::string_view>* Find(E name) {
  auto it = std::find_if(kNames.begin(), kNames.end(),
                         [name](const auto& entry) { return entry.first == name; });
  // The pointer leads into the constant table, so it stays valid for the whole run.
  return it != kNames.end() ? &*it : nullptr;
}

}  // namespace

std::string ToString(EventNameList name) {
  const auto* entry = Find(name);
  // OnGoldChange gives "OnGoldChange", while a value of 31 has no row and gives "31".
  return entry != nullptr ? std::string(entry->second) : std::to_string(static_cast<int>(name));
}

// The match is exact and case-sensitive. Digits are not understood here, so the "31" that ToString
// gives for a nameless value does not convert back.
std::optional<EventNameList> EventNameListFromName(std::string_view text) {
  auto it = std::find_if(kNames.begin(), kNames.end(),
                         [text](const auto& entry) { return entry.second == text; });
  return it != kNames.end() ? std::optional(it->first) : std::nullopt;
}

std::optional<EventNameList> EventNameListFromNumber(int number) {
  // The enum's underlying type is int, so casting an arbitrary int is well defined and the check
  // can follow it. 7 gives OnGoldChange, 31 gives none, and 0 gives eEventNone, which is not the
  // same as none.
  const auto name = static_cast<EventNameList>(number);
  return Find(name) != nullptr ? std::optional(name) : std::nullopt;
}

}  // namespace mergefort
