/*
 * Condenses the records of a study's runs into one JSON report and renders that report's tables as
 * CSV. Each section is computed from the records by its own helper, and StudyReportJson joins them
 * to the identity. The CSV functions read only the finished report, so their figures come straight
 * from it. StudyIdentityJson and StudyIdentityFromJson are a matching pair: a key or type changed
 * in one must change in the other.
 */
#include "app/sim/study/StudyReport.h"

#include <algorithm>

#include "app/sim/study/Percentiles.h"
#include "engine/Clock.h"
#include "engine/NumberText.h"

namespace mergefort::sim {

namespace {

// The longest run sets the number of rows, and each row draws on just the runs that lasted that
// long, so late percentiles may rest on fewer runs. With no records the array is empty.
nlohmann::json MinutesJson(const std::vector<RunRecord>& records) {
  size_t longest = 0;
  for (const RunRecord& r : records)
    longest = std::max(longest, r.minutes.size());
  nlohmann::json minutes = nlohmann::json::array();
  for (size_t m = 0; m < longest; ++m) {
    nlohmann::json row = {{"minute", m + 1}};
    size_t runs = 0;
    for (size_t i = 0; i < kMetricCount; ++i) {
      std::vector<double> values;
      for (const RunRecord& r : records)
        if (m < r.minutes.size())
          values.push_back(r.minutes[m][i]);
      runs = values.size();
      row[std::string(kMetrics[i].key)] = PercentilesJson(std::move(values), kMetrics[i].whole);
    }
    if (runs < records.size())  // some runs ended early: their game quit itself
      row["runs"] = runs;
    minutes.push_back(std::move(row));
  }
  return minutes;
}

// A run without a time for a milestone still adds its empty entry, so each list has one entry per
// run.
nlohmann::json MilestonesJson(const std::vector<RunRecord>& records) {
  nlohmann::json milestones = nlohmann::json::object();
  for (size_t i = 0; i < kMilestoneCount; ++i) {
    std::vector<std::optional<double>> times;
    for (const RunRecord& r : records)
      times.push_back(r.milestones[i]);
    milestones[std::string(kMilestoneNames[i])] = ReachedPercentilesJson(times);
  }
  return milestones;
}

// Lengths and starts are ranked separately, so the p50 start need not belong to the run with the
// p50 length.
nlohmann::json WallsJson(const std::vector<RunRecord>& records) {
  std::vector<double> lengths, starts;
  for (const RunRecord& r : records) {
    lengths.push_back(r.wall.length);
    starts.push_back(r.wall.start);
  }
  return {{"longest", PercentilesJson(lengths)}, {"start", PercentilesJson(starts)}};
}

nlohmann::json RunsJson(const std::vector<RunRecord>& records) {
  nlohmann::json runs = nlohmann::json::array();
  for (const RunRecord& r : records) {
    // Taken from RecordJson so that both parts keep the form they have in a full record.
    nlohmann::json full = RecordJson(r);
    runs.push_back({{"seed", r.seed}, {"milestones", full["milestones"]}, {"wall", full["wall"]}});
  }
  return runs;
}

// Every behaviour some run skipped, in the order the first runs met them.
nlohmann::json SkippedOf(const std::vector<RunRecord>& records) {
  std::vector<SkippedBehaviour> all;
  for (const RunRecord& r : records)
    for (const SkippedBehaviour& s : r.skipped)
      if (std::find(all.begin(), all.end(), s) == all.end())
        all.push_back(s);
  return SkippedJson(all);
}

// The clock as reports write it, with its milliseconds: "2026-03-07T12:00:00.000Z".
std::optional<int64_t> ClockOfReport(const std::string& text) {
  // In "2026-03-07T12:00:00.250Z" the dot is at index 19 of 24 characters, so the three characters
  // from 20 give 250, added to the time parsed without them. Text lacking the dot or the Z goes to
  // the parser whole.
  const size_t dot = text.rfind('.');
  if (dot == std::string::npos || !text.ends_with('Z'))
    return engine::ParseUtcToMs(text);
  const std::optional<int64_t> seconds = engine::ParseUtcToMs(text.substr(0, dot) + "Z");
  const std::optional<int> ms =
      engine::ParseNumber<int>(std::string_view(text).substr(dot + 1, text.size() - dot - 2));
  if (!seconds || !ms || *ms < 0 || *ms > 999)
    return std::nullopt;
  return *seconds + *ms;
}

// A null becomes an empty cell.
std::string CsvNumber(const nlohmann::json& value) {
  return value.is_null() ? "" : value.dump();
}

}  // namespace

nlohmann::json StudyIdentityJson(const StudyIdentity& identity) {
  return {{"policy", identity.policy},
          {"runs", identity.runs},
          {"firstSeed", identity.firstSeed},
          {"minutes", identity.minutes},
          {"clock", engine::FormatUtcIso(identity.clockMs)},
          {"data", identity.data},
          {"version", identity.version}};
}

Result<StudyIdentity> StudyIdentityFromJson(const nlohmann::json& json) {
  if (!json.is_object())
    return Failure{"\"study\" is not an object"};
  // A missing key yields null and so fails the type test just as a wrong type does.
  const auto text = [&](const char* key) { return json.value(key, nlohmann::json()).is_string(); };
  const auto number = [&](const char* key) {
    return json.value(key, nlohmann::json()).is_number();
  };
  // Parsed JSON holds non-negative integers as unsigned, so a negative firstSeed is refused.
  if (!text("policy") || !text("clock") || !text("data") || !text("version") ||
      !json.value("runs", nlohmann::json()).is_number_integer() ||
      !json.value("firstSeed", nlohmann::json()).is_number_unsigned() || !number("minutes"))
    return Failure{"\"study\" lacks one of policy, runs, firstSeed, minutes, clock, data, version"};
  const std::optional<int64_t> clock = ClockOfReport(json["clock"].get<std::string>());
  if (!clock)
    return Failure{"\"study\": the clock " + json["clock"].dump() + " is not a UTC time"};
  // Positional, so the order must match the fields of StudyIdentity.
  return StudyIdentity{json["policy"].get<std::string>(),
                       json["runs"].get<int>(),
                       json["firstSeed"].get<uint64_t>(),
                       json["minutes"].get<double>(),
                       *clock,
                       json["data"].get<std::string>(),
                       json["version"].get<std::string>()};
}

nlohmann::json StudyReportJson(const StudyIdentity& identity,
                               const std::vector<RunRecord>& records) {
  // The library's default object sorts its keys, so the order here does not affect the output.
  return {{"study", StudyIdentityJson(identity)}, {"skipped", SkippedOf(records)},
          {"minutes", MinutesJson(records)},      {"milestones", MilestonesJson(records)},
          {"walls", WallsJson(records)},          {"runs", RunsJson(records)}};
}

// Header and rows walk kMetrics and kPercentiles in the same nested order, which keeps values
// under their headings. The report must have the keys StudyReportJson writes, because [] on a
// const object does not handle a missing one.
std::string MinutesCsv(const nlohmann::json& report) {
  std::string csv = "minute";
  for (const Metric& metric : kMetrics)
    for (int p : kPercentiles)
      csv.append(",").append(metric.key).append("_").append(PercentileKey(p));
  csv += "\n";
  for (const nlohmann::json& row : report["minutes"]) {
    csv += row["minute"].dump();
    for (const Metric& metric : kMetrics)
      for (int p : kPercentiles)
        csv.append(",").append(CsvNumber(row[std::string(metric.key)][PercentileKey(p)]));
    csv += "\n";
  }
  return csv;
}

std::string MilestonesCsv(const nlohmann::json& report) {
  std::string csv = "milestone,p10_seconds,p50_seconds,p90_seconds,reached\n";
  for (std::string_view name : kMilestoneNames) {
    const nlohmann::json& m = report["milestones"][std::string(name)];
    csv += std::string(name) + "," + CsvNumber(m["p10"]) + "," + CsvNumber(m["p50"]) + "," +
           CsvNumber(m["p90"]) + "," + CsvNumber(m["reached"]) + "\n";
  }
  for (const char* wall : {"longest", "start"}) {
    const nlohmann::json& w = report["walls"][wall];
    // The last cell, reached, stays empty for walls; the trailing comma keeps five columns.
    csv += std::string(wall == std::string_view("longest") ? "longestWall" : "longestWallStart") +
           "," + CsvNumber(w["p10"]) + "," + CsvNumber(w["p50"]) + "," + CsvNumber(w["p90"]) +
           ",\n";
  }
  return csv;
}

}  // namespace mergefort::sim
