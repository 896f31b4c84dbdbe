/*
 * Turns the resource enumerators into the texts their events carry, by using the enumerator's
 * number as an index into a table of names. The three public overloads differ only in the table
 * they pass to the shared lookup.
 */
#include "analytics/AnalyticsResource.h"

#include <array>

namespace mergefort {

namespace {

// In the order of the enumerators.
constexpr std::array<std::string_view, 9> kCurrencyNames{
    "diamond",     "earnfourhour", "earnfivetimes", "fourcars", "speedsecs",
    "earnsoneday", "life",         "video",         "coin",
};
// A new enumerator needs its name at the same position here; one inserted midway would otherwise
// shift the later names.
constexpr std::array<std::string_view, 10> kItemTypeNames{
    "sign_in",  "spin",    "stage",    "unlock_car", "revive",
    "level_up", "offline", "speed_up", "buy_gun",    "airdrop",
};
constexpr std::array<std::string_view, 2> kItemIdNames{"common", "video"};

template <class Enum, size_t N>
std::string_view NameIn(const std::array<std::string_view, N>& names, Enum value) {
  // A negative value becomes a huge index, so this one upper bound covers both ends.
  const auto index = static_cast<size_t>(value);
  return index < names.size() ? names[index] : std::string_view("unknown");
}

}  // namespace

std::string_view AnalyticsResourceName(AnalyticsResourceCurrency currency) {
  return NameIn(kCurrencyNames, currency);
}

std::string_view AnalyticsResourceName(AnalyticsResourceItemType itemType) {
  return NameIn(kItemTypeNames, itemType);
}

std::string_view AnalyticsResourceName(AnalyticsResourceItemId itemId) {
  return NameIn(kItemIdNames, itemId);
}

}  // namespace mergefort
