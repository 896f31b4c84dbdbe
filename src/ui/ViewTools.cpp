/*
 * Small helpers for views: they turn amounts, durations and hex strings into display values, draw
 * random indices, work out merge results and announce whether notice icons should show. Malformed
 * formats, colors and draw counts are logged and replaced by a usable fallback, so a caller gets a
 * result either way. The icon checks return nothing; they pass their answer on through the event
 * dispatcher or leave the work to the quests module.
 */
#include "ui/ViewTools.h"

#include <array>
#include <charconv>
#include <cmath>
#include <map>

#include "core/EventDispatcher.h"
#include "core/Singleton.h"
#include "engine/NumberText.h"
#include "modules/QuestsModule.h"
#include "player/PlayerInfo.h"
#include "player/ProfileHooks.h"
#include "ui/FixedFormat.h"

namespace mergefort {

namespace {

struct AmountUnit {
  double threshold;
  const char* suffix;
};

// Largest first: an amount takes the first unit it reaches. Above 1e18 the number part grows.
constexpr std::array<AmountUnit, 6> kAmountUnits{{
    {1e18, "E"},
    {1e15, "Q"},
    {1e12, "T"},
    {1e9, "B"},
    {1e6, "M"},
    {1e3, "K"},
}};

constexpr int kDefaultDecimals = 1;      // the format of most labels
constexpr int kUnsetFormatDecimals = 2;  // "F" without a count, as number formats usually read it
constexpr double kMsPerDay = 86'400'000;

// TryGet lets the helpers that report errors run without an engine; the message is then dropped.
void ReportError(const std::string& message) {
  if (engine::Engine* engine = engine::Engine::TryGet())
    engine->log().Error(message);
}

// "F" or "f" followed by up to two digits of decimals.
int DecimalsOfFormat(std::string_view format) {
  // The length limit allows at most two characters after the letter, so 99 decimals at most. A
  // negative count falls through to the error.
  if (!format.empty() && (format.front() == 'F' || format.front() == 'f') && format.size() <= 3) {
    const std::string_view count = format.substr(1);
    if (count.empty())
      return kUnsetFormatDecimals;
    if (const auto decimals = engine::ParseNumber<int>(count); decimals && *decimals >= 0)
      return *decimals;
  }
  ReportError("GoldToString: format \"" + std::string(format) +
              "\" is not F followed by a number of decimals; using F1");
  return kDefaultDecimals;
}

// Looks at the first decimal alone: "2.0" and "2.05" count as hidden, "2.50" does not.
bool HidesDecimals(const std::string& text) {
  const size_t point = text.find('.');
  return point == std::string::npos || point + 1 >= text.size() || text[point + 1] == '0';
}

// Holds for 0 to 99 only; a larger value would give a first character that is not a digit.
std::string TwoDigits(int64_t value) {
  return {static_cast<char>('0' + value / 10), static_cast<char>('0' + value % 10)};
}

int HexDigit(char c) {
  if (c >= '0' && c <= '9')
    return c - '0';
  if (c >= 'a' && c <= 'f')
    return c - 'a' + 10;
  if (c >= 'A' && c <= 'F')
    return c - 'A' + 10;
  return -1;
}

}  // namespace

std::string ViewTools::GoldToString(double amount, std::string_view format) {
  if (!std::isfinite(amount))
    return FormatFixed(amount, 0);  // no unit: "InfinityE" would read as a number
  double divisor = 1;
  const char* suffix = "";
  // 1500 reaches 1e3 and becomes 1.5 with "K". Negative amounts reach no threshold, so they are
  // written in full without a unit.
  for (const AmountUnit& unit : kAmountUnits) {
    if (amount >= unit.threshold) {
      divisor = unit.threshold;
      suffix = unit.suffix;
      break;
    }
  }
  const double value = amount / divisor;
  const int decimals = DecimalsOfFormat(format);
  std::string text = FormatFixed(value, decimals);
  // Amounts up to 1000 show no decimals, so 1000 reads "1K". Above that, with F1, 1500 reads
  // "1.5K" while 2000000 gives "2.0" and is formatted again as "2M".
  if (decimals > 0 && (amount <= 1000 || HidesDecimals(text)))
    text = FormatFixed(value, 0);
  return text + suffix;
}

std::string ViewTools::ConvertSecondsToHours(float seconds) {
  // Written as a negated comparison so that NaN also ends here, along with zero and negative
  // times.
  if (!(seconds > 0) || !std::isfinite(seconds))
    return "00:00:00";
  // Rounded to the nearest millisecond first, so 59.9996 s reads a whole minute; the remainder of
  // a day is exact in a double however many days there are.
  const double ms = std::trunc(static_cast<double>(seconds) * 1000 + 0.5);
  const auto msOfDay = static_cast<int64_t>(std::fmod(ms, kMsPerDay));
  // 3661.5 s is 3661500 ms: 1 hour, 61 % 60 = 1 minute and 3661 % 60 = 1 second, so "01:01:01".
  // Whole days are dropped, so 25 hours read "01:00:00".
  return TwoDigits(msOfDay / 3'600'000) + ":" + TwoDigits(msOfDay / 60'000 % 60) + ":" +
         TwoDigits(msOfDay / 1000 % 60);
}

int64_t ViewTools::GetTimeStamp() {
  return engine::Engine::Get().clock().NowSeconds();
}

std::vector<int> ViewTools::GetRandomSequence(int total, int n) {
  if (total < 0 || n < 0 || n > total) {
    ReportError("GetRandomSequence: cannot draw " + std::to_string(n) + " distinct values out of " +
                std::to_string(total));
    // total is raised to 0 first because std::clamp needs its lower bound not to exceed the upper
    // one. Asking for 5 out of 3 then yields all 3 values.
    total = std::max(total, 0);
    n = std::clamp(n, 0, total);
  }
  std::vector<int> work(static_cast<size_t>(total));
  for (int i = 0; i < total; ++i)
    work[static_cast<size_t>(i)] = i;
  std::vector<int> drawn;
  drawn.reserve(static_cast<size_t>(n));
  // Each drawn slot is refilled with the last value still in play, and the range shrinks by one,
  // so no value repeats. With total 5, drawing slot 1 moves 4 into it, and the next draw picks
  // among 0, 4, 2, 3.
  for (int i = 0; i < n; ++i) {
    const auto r = static_cast<size_t>(RandomIndex(total - i));
    drawn.push_back(work[r]);
    work[r] = work[static_cast<size_t>(total - i - 1)];
  }
  return drawn;
}

int ViewTools::MaxLevelAfterMerging(const std::vector<int>& levels,
                                    const std::vector<int>& pieceLevels) {
  // Only listed levels get a counter; pieces of other levels are ignored.
  std::map<int, int> counts;
  for (int level : levels)
    counts[level] = 0;
  for (int level : pieceLevels) {
    if (auto it = counts.find(level); it != counts.end())
      ++it->second;
  }
  const int lastLevel = static_cast<int>(levels.size()) + 1;
  // Going upward lets merged pieces merge again. With levels 1, 2, 3 and pieces 1, 1, 2, the two
  // 1s make a second 2, and the two 2s make a 3, so the result is 3. The bound comes from the
  // list's length, so it suits levels that run from 1 without gaps.
  for (int level = 2; level <= lastLevel; ++level) {
    auto it = counts.find(level);
    auto below = counts.find(level - 1);
    if (it == counts.end() || below == counts.end())
      continue;
    it->second += below->second / 2;
    below->second %= 2;
  }
  int highest = 0;
  // The last listed level with a piece left wins, which is the highest when the list ascends. With
  // no pieces left the result is 0.
  for (int level : levels) {
    if (counts.at(level) > 0)
      highest = level;
  }
  return highest;
}

engine::Color ViewTools::HexToColor(std::string_view hex) {
  std::array<float, 4> channels{};
  // The length is checked before any indexing, and the loop stops at the first bad pair. A pair
  // "80" gives 8 * 16 + 0 = 128, or about 0.502.
  bool valid = hex.size() == 8;
  for (size_t i = 0; valid && i < channels.size(); ++i) {
    const int high = HexDigit(hex[2 * i]);
    const int low = HexDigit(hex[2 * i + 1]);
    valid = high >= 0 && low >= 0;
    channels[i] = static_cast<float>(high * 16 + low) / 255.0f;
  }
  if (!valid) {
    ReportError("HexToColor: \"" + std::string(hex) +
                "\" is not eight hexadecimal digits RRGGBBAA; using white");
    return engine::Color{};
  }
  return {channels[0], channels[1], channels[2], channels[3]};
}

void ViewTools::CheckQuestsIsComplete() {
  QuestsModule::CheckQuestsIsComplete();
}

void ViewTools::CheckSignInIsComplete() {
  EventDispatcher::Instance().InvokeTrigger(EventNameList::OnShowSignInNewIcon,
                                            !Singleton<PlayerInfo>::GetSingleton().IsSignIn);
}

void ViewTools::CheckSpinIsComplete() {
  const ProfileHooks::FunctionsTable* functions = ProfileHooks::Functions();
  // A missing functions table counts as locked, so the icon is switched off rather than left as it
  // was.
  const bool unlocked = functions != nullptr && functions->IsUnLock(Function::Spin);
  EventDispatcher::Instance().InvokeTrigger(
      EventNameList::OnShowSpinNewIcon,
      unlocked && Singleton<PlayerInfo>::GetSingleton().TurntableCount() > 0);
}

}  // namespace mergefort
