/*
 * Spreads numbered pieces of work over child processes and checks what comes back to the parent.
 * The work emits lines inside a worker, and the callback receives them in the test's own process,
 * which is why the tests count there. A failure in one worker must become the result of the whole
 * call.
 */
#include "app/sim/study/Workers.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <csignal>
#include <map>

namespace mergefort::sim {
namespace {

TEST(Workers, EveryIndexIsDoneOnceAndItsLinesComeBackWhole) {
  for (int jobs : {1, 3, 8}) {
    std::map<std::string, int> received;
    const Work work = [](size_t index, const Emit& emit) -> Status {
      emit("start " + std::to_string(index));
      emit("done " + std::to_string(index) + " " + std::string(100000, 'x'));  // > a pipe's buffer
      return Done{};
    };
    Status s = RunInWorkers(7, jobs, work, [&](const std::string& line) { ++received[line]; });
    ASSERT_TRUE(s.ok()) << s.error();
    // Seven indexes with two lines each; a line torn or mixed with another would add a key.
    ASSERT_EQ(received.size(), 14u) << jobs << " jobs";
    for (size_t i = 0; i < 7; ++i) {
      EXPECT_EQ(received["start " + std::to_string(i)], 1) << i;
      EXPECT_EQ(received["done " + std::to_string(i) + " " + std::string(100000, 'x')], 1) << i;
    }
  }
}

TEST(Workers, WorkersRunInProcessesOfTheirOwn) {
  std::map<std::string, int> pids;
  const Work work = [](size_t, const Emit& emit) -> Status {
    emit(std::to_string(getpid()));
    return Done{};
  };
  ASSERT_TRUE(RunInWorkers(4, 4, work, [&](const std::string& l) { ++pids[l]; }).ok());
  EXPECT_EQ(pids.size(), 4u);
  EXPECT_FALSE(pids.contains(std::to_string(getpid())));
}

TEST(Workers, AFailureOrADeadWorkerFailsTheWhole) {
  const Work failing = [](size_t index, const Emit&) -> Status {
    // Index 4 is reached with one worker and with three, and its message must arrive unchanged.
    if (index == 4)
      return Failure{"seed 5: the game scene could not be loaded"};
    return Done{};
  };
  for (int jobs : {1, 3}) {
    Status s = RunInWorkers(6, jobs, failing, [](const std::string&) {});
    ASSERT_FALSE(s.ok());
    EXPECT_EQ(s.error(), "seed 5: the game scene could not be loaded");
  }
  const Work dying = [](size_t index, const Emit&) -> Status {
    // SIGKILL cannot be caught, so the worker cannot report its own end; the parent has to learn
    // it from the process's exit status.
    if (index == 2)
      raise(SIGKILL);
    return Done{};
  };
  Status s = RunInWorkers(4, 2, dying, [](const std::string&) {});
  ASSERT_FALSE(s.ok());
  EXPECT_NE(s.error().find("killed by signal 9"), std::string::npos) << s.error();
}

}  // namespace
}  // namespace mergefort::sim
