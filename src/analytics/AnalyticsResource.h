// What a resource (currency) event is about: the currency, the kind of thing that moved it and
// whether it came by video. Their names are the texts a resource event carries.
#pragma once

#include <string_view>

namespace mergefort {

enum class AnalyticsResourceCurrency {
  diamond,
  earnfourhour,
  earnfivetimes,
  fourcars,
  speedsecs,
  earnsoneday,
  life,
  video,
  coin,
};

enum class AnalyticsResourceItemType {
  sign_in,
  spin,
  stage,
  unlock_car,
  revive,
  level_up,
  offline,
  speed_up,
  buy_gun,
  airdrop,
};

enum class AnalyticsResourceItemId {
  common,
  video,
};

[[nodiscard]] std::string_view AnalyticsResourceName(AnalyticsResourceCurrency currency);
[[nodiscard]] std::string_view AnalyticsResourceName(AnalyticsResourceItemType itemType);
[[nodiscard]] std::string_view AnalyticsResourceName(AnalyticsResourceItemId itemId);

}  // namespace mergefort
