/*
 * Converts run records to JSON and back. Writing takes the record as it is; reading checks the
 * kind of each value before using it, and reports the first mismatch as a failure instead of
 * letting the JSON library throw. The two directions share kMetrics and kMilestoneNames, so a
 * change to either table changes what is written and what is accepted alike.
 */
#include "app/sim/study/RunRecord.h"

#include <cmath>
#include <string>

namespace mergefort::sim {

namespace {

nlohmann::json TimeJson(const std::optional<double>& t) {
  return t ? nlohmann::json(*t) : nlohmann::json(nullptr);
}

// Whole metrics are written as integers, so a level reads 7, not 7.0.
nlohmann::json MinuteJson(const MetricValues& values) {
  nlohmann::json row = nlohmann::json::array();
  for (size_t i = 0; i < kMetricCount; ++i) {
    if (kMetrics[i].whole)
      row.push_back(std::llround(values[i]));
    else
      row.push_back(values[i]);
  }
  return row;
}

Status ReadMinutes(const nlohmann::json& json, RunRecord& record) {
  const auto minutes = json.find("minutes");
  if (minutes == json.end() || !minutes->is_array())
    return Failure{"\"minutes\" is not a list"};
  for (const nlohmann::json& row : *minutes) {
    // Values carry no names within a row, only positions, so a row of another length cannot be
    // matched to the metrics and is refused.
    if (!row.is_array() || row.size() != kMetricCount)
      return Failure{"a minute is not a list of " + std::to_string(kMetricCount) + " numbers"};
    MetricValues values{};
    for (size_t i = 0; i < kMetricCount; ++i) {
      if (!row[i].is_number())
        return Failure{"a minute's " + std::string(kMetrics[i].key) + " is not a number"};
      // Metrics written as integers and those written as fractions both come back as doubles here.
      values[i] = row[i].get<double>();
    }
    record.minutes.push_back(values);
  }
  return Done{};
}

Status ReadMilestones(const nlohmann::json& json, RunRecord& record) {
  const auto milestones = json.find("milestones");
  if (milestones == json.end() || !milestones->is_object())
    return Failure{"\"milestones\" is not an object"};
  for (size_t i = 0; i < kMilestoneCount; ++i) {
    const auto t = milestones->find(kMilestoneNames[i]);
    // A milestone the run never reached must be present as null; a missing key is a failure, so an
    // incomplete record is not mistaken for an unreached milestone.
    if (t == milestones->end() || !(t->is_number() || t->is_null()))
      return Failure{"milestone \"" + std::string(kMilestoneNames[i]) +
                     "\" is neither a time nor null"};
    // Null needs no action: the time in a new record is already empty.
    if (t->is_number())
      record.milestones[i] = t->get<double>();
  }
  return Done{};
}

Status ReadWallAndSkipped(const nlohmann::json& json, RunRecord& record) {
  const auto wall = json.find("wall");
  // The object test must come first, because value() throws on any other kind. For a missing key
  // it returns the null default, which then fails the number test.
  if (wall == json.end() || !wall->is_object() ||
      !wall->value("start", nlohmann::json()).is_number() ||
      !wall->value("length", nlohmann::json()).is_number())
    return Failure{"\"wall\" is not an object with a start and a length"};
  // The checks above guarantee both keys, which operator[] on a constant object requires.
  record.wall = {(*wall)["start"].get<double>(), (*wall)["length"].get<double>()};
  const auto skipped = json.find("skipped");
  if (skipped == json.end() || !skipped->is_array())
    return Failure{"\"skipped\" is not a list"};
  for (const nlohmann::json& s : *skipped) {
    if (!s.is_object() || !s.value("behaviour", nlohmann::json()).is_string() ||
        !s.value("view", nlohmann::json()).is_string())
      return Failure{"a skipped behaviour lacks its name or its view"};
    record.skipped.push_back({s["behaviour"].get<std::string>(), s["view"].get<std::string>()});
  }
  return Done{};
}

}  // namespace

double TenthOfSecond(double seconds) {
  // 12.34 becomes 123.4, rounds to 123 and gives 12.3.
  return std::round(seconds * 10) / 10;
}

nlohmann::json SkippedJson(const std::vector<SkippedBehaviour>& skipped) {
  // Starting from an array makes an empty list come out as [], where a default JSON value would be
  // null and be refused on reading.
  nlohmann::json list = nlohmann::json::array();
  for (const SkippedBehaviour& s : skipped)
    list.push_back({{"behaviour", s.behaviour}, {"view", s.view}});
  return list;
}

nlohmann::json RecordJson(const RunRecord& record) {
  nlohmann::json minutes = nlohmann::json::array();
  for (const MetricValues& values : record.minutes)
    minutes.push_back(MinuteJson(values));
  nlohmann::json milestones = nlohmann::json::object();
  for (size_t i = 0; i < kMilestoneCount; ++i)
    milestones[std::string(kMilestoneNames[i])] = TimeJson(record.milestones[i]);
  return {{"seed", record.seed},
          {"minutes", std::move(minutes)},
          {"milestones", std::move(milestones)},
          {"wall", {{"start", record.wall.start}, {"length", record.wall.length}}},
          {"skipped", SkippedJson(record.skipped)}};
}

Result<RunRecord> RecordFromJson(const nlohmann::json& json) {
  // An unsigned number is required, so a negative, fractional or quoted seed fails. JSON that did
  // not parse is no object and ends here as well.
  if (!json.is_object() || !json.value("seed", nlohmann::json()).is_number_unsigned())
    return Failure{"a run has no seed"};
  RunRecord record;
  record.seed = json["seed"].get<uint64_t>();
  // The seed is already set, so each failure can name its run. The first failing reader ends the
  // loop and the partly filled record is dropped.
  for (auto read : {ReadMinutes, ReadMilestones, ReadWallAndSkipped}) {
    if (Status s = read(json, record); !s.ok())
      return Failure{"run of seed " + std::to_string(record.seed) + ": " + s.error()};
  }
  return record;
}

}  // namespace mergefort::sim
