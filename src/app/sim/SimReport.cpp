/*
 * Turns a snapshot into a sample, and samples and runs into the text and JSON that people and
 * tools read. The progress line shortens gold through GoldToString, while the JSON keeps the
 * numbers as they are.
 */
#include "app/sim/SimReport.h"

#include <algorithm>
#include <cstdio>

#include "engine/Clock.h"
#include "ui/ViewTools.h"

namespace mergefort::sim {

double SimRun::Speed() const {
  // A run with no measured real time has speed 0 instead of a division by zero; 600 game seconds
  // in 2 s give 300.
  return wallSeconds > 0 ? gameSeconds / wallSeconds : 0;
}

SimSample SampleOf(const Snapshot& seen, int minute) {
  return {.minute = minute,
          .gold = seen.profile.gold,
          .goldPerSecond = seen.goldPerSecond,
          .playerLevel = seen.profile.level,
          .highestCannon = seen.profile.highestCannon,
          .stage = seen.stage,
          .kills = seen.kills};
}

std::string ProgressLine(const SimSample& s) {
  char line[200];
  // snprintf cuts a line that would outgrow the buffer. The strings behind c_str() live until the
  // call ends, and the cast makes kills match %lld wherever int64_t is a different type.
  std::snprintf(line, sizeof line,
                "minute %3d  gold %-8s %8s/s  level %2d  cannon %2d  stage %3d  "
                "kills %lld",
                s.minute, ViewTools::GoldToString(s.gold, "F1").c_str(),
                ViewTools::GoldToString(s.goldPerSecond, "F1").c_str(), s.playerLevel,
                s.highestCannon, s.stage, static_cast<long long>(s.kills));
  return line;
}

std::string SpeedLine(const SimRun& run) {
  char line[160];
  std::snprintf(line, sizeof line, "played %.0f game seconds in %.2f s: %.0fx real time",
                run.gameSeconds, run.wallSeconds, run.Speed());
  return line;
}

nlohmann::json ReportJson(const SimRun& run) {
  nlohmann::json samples = nlohmann::json::array();
  for (const SimSample& s : run.samples)
    samples.push_back({{"minute", s.minute},
                       {"gold", s.gold},
                       {"goldPerSecond", s.goldPerSecond},
                       {"playerLevel", s.playerLevel},
                       {"highestCannon", s.highestCannon},
                       {"stage", s.stage},
                       {"kills", s.kills}});
  // "minutes" holds the list of samples, not a length. finalState and saveProblem are left out:
  // RunSim writes the one to its own file and prints the other.
  return {{"seed", run.seed},
          {"clock", engine::FormatUtcIso(run.clockMs)},
          {"gameSeconds", run.gameSeconds},
          {"wallSeconds", run.wallSeconds},
          {"speed", run.Speed()},
          {"minutes", std::move(samples)}};
}

}  // namespace mergefort::sim
