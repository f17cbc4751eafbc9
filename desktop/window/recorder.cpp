/*
 * Turns the input a window handled into the text of a driver script. Taps, keys, focus and network
 * changes go through command, which first writes the waits that bring the script's time, last_, up
 * to the moment of the input; notes go through comment and leave that time alone. Both end in
 * append, which adds to the text in memory and, once writeTo has opened a file, to that file too.
 * A failed write is remembered and reported by close.
 */
#include "desktop/window/recorder.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

#include <algorithm>
#include <charconv>
#include <filesystem>
#include <fstream>
#include <system_error>

#include "driver/script.h"
#include "platform/runtime/report.h"
#include "platform/files/private_folders.h"
#include "platform/store/database_copy.h"
#include "platform/store/sqlite_store.h"

namespace lockroom {

namespace fs = std::filesystem;

namespace {

// The shortest text that reads back as the same double, as the script parser reads numbers.
std::string number(double v) {
  char buf[64];
  // to_chars writes no terminator, so the string ends at result.ptr. The longest shortest-form
  // double takes 24 characters, which the buffer holds; 640.0 comes out as 640.
  const auto result = std::to_chars(buf, buf + sizeof buf, v);
  return std::string(buf, result.ptr);
}

std::string point(Point p) { return number(p.x) + " " + number(p.y); }

const char* keyName(DeviceKey k) {
  switch (k) {
    case DeviceKey::Back: return "back";
    case DeviceKey::Menu: return "menu";
    case DeviceKey::Search: return "search";
  }
  return "back";
}

}  // namespace

InputRecorder::InputRecorder(const RecordingStart& start) {
  text_ = "# What a player did in the lockroom window, as a driver script. Replay it with\n";
  text_ += "#   lockroom --headless --script THIS_FILE";
  if (!start.networkUp) text_ += " --network down";
  if (start.dataCopy.empty()) {
    text_ += "\n# on a fresh data folder.\n";
  } else {
    text_ += " --data-dir COPY\n# where COPY is a copy of " + start.dataCopy +
             ", the saves it started from (the replay saves into it).\n";
  }
  text_ += std::string("# network: ") + (start.networkUp ? "up" : "down") + "\n";
  if (start.simulatedAds)
    text_ += "# The window showed simulated advertisements; they are not part of this recording.\n";
}

void InputRecorder::command(Micros at, const std::string& line) {
  // A long pause becomes several waits, each within what the script language takes.
  constexpr Micros kLongestWait = static_cast<Micros>(kMaxWaitMs) * kMillis;
  // last_ moves only by the whole milliseconds written, so a remainder under one stays in the
  // difference and counts towards the next wait: with 2.5 ms to cover this writes "wait 2" and
  // leaves 0.5 ms.
  while (at - last_ >= kMillis) {
    const Micros wait = std::min(at - last_ - (at - last_) % kMillis, kLongestWait);
    append("wait " + std::to_string(wait / kMillis) + "\n");
    last_ += wait;
  }
  append(line + "\n");
}

void InputRecorder::comment(const std::string& text) { append("# " + text + "\n"); }

void InputRecorder::append(const std::string& lines) {
  text_ += lines;
  // After the first failed write the file gets nothing more, so no later line can follow a gap;
  // the text in memory still grows.
  if (fd_ < 0 || !writeError_.empty()) return;
  for (std::size_t done = 0; done < lines.size();) {
    const ssize_t n = ::write(fd_, lines.data() + done, lines.size() - done);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) {
      writeError_ = n < 0 ? std::strerror(errno) : "nothing written";
      return;
    }
    done += static_cast<std::size_t>(n);
  }
}

bool InputRecorder::writeTo(const std::string& path, std::string& error) {
  const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC | O_NOCTTY, 0644);
  if (fd < 0) {
    error = "cannot write " + path + ": " + std::strerror(errno);
    return false;
  }
  fd_ = fd;
  path_ = path;
  // The text so far is taken out and appended again now that fd_ is set, so that the header and
  // earlier lines reach the file. A failed write here still returns true and shows in writing()
  // and close().
  const std::string sofar = std::move(text_);
  text_.clear();
  append(sofar);
  return true;
}

bool InputRecorder::close(std::string& error) {
  if (fd_ < 0) return true;
  // Some write errors surface only when the file is closed; an earlier one is kept in preference.
  if (::close(fd_) != 0 && writeError_.empty()) writeError_ = std::strerror(errno);
  fd_ = -1;
  if (writeError_.empty()) return true;
  error = "cannot write " + path_ + ": " + writeError_;
  return false;
}

InputRecorder::~InputRecorder() {
  if (fd_ >= 0) ::close(fd_);
}

void InputRecorder::pointerDown(Micros, Point, const Clip* owner) {
  // Kept apart from down_, because a clip destroyed during the press leaves an expired pointer
  // that looks the same as no clip at all.
  downOnSomething_ = owner != nullptr;
  down_ = owner ? owner->weak_from_this() : std::weak_ptr<const Clip>();
}

void InputRecorder::pointerUp(Micros at, Point p, const Clip* owner) {
  const auto down = down_.lock();
  down_.reset();
  if (!downOnSomething_) return;  // the finger went down on nothing: nothing ran, nothing will
  downOnSomething_ = false;
  if (owner && down.get() == owner) {
    command(at, "tap-at " + point(p));
  } else {
    comment("a press released elsewhere at " + point(p) + " (no tap)");
  }
}

void InputRecorder::key(Micros at, DeviceKey k) { command(at, std::string("key ") + keyName(k)); }

void InputRecorder::focus(Micros at, bool gained) { command(at, gained ? "focus gained" : "focus lost"); }

void InputRecorder::network(Micros at, bool up) { command(at, up ? "network up" : "network down"); }

void InputRecorder::fault(Micros at, const Fault& f) {
  // The time goes into the text because a comment writes no wait.
  comment("at " + std::to_string(at / kMillis) + " ms " + f.running + " threw an exception (" + f.error + ")");
}

void InputRecorder::end(Micros at, bool exited) {
  // Passing a comment line to command writes the waits still due without adding any input.
  if (!exited && at > last_) command(at, "# the end of the recording");
}

bool writeTextFile(const std::string& path, const std::string& text, std::string& error) {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out << text;
  // Closing flushes the buffer, so the check below also catches errors that come up only then.
  out.close();
  if (!out) {
    error = "cannot write " + path;
    return false;
  }
  return true;
}

std::string copySavesForReplay(const std::string& dataDir, const std::string& recordFile) {
  std::error_code ec;
  const fs::path database = fs::path(dataDir) / SqliteStoreProvider::kDatabaseFile;
  if (!fs::exists(database, ec)) return {};  // nothing saved yet: a fresh folder replays it
  const std::string copy = recordFile + ".data";
  std::string error;
  if (!createPrivateFolders(copy, ec)) {
    error = ec.message();
  } else if (copyDatabase(database.string(), (fs::path(copy) / SqliteStoreProvider::kDatabaseFile).string(), error)) {
    return copy;
  }
  reportLine("cannot copy the saves " + database.string() + " for the recording: " + error);
  return {};
}

}  // namespace lockroom
