// How far a study has got, while it runs: on a terminal one bar redrawn in place (runs done, game
// minutes played per second of real time, time left); elsewhere (a log, a batch job's output) a
// plain line at every tenth of the game minutes to play.
#pragma once

#include <chrono>
#include <iosfwd>
#include <string>

namespace mergefort::sim {

class StudyProgress {
 public:
  StudyProgress(std::ostream& out, bool terminal, int runs, double minutesPerRun);

  void Minute();   // some run finished a game minute
  void RunDone();  // and one finished altogether
  void Finish();   // the last word, once every run is in

  // The text of the bar or line for these counts, `seconds` of real time in.
  std::string Text(int runsDone, double minutesDone, double seconds) const;

 private:
  double Seconds() const;
  void Show(bool force);

  std::ostream& out_;
  bool terminal_;
  int runs_;
  double minutesPerRun_;
  int runsDone_ = 0;
  double minutesDone_ = 0;
  int linesShown_ = 0;  // plain lines, one per tenth of the minutes
  double shownAt_ = -1;
  std::chrono::steady_clock::time_point start_ = std::chrono::steady_clock::now();
};

}  // namespace mergefort::sim
