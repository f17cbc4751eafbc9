// Control bytes read from outside (a script's line, an art name, a path) reach the terminal
// escaped, whoever reports them: no escape sequence, bell or NUL gets through.

#include <gtest/gtest.h>

#include <string>

#include "platform/runtime/printable.h"
#include "platform/runtime/report.h"

namespace lockroom {
namespace {

TEST(Printable, EscapesControlBytesAndKeepsTheRest) {
  const struct {
    std::string text;
    std::string shown;
  } cases[] = {
      {"tap play_btn", "tap play_btn"},
      {"a\x1b[2Jb", "a\\x1b[2Jb"},
      {std::string("nul\0end", 7), "nul\\x00end"},
      {"line\nnext\r\t", "line\\x0anext\\x0d\\x09"},
      {"del\x7f", "del\\x7f"},
      {"caf\xc3\xa9 \\x41", "caf\xc3\xa9 \\x41"},  // UTF-8 and a backslash stay as they are
  };
  for (const auto& c : cases) EXPECT_EQ(printable(c.text), c.shown) << c.shown;
  EXPECT_EQ(printable("say \"hi\"", "\""), "say \\x22hi\\x22");
}

TEST(Printable, EveryReportLineIsEscaped) {
  testing::internal::CaptureStderr();
  reportLine(std::string("art/\x1b]0;x\x07.svg\0", 15));
  EXPECT_EQ(testing::internal::GetCapturedStderr(), "lockroom: art/\\x1b]0;x\\x07.svg\\x00\n");
}

}  // namespace
}  // namespace lockroom
