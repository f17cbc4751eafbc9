#pragma once

// Runs a piece of store code in a child process as a user without privileges, so that file
// permissions hold even when the tests run as the superuser, and so that code which never
// returns (a loop on a path that cannot be checked) fails the test instead of hanging it.

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <functional>
#include <string>

namespace lockroom {

struct ChildRun {
  bool finished = false;  // ended on its own before the time limit
  int status = -1;        // its exit status when it finished
  std::string output;     // what it wrote on standard error
};

// The user that owns nothing: what the child turns into when the tests run as root.
inline constexpr uid_t kNobody = 65534;

// Whether a child can run without privileges: always for an ordinary user; for root only when it
// may change its user.
inline bool canDropPrivileges() {
  if (geteuid() != 0) return true;
  const pid_t child = fork();
  if (child == 0) _exit(setgid(kNobody) == 0 && setuid(kNobody) == 0 ? 0 : 1);
  int status = 0;
  return child > 0 && waitpid(child, &status, 0) == child && WIFEXITED(status) &&
         WEXITSTATUS(status) == 0;
}

// Runs `body` in a child that has given up root (when it had it); its result is the exit status.
// The child is killed after `limit`.
inline ChildRun runUnprivileged(const std::function<int()>& body,
                                std::chrono::milliseconds limit = std::chrono::seconds(20)) {
  int errPipe[2];
  ChildRun run;
  if (pipe(errPipe) != 0) return run;
  const pid_t child = fork();
  if (child == 0) {
    close(errPipe[0]);
    dup2(errPipe[1], STDERR_FILENO);
    if (geteuid() == 0 && (setgid(kNobody) != 0 || setuid(kNobody) != 0)) _exit(125);
    _exit(body());
  }
  close(errPipe[1]);
  fcntl(errPipe[0], F_SETFL, O_NONBLOCK);
  const auto deadline = std::chrono::steady_clock::now() + limit;
  int status = 0;
  while (true) {
    char buffer[4096];
    ssize_t got;
    while ((got = read(errPipe[0], buffer, sizeof buffer)) > 0) run.output.append(buffer, got);
    if (waitpid(child, &status, WNOHANG) == child) {
      run.finished = true;
      break;
    }
    if (std::chrono::steady_clock::now() > deadline) {
      kill(child, SIGKILL);
      waitpid(child, &status, 0);
      break;
    }
    pollfd p{errPipe[0], POLLIN, 0};
    poll(&p, 1, 20);
  }
  char buffer[4096];
  for (ssize_t got; (got = read(errPipe[0], buffer, sizeof buffer)) > 0;) run.output.append(buffer, got);
  close(errPipe[0]);
  if (run.finished) run.status = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
  return run;
}

}  // namespace lockroom
