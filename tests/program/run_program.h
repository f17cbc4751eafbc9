#pragma once

// Runs the built `lockroom` with arguments and environment changes, and collects what it did.

#include <sys/wait.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace lockroom::test {

struct Ran {
  int status = -1;  // the exit status, or -1 when it did not exit normally
  std::string out, err;
};

inline std::string shellQuoted(const std::string& s) {
  std::string q = "'";
  for (char c : s) q += c == '\'' ? std::string("'\\''") : std::string(1, c);
  return q + "'";
}

inline std::string readAll(const std::filesystem::path& file) {
  std::ifstream in(file, std::ios::binary);
  std::ostringstream all;
  all << in.rdbuf();
  return all.str();
}

// `environment` holds "NAME=value" to set and "-NAME" to unset. `dir` holds the captured output.
inline Ran runLockroom(const std::vector<std::string>& args, const std::filesystem::path& dir,
                       const std::vector<std::string>& environment = {}) {
  // env takes its options before the first setting: every unset goes first.
  std::string command = "env";
  for (const auto& e : environment)
    if (e.front() == '-') command += " -u " + shellQuoted(e.substr(1));
  for (const auto& e : environment)
    if (e.front() != '-') command += " " + shellQuoted(e);
  command += " " + shellQuoted(LOCKROOM_EXECUTABLE);
  for (const auto& a : args) command += " " + shellQuoted(a);
  const auto out = dir / "stdout.txt", err = dir / "stderr.txt";
  command += " </dev/null >" + shellQuoted(out.string()) + " 2>" + shellQuoted(err.string());
  const int raw = std::system(command.c_str());
  Ran ran;
  ran.status = raw != -1 && WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
  ran.out = readAll(out);
  ran.err = readAll(err);
  return ran;
}

}  // namespace lockroom::test
