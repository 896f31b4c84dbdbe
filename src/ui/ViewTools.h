// Helpers shared by the views: the game's text for large amounts, the countdown text, the Unix
// time stamp, random selection that follows the engine's seed, colour parsing and the checks
// behind the main screen's "new" badges. Stateless.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/Engine.h"
#include "engine/Math.h"

namespace mergefort {

class ViewTools {
 public:
  // An amount with a unit suffix ("1.5K", "2.4M", "1000E"); `format` is "F<decimals>" ("F1" at
  // most call sites). One decimal is shown only above 1000 and when it is not 0.
  [[nodiscard]] static std::string GoldToString(double amount, std::string_view format);
  // The hours of the day, minutes and seconds of a duration as "HH:MM:SS"; whole days are not
  // shown. Negative and non-finite durations read "00:00:00".
  [[nodiscard]] static std::string ConvertSecondsToHours(float seconds);
  // The engine clock's UTC time in whole seconds since 1970-01-01 00:00:00 UTC.
  [[nodiscard]] static int64_t GetTimeStamp();

  // The elements of `list` in a random order: each pick is a uniform index among the elements not
  // yet picked. Callers hand over a list they no longer need.
  template <class T>
  [[nodiscard]] static std::vector<T> RandomList(std::vector<T> list);
  // `n` distinct values out of 0 ... total-1, in the order drawn. An `n` outside 0 ... total is
  // reported and clamped into it.
  [[nodiscard]] static std::vector<int> GetRandomSequence(int total, int n);

  // The highest level that merging every piece could reach: `levels` are the cannon levels in
  // ascending order, `pieceLevels` the level of each piece on the board (levels not in `levels`
  // are left out). 0 when there is no piece.
  [[nodiscard]] static int MaxLevelAfterMerging(const std::vector<int>& levels,
                                                const std::vector<int>& pieceLevels);

  // Eight hexadecimal digits RRGGBBAA, each byte divided by 255. Any other text is reported and
  // gives opaque white.
  [[nodiscard]] static engine::Color HexToColor(std::string_view hex);

  // The badge checks; each posts its badge event with whether the badge shows.
  static void CheckQuestsIsComplete();  // OnShowQuestsNewIcon: a complete quest is not collected
  static void CheckSignInIsComplete();  // OnShowSignInNewIcon: today's sign-in is still open
  // OnShowSpinNewIcon: the wheel is unlocked (the function table) and free spins are left today.
  static void CheckSpinIsComplete();

 private:
  static int RandomIndex(int count) { return engine::Engine::Get().random().Range(0, count); }
};

template <class T>
std::vector<T> ViewTools::RandomList(std::vector<T> list) {
  std::vector<T> result;
  result.reserve(list.size());
  while (!list.empty()) {
    // Erasing keeps the remaining order, which the next draw's index refers to.
    const auto picked = list.begin() + RandomIndex(static_cast<int>(list.size()));
    result.push_back(std::move(*picked));
    list.erase(picked);
  }
  return result;
}

}  // namespace mergefort
