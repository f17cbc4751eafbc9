#include "desktop/window/crash_report.h"

#include <fcntl.h>
#include <signal.h>
#include <unistd.h>

#include <array>
#include <cerrno>
#include <atomic>
#include <cstring>
#include <ctime>
#include <filesystem>

#include "platform/runtime/report.h"
#include "platform/files/private_folders.h"
#include "platform/files/write_all.h"

namespace lockroom {

namespace {

constexpr std::array kFatalSignals = {SIGSEGV, SIGBUS, SIGFPE, SIGILL, SIGABRT};

std::atomic<CrashReporter*> armed{nullptr};  // lock-free: the signal handler reads it
// Runs in step with kFatalSignals: entry i is the action that signal i had before the constructor
// replaced it.
struct sigaction previous[kFatalSignals.size()];
// The handler runs on a stack of its own, so that a stack overflow can still be reported.
alignas(16) char signalStack[64 * 1024];

// What the signal handler may use: write(2) (writeAll) and fixed buffers, nothing that allocates.
bool writeText(int fd, const char* text) { return writeAll(fd, text, std::strlen(text)); }

// A file that could not be written whole is removed: a crash file is there whole or not at all.
bool writeFileRaw(const char* path, const char* const* parts, std::size_t count, const std::size_t* sizes) {
  const int fd = ::open(path, O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
  if (fd < 0) return false;
  bool ok = true;
  for (std::size_t i = 0; i < count && ok; ++i) ok = writeAll(fd, parts[i], sizes != nullptr ? sizes[i] : std::strlen(parts[i]));
  ok = ::close(fd) == 0 && ok;
  if (!ok) ::unlink(path);
  return ok;
}

const char* signalName(int signal) {
  switch (signal) {
    case SIGSEGV: return "SIGSEGV (a bad memory access)";
    case SIGBUS: return "SIGBUS (a bad memory access)";
    case SIGFPE: return "SIGFPE (an arithmetic fault)";
    case SIGILL: return "SIGILL (an illegal instruction)";
    case SIGABRT: return "SIGABRT (the program aborted)";
    default: return "a fatal signal";
  }
}

// The stamp is eight digits, a hyphen and six digits, so 15 characters and the NUL fit in buf. UTC
// keeps the names in time order when local clocks change.
std::string startStamp() {
  const std::time_t now = std::time(nullptr);
  std::tm utc{};
  gmtime_r(&now, &utc);
  char buf[32];
  std::strftime(buf, sizeof buf, "%Y%m%d-%H%M%S", &utc);
  return buf;
}

}  // namespace

CrashReporter::CrashReporter(const std::string& dataDir, const InputRecorder& recorder) : recorder_(recorder) {
  std::error_code ec;
  createPrivateFolders(dataDir, ec);  // a folder that cannot be made shows when a file is written there
  stem_ = (std::filesystem::path(dataDir) / ("crash-" + startStamp() + "-" + std::to_string(::getpid()))).string();
  crashScript_ = stem_ + ".txt";
  crashReport_ = stem_ + "-report.txt";

  stack_t stack{};
  stack.ss_sp = signalStack;
  stack.ss_size = sizeof signalStack;
  ::sigaltstack(&stack, nullptr);
  struct sigaction action {};
  action.sa_handler = &CrashReporter::onSignal;
  action.sa_flags = SA_ONSTACK | SA_RESETHAND;
  sigemptyset(&action.sa_mask);
  for (std::size_t i = 0; i < kFatalSignals.size(); ++i) ::sigaction(kFatalSignals[i], &action, &previous[i]);
  armed = this;
}

CrashReporter::~CrashReporter() {
  // Another reporter armed later, or the handler itself, may have taken `armed`; the handlers are
  // then no longer this object's to put back.
  if (armed != this) return;
  for (std::size_t i = 0; i < kFatalSignals.size(); ++i) ::sigaction(kFatalSignals[i], &previous[i], nullptr);
  armed = nullptr;
}

std::string CrashReporter::write(const std::string& kind, const std::string& what) {
  const std::string script = kind == "crash" ? crashScript_ : stem_ + "-" + kind + ".txt";
  const std::string report = kind == "crash" ? crashReport_ : stem_ + "-" + kind + "-report.txt";
  std::string error;
  const std::string text = "lockroom: " + what + "\n" + "What the player did until then: " + script +
                           " (a driver script; its first lines say how to replay it).\n";
  if (!writeTextFile(script, recorder_.script(), error) || !writeTextFile(report, text, error)) {
    // Neither is announced, so neither is left half written.
    std::error_code ignored;
    std::filesystem::remove(script, ignored);
    std::filesystem::remove(report, ignored);
    reportLine(what + "; " + error);
    return {};
  }
  reportLine(what + "; what was played is in " + script + ", a report in " + report);
  return script;
}

void CrashReporter::onSignal(int signal) {
  // Disarmed first: a second fault while writing ends the process instead of writing again.
  const CrashReporter* reporter = armed.exchange(nullptr);
  if (reporter) {
    const CrashReporter& r = *reporter;
    const std::string& played = r.recorder_.script();
    const char* script[] = {played.data()};
    const std::size_t scriptSize[] = {played.size()};
    bool written = writeFileRaw(r.crashScript_.c_str(), script, 1, scriptSize);
    const char* report[] = {"lockroom crashed on ", signalName(signal), ".\nWhat the player did until then: ",
                            r.crashScript_.c_str(), " (a driver script; its first lines say how to replay it).\n"};
    written = written && writeFileRaw(r.crashReport_.c_str(), report, 5, nullptr);
    if (!written) ::unlink(r.crashScript_.c_str());
    writeText(STDERR_FILENO, "lockroom: crashed on ");
    writeText(STDERR_FILENO, signalName(signal));
    if (written) {
      writeText(STDERR_FILENO, "; what was played is in ");
      writeText(STDERR_FILENO, r.crashScript_.c_str());
      writeText(STDERR_FILENO, ", a report in ");
      writeText(STDERR_FILENO, r.crashReport_.c_str());
      writeText(STDERR_FILENO, "\n");
    } else {
      writeText(STDERR_FILENO, "; the recording could not be written into the data folder\n");
    }
  }
  // SA_RESETHAND put the default action back: the signal ends the process as it would have.
  ::raise(signal);
}

}  // namespace lockroom
