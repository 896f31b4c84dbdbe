/*
 * Passes typed reads and writes to the engine's preferences store, fetched afresh on each access,
 * and converts between values and text without touching that store. Callers turn large amounts
 * into text with DoubleToText, save the string, and later read it back through TextToDouble or
 * TextToInt64. Day stamps travel the same way: DayStamp writes one, and IsLaterDay parses two of
 * them to decide whether the day has moved on.
 */
#include "player/PlayerPrefsTool.h"

#include <array>
#include <charconv>
#include <cmath>

#include "engine/CharConv.h"
#include "engine/Clock.h"
#include "engine/Engine.h"
#include "engine/NumberText.h"
#include "engine/Prefs.h"

namespace mergefort {

namespace {

engine::Prefs& Store() {
  return engine::Engine::Get().prefs();
}

// The year, month and day of a day stamp, or none when the text is not one.
std::optional<std::array<int64_t, 3>> DayOf(std::string_view stamp) {
  // Each pass strips one tag and the number after it, so "y:2024_m:3_d:2" becomes {2024, 3, 2}.
  // Text left over at the end makes the whole stamp invalid.
  std::array<int64_t, 3> day{};
  constexpr std::array<std::string_view, 3> kTags = {"y:", "_m:", "_d:"};
  for (size_t i = 0; i < kTags.size(); ++i) {
    if (!stamp.starts_with(kTags[i]))
      return std::nullopt;
    stamp.remove_prefix(kTags[i].size());
    const auto [end, ec] = std::from_chars(stamp.data(), stamp.data() + stamp.size(), day[i]);
    if (ec != std::errc{} || end == stamp.data())
      return std::nullopt;
    stamp.remove_prefix(static_cast<size_t>(end - stamp.data()));
  }
  if (!stamp.empty())
    return std::nullopt;
  return day;
}

}  // namespace

void PlayerPrefsTool::SaveData(std::string_view key, std::string_view value) {
  Store().SetString(key, value);
}

void PlayerPrefsTool::SaveData(std::string_view key, int value) {
  Store().SetInt(key, value);
}

void PlayerPrefsTool::SaveData(std::string_view key, float value) {
  Store().SetFloat(key, value);
}

void PlayerPrefsTool::SaveData(std::string_view key, bool value) {
  Store().SetInt(key, value ? 1 : 0);
}

void PlayerPrefsTool::SaveData(std::string_view key, double value) {
  // A float holds about seven significant digits: 16777217.0 is stored as 16777216.
  Store().SetFloat(key, static_cast<float>(value));
}

std::string PlayerPrefsTool::GetDataForString(std::string_view key, std::string_view defaultValue) {
  return Store().GetString(key, defaultValue);
}

int PlayerPrefsTool::GetDataForInt(std::string_view key) {
  return Store().GetInt(key, 0);
}

float PlayerPrefsTool::GetDataForFloat(std::string_view key) {
  return Store().GetFloat(key, 0);
}

std::string PlayerPrefsTool::UserGuideKey(int id) {
  return std::string(UserGuide_ID_) + std::to_string(id);
}

bool PlayerPrefsTool::IsGuidePlayed(int id) {
  return GetDataForBool(UserGuideKey(id), false);
}

bool PlayerPrefsTool::GetDataForBool(std::string_view key, bool defultValue) {
  // The key is tested first because GetInt's fallback of 0 would otherwise turn a missing entry
  // into false, even when the caller's default is true.
  if (!Store().HasKey(key))
    return defultValue;
  return Store().GetInt(key, 0) == 1;
}

double PlayerPrefsTool::GetDataForDouble(std::string_view key) {
  return static_cast<double>(Store().GetFloat(key, 0));
}

bool PlayerPrefsTool::HasKey(std::string_view key) {
  return Store().HasKey(key);
}

void PlayerPrefsTool::DeleteKey(std::string_view key) {
  Store().DeleteKey(key);
}

std::string PlayerPrefsTool::DoubleToText(double value) {
  char text[40];
  // Fifteen digits hide binary rounding noise, so 0.1 + 0.2 gives "0.3", but the last bits of a
  // double may not survive a round trip.
  const auto [end, ec] =
      engine::FloatToChars(text, text + sizeof text, value, std::chars_format::general, 15);
  if (ec != std::errc{})
    return "0";
  std::string out(text, end);
  for (char& c : out) {
    if (c == 'e')
      c = 'E';
  }
  return out;
}

std::optional<double> PlayerPrefsTool::TextToDouble(std::string_view text) {
  return engine::ParseNumber<double>(text);
}

std::optional<int64_t> PlayerPrefsTool::TextToInt64(std::string_view text) {
  return engine::ParseNumber<int64_t>(text);
}

std::string PlayerPrefsTool::DayStamp(int64_t unixSeconds) {
  const engine::UtcDate date = engine::UtcDateOf(unixSeconds);
  return "y:" + std::to_string(date.year) + "_m:" + std::to_string(date.month) +
         "_d:" + std::to_string(date.day);
}

bool PlayerPrefsTool::IsLaterDay(std::string_view today, std::string_view stamp) {
  const auto now = DayOf(today);
  const auto then = DayOf(stamp);
  // Arrays compare year first, then month, then day, as numbers: October 1 follows September 30,
  // although "10" sorts before "9" as text. An unreadable stamp counts as earlier whatever today
  // holds; an unreadable today is not later than a valid stamp.
  return !then || (now && *now > *then);
}

}  // namespace mergefort
