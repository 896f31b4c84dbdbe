// Running part of a test in a child process: for what must not touch the test process (a mount,
// a file size limit, a kill) or must run as an ordinary user, because root reads and writes files
// whatever their permissions say.
#pragma once

#include <grp.h>
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <functional>

namespace mergefort::testing {

inline constexpr uid_t kNobody = 65534;  // the user that owns nothing, on Debian and most systems

inline bool RunningAsRoot() {
  return ::geteuid() == 0;
}

// Becomes nobody when running as root; false (with a failure) if that fails.
inline bool DropRootPrivileges() {
  if (!RunningAsRoot())
    return true;
  if (::setgroups(0, nullptr) != 0 || ::setgid(kNobody) != 0 || ::setuid(kNobody) != 0) {
    ADD_FAILURE() << "cannot become the user nobody";
    return false;
  }
  return true;
}

// Runs `body` in a forked child. The child's failed expectations print as usual and make it exit
// non-zero, which fails the test here.
inline void RunInChild(const std::function<void()>& body) {
  std::fflush(stdout);
  std::fflush(stderr);
  const pid_t child = ::fork();
  ASSERT_GE(child, 0) << "fork failed";
  if (child == 0) {
    body();
    std::fflush(stdout);
    std::fflush(stderr);
    ::_exit(::testing::Test::HasFailure() ? 1 : 0);
  }
  int status = 0;
  ASSERT_EQ(::waitpid(child, &status, 0), child);
  EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0)
      << "the child failed (its failures are printed above)";
}

}  // namespace mergefort::testing
