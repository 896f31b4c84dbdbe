/*
 * Forks worker processes, gives each a pipe and passes the result lines they write to the receiver
 * in the parent. Control runs from Start, which forks, to Collect, which polls the pipes until all
 * have closed and then reaps the children; if Start fails, StopAll ends what was begun. A line's
 * first character says whether it is a result or a failure, and the first failure received becomes
 * the returned status. With one job or fewer no process is forked.
 */
#include "app/sim/study/Workers.h"

#include <poll.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <csignal>
#include <cstdio>
#include <cstring>
#include <iostream>
#include <vector>

namespace mergefort::sim {

namespace {

// Each line on a worker's pipe starts with its kind.
constexpr char kResultLine = 'L';
constexpr char kFailureLine = 'E';

// A pipe may accept only part of the text, so the rest is offered again; a write interrupted by a
// signal is retried.
bool WriteAll(int fd, const std::string& text) {
  size_t done = 0;
  while (done < text.size()) {
    const ssize_t n = write(fd, text.data() + done, text.size() - done);
    if (n < 0 && errno == EINTR)
      continue;
    if (n <= 0)
      return false;
    done += static_cast<size_t>(n);
  }
  return true;
}

[[noreturn]] void BeWorker(size_t first, size_t count, int jobs, const Work& work, int fd) {
  const Emit emit = [fd](const std::string& line) {
    if (!WriteAll(fd, kResultLine + line + "\n"))
      _exit(3);  // the parent is gone
  };
  // With first 1, count 8 and 3 jobs, this worker does 1, 4 and 7.
  for (size_t index = first; index < count; index += static_cast<size_t>(jobs)) {
    if (Status done = work(index, emit); !done.ok()) {
      WriteAll(fd, kFailureLine + done.error() + "\n");
      _exit(1);
    }
  }
  // No exit handlers: they belong to the parent (its test framework, its buffered streams).
  _exit(0);
}

struct Worker {
  pid_t pid = -1;
  int fd = -1;
  std::string pending;  // read but not yet a whole line
};

std::string ExitText(int status) {
  if (WIFSIGNALED(status))
    return "was killed by signal " + std::to_string(WTERMSIG(status)) + " (" +
           strsignal(WTERMSIG(status)) + ")";
  return "stopped with exit code " + std::to_string(WEXITSTATUS(status));
}

class Parent {
 public:
  explicit Parent(const Emit& receive) : receive_(receive) {}

  Status Start(size_t count, int jobs, const Work& work) {
    // What this process has buffered would otherwise be written once more by every worker.
    std::cout.flush();
    std::cerr.flush();
    std::fflush(nullptr);
    for (int w = 0; w < jobs; ++w) {
      int ends[2];
      if (pipe(ends) != 0)
        return Failure{std::string("cannot make a pipe for a worker: ") + std::strerror(errno)};
      const pid_t pid = fork();
      if (pid < 0) {
        close(ends[0]);
        close(ends[1]);
        return Failure{std::string("cannot start a worker process: ") + std::strerror(errno)};
      }
      if (pid == 0) {
        close(ends[0]);
        // The child inherits the read ends of earlier workers' pipes; left open, they would give
        // those pipes a reader even after the parent is gone.
        for (const Worker& other : workers_)
          close(other.fd);
        BeWorker(static_cast<size_t>(w), count, jobs, work, ends[1]);
      }
      // While the parent held a write end, read would never report the end of the pipe and Collect
      // would wait forever.
      close(ends[1]);
      workers_.push_back({pid, ends[0], {}});
    }
    return Done{};
  }

  // Reads every worker to its end, then waits for each.
  Status Collect() {
    for (;;) {
      std::vector<pollfd> polls;
      std::vector<Worker*> open;
      for (Worker& w : workers_) {
        if (w.fd >= 0) {
          polls.push_back({w.fd, POLLIN, 0});
          open.push_back(&w);
        }
      }
      if (polls.empty())
        break;
      // After an interrupted poll the revents are still 0, so nothing is read and the loop polls
      // again.
      if (poll(polls.data(), polls.size(), -1) < 0 && errno != EINTR)
        return Failure{std::string("cannot read the workers: ") + std::strerror(errno)};
      for (size_t i = 0; i < polls.size(); ++i)
        if (polls[i].revents != 0)
          Read(*open[i]);
      // Signals once, then keeps reading until the pipes close. No child has been reaped yet, so
      // the pids still belong to the workers.
      if (!failure_.empty() && !stopping_) {  // the others' work would be thrown away
        stopping_ = true;
        for (const Worker& w : workers_)
          kill(w.pid, SIGTERM);
      }
    }
    return Reap();
  }

  // Stops the workers still running, after a failure.
  void StopAll() {
    for (Worker& w : workers_) {
      if (w.pid > 0)
        kill(w.pid, SIGTERM);
      if (w.fd >= 0) {
        close(w.fd);
        w.fd = -1;
      }
    }
    (void)Reap();
  }

 private:
  // Reads can split lines: "Lab\nLc" passes on "Lab" and keeps "Lc" for the next read. At the end
  // of the pipe fd becomes -1, which takes the worker out of Collect's polling.
  void Read(Worker& w) {
    char buffer[1 << 16];
    const ssize_t n = read(w.fd, buffer, sizeof buffer);
    if (n < 0 && errno == EINTR)
      return;
    if (n <= 0) {
      close(w.fd);
      w.fd = -1;
      return;
    }
    w.pending.append(buffer, static_cast<size_t>(n));
    size_t start = 0;
    for (size_t end; (end = w.pending.find('\n', start)) != std::string::npos; start = end + 1)
      Take(std::string_view(w.pending).substr(start, end - start));
    w.pending.erase(0, start);
  }

  void Take(std::string_view line) {
    if (line.empty())
      return;
    if (line.front() == kFailureLine) {
      if (failure_.empty())
        failure_ = std::string(line.substr(1));
      return;
    }
    // Results arriving after a failure are dropped.
    if (failure_.empty())
      receive_(std::string(line.substr(1)));
  }

  Status Reap() {
    std::string died;
    for (Worker& w : workers_) {
      if (w.pid <= 0)
        continue;
      int status = 0;
      while (waitpid(w.pid, &status, 0) < 0 && errno == EINTR) {
      }
      if (!(WIFEXITED(status) && WEXITSTATUS(status) == 0) && died.empty())
        died = "a worker process " + ExitText(status);
      w.pid = -1;
    }
    // The failure text comes first, because workers ended by SIGTERM also count as died and would
    // hide the cause.
    if (!failure_.empty())
      return Failure{failure_};
    if (!died.empty())
      return Failure{died};
    return Done{};
  }

  const Emit& receive_;
  std::vector<Worker> workers_;
  std::string failure_;
  bool stopping_ = false;
};

}  // namespace

Status RunInWorkers(size_t count, int jobs, const Work& work, const Emit& receive) {
  // Never more workers than indices: 8 jobs for 3 indices become 3, and a count of 0 gives 0 jobs,
  // so the loop below does nothing and succeeds.
  jobs = static_cast<int>(std::min<size_t>(static_cast<size_t>(std::max(jobs, 1)), count));
  if (jobs <= 1) {
    for (size_t index = 0; index < count; ++index)
      if (Status done = work(index, receive); !done.ok())
        return done;
    return Done{};
  }
  Parent parent(receive);
  if (Status started = parent.Start(count, jobs, work); !started.ok()) {
    parent.StopAll();
    return started;
  }
  return parent.Collect();
}

}  // namespace mergefort::sim
