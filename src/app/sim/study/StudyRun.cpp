/*
 * Plays one run through PlayRun while a watcher fills the record from the snapshots it is shown.
 * Finish has to follow the play, because the last wall is closed and the milestones are copied
 * only then; a failed play returns its error and no record.
 */
#include "app/sim/study/StudyRun.h"

#include "app/sim/study/Observation.h"

namespace mergefort::sim {

namespace {

class RecordWatcher : public RunWatcher {
 public:
  RecordWatcher(RunRecord& record, const MinuteTick& tick) : record_(record), tick_(tick) {}

  void Observe(const Snapshot& seen, double seconds) override {
    const Observation o = ObservationOf(seen, TenthOfSecond(seconds));
    milestones_.See(o);
    walls_.See(o);
  }

  void Minute(const Snapshot& seen, int minute) override {
    // Uses the exact minute boundary as the time, not a rounded clock.
    record_.minutes.push_back(MetricValuesOf(ObservationOf(seen, minute * 60.0)));
    if (tick_)
      tick_();
  }

  void Finish(double seconds) {
    walls_.End(TenthOfSecond(seconds));
    record_.milestones = milestones_.times();
    const Wall& longest = walls_.longest();
    // Rounded again, because subtracting two rounded times can leave a tiny binary remainder.
    record_.wall = {TenthOfSecond(longest.start), TenthOfSecond(longest.length)};
  }

 private:
  RunRecord& record_;
  const MinuteTick& tick_;
  MilestoneClock milestones_;
  WallMeter walls_;
};

}  // namespace

Result<RunRecord> PlayStudyRun(const SimSetup& setup, const Policy& policy, double minutes,
                               const MinuteTick& tick) {
  RunRecord record;
  record.seed = setup.seed;
  RecordWatcher watcher(record, tick);
  Result<RunEnd> end = PlayRun(setup, policy, minutes, watcher);
  if (!end.ok())
    return Failure{end.error()};
  watcher.Finish(end.value().gameSeconds);
  record.skipped = end.value().skipped;
  return record;
}

}  // namespace mergefort::sim
