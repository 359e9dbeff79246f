#include "tests/support/UnprivilegedRun.h"

#include <grp.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace testing_support {

namespace {

constexpr uid_t kNobody = 65534;
constexpr gid_t kNoGroup = 65534;

bool dropPrivileges() {
  if (geteuid() != 0) return true;
  // Groups first: once the user id changes, no group can be changed any more.
  if (setgroups(0, nullptr) != 0 || setgid(kNoGroup) != 0 || setuid(kNobody) != 0) {
    std::fprintf(stderr, "cannot become an unprivileged user: %s\n", std::strerror(errno));
    return false;
  }
  if (setuid(0) == 0) {
    std::fprintf(stderr, "root privileges could be taken back after dropping them\n");
    return false;
  }
  // The test's scratch folders belong to root; the child makes its own.
  setenv("TMPDIR", "/tmp", 1);
  return true;
}

}  // namespace

bool runUnprivileged(const std::function<bool()>& body) {
  std::fflush(nullptr);
  const pid_t child = fork();
  if (child < 0) return false;
  if (child == 0) {
    const bool passed = dropPrivileges() && body();
    std::fflush(nullptr);
    _exit(passed ? 0 : 1);
  }
  int status = 0;
  pid_t waited;
  do {
    waited = waitpid(child, &status, 0);
  } while (waited < 0 && errno == EINTR);
  return waited == child && WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

}  // namespace testing_support
