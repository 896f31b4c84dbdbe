/*
 * Counts finished game minutes and runs and prints them with the speed and an estimate of the time
 * left. Minute and RunDone each change a counter and go through Show, which decides whether a
 * redraw or a new line is due; Text only formats the numbers it is given. Real time is measured
 * from the object's construction. Finish prints a closing summary and belongs after the last run.
 */
#include "app/sim/study/StudyProgress.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <ostream>

namespace mergefort::sim {

namespace {

constexpr int kBarWidth = 30;
constexpr double kRedrawSeconds = 0.1;
constexpr int kPlainLines = 10;

// Negative time counts as zero; 125 gives "2:05" and 3725 gives "1:02:05".
std::string Clock(double seconds) {
  const long s = std::lround(std::max(0.0, seconds));
  char text[32];
  if (s >= 3600)
    std::snprintf(text, sizeof text, "%ld:%02ld:%02ld", s / 3600, s / 60 % 60, s % 60);
  else
    std::snprintf(text, sizeof text, "%ld:%02ld", s / 60, s % 60);
  return text;
}

}  // namespace

StudyProgress::StudyProgress(std::ostream& out, bool terminal, int runs, double minutesPerRun)
    : out_(out), terminal_(terminal), runs_(runs), minutesPerRun_(minutesPerRun) {}

double StudyProgress::Seconds() const {
  return std::chrono::duration<double>(std::chrono::steady_clock::now() - start_).count();
}

std::string StudyProgress::Text(int runsDone, double minutesDone, double seconds) const {
  const double total = runs_ * minutesPerRun_;
  // The cap at 1 keeps the count of '-' in the bar from going negative.
  const double share = total > 0 ? std::min(1.0, minutesDone / total) : 1;
  const double rate = seconds > 0 ? minutesDone / seconds : 0;
  // Assumes the pace so far holds: 30 of 120 minutes played in 60 s leave 60 * 90 / 30 = 180 s,
  // shown as "3:00".
  const std::string left =
      minutesDone > 0 ? Clock(seconds * (total - minutesDone) / minutesDone) : std::string("?");
  char counts[160];
  std::snprintf(counts, sizeof counts, "%d/%d runs  %.0f game min/s  %s left", runsDone, runs_,
                rate, left.c_str());
  if (!terminal_)
    return counts;
  const int filled = static_cast<int>(std::lround(share * kBarWidth));
  std::string bar(1, '[');
  bar.append(static_cast<size_t>(filled), '#').append(static_cast<size_t>(kBarWidth - filled), '-');
  return bar.append("] ").append(counts);
}

void StudyProgress::Minute() {
  minutesDone_ += 1;
  Show(false);
}

void StudyProgress::RunDone() {
  ++runsDone_;
  Show(false);
}

void StudyProgress::Show(bool force) {
  if (terminal_) {
    const double now = Seconds();
    // shownAt_ starts at -1, so the first call draws at once.
    if (!force && shownAt_ >= 0 && now - shownAt_ < kRedrawSeconds)
      return;
    shownAt_ = now;
    out_ << "\r" << Text(runsDone_, minutesDone_, now) << "\x1b[K" << std::flush;
    return;
  }
  // By the game minutes played, not the runs done: a study of a few long runs says how far it has
  // got while they play. The last line waits for the last run's record.
  const double total = runs_ * minutesPerRun_;
  const int tenths =
      total > 0 ? static_cast<int>(std::floor(minutesDone_ * kPlainLines / total)) : kPlainLines;
  // With 4 runs of 10 minutes, 12 minutes played make 3 lines due; at 40 minutes with one run not
  // yet done, 9.
  const int due = std::min(tenths, runsDone_ < runs_ ? kPlainLines - 1 : kPlainLines);
  if (force || due > linesShown_) {
    linesShown_ = due;
    out_ << Text(runsDone_, minutesDone_, Seconds()) << "\n" << std::flush;
  }
}

void StudyProgress::Finish() {
  const double seconds = Seconds();
  if (terminal_)
    out_ << "\r\x1b[K";
  char line[200];
  std::snprintf(line, sizeof line,
                "played %d runs, %.0f game minutes, in %.1f s: %.2f runs/s, %.0f game min/s",
                runsDone_, minutesDone_, seconds, seconds > 0 ? runsDone_ / seconds : 0,
                seconds > 0 ? minutesDone_ / seconds : 0);
  out_ << line << "\n" << std::flush;
}

}  // namespace mergefort::sim
