/*
 * Checks which strings count as web addresses and that neither browser opens anything else. One
 * table drives all the address checks: the test function itself, the recording browser, which must
 * keep an accepted address unchanged and store nothing for a refused one, and the SDL browser,
 * which is given the refused rows only. A last test covers the recording browser's order and count
 * over several calls.
 */
#include <gtest/gtest.h>

#include <string>
#include <string_view>

#include "platform/services/recording_browser.h"
#include "platform/sdl/sdl_browser.h"

namespace lockroom {
namespace {

using namespace std::string_literals;

struct AddressCase {
  // A std::string rather than a C string, so that the row with an embedded NUL keeps the text
  // after it.
  std::string url;
  bool accepted;
};

// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of
// AddressCase. Control bytes are written in hex to keep failure messages readable.
void PrintTo(const AddressCase& c, std::ostream* os) {
  *os << '"';
  // Read as unsigned so that bytes from 0x80 up do not turn negative and pass for control
  // characters.
  for (unsigned char ch : c.url) {
    if (ch < 0x20 || ch == 0x7F)
      *os << "\\x" << std::hex << int{ch} << std::dec;
    else
      *os << ch;
  }
  *os << '"' << (c.accepted ? " accepted" : " refused");
}

// Accepted rows have an http or https scheme in either letter case, two slashes and a host. A
// space or control character refuses the address wherever it stands.
const AddressCase kAddresses[] = {
    {"http://example.com/", true},
    {"https://www.youtube.com/watch?v=a1B2c3", true},
    {"HTTP://EXAMPLE.COM", true},
    {"HttpS://Example.com/Path", true},
    {"https://x", true},
    {"http://x:8080/a?b=c#d", true},
    {"", false},
    {"http://", false},
    {"https://", false},
    {"http:///etc/passwd", false},  // no host
    {"http:/example.com", false},
    {"http:example.com", false},
    {"example.com", false},
    {"www.example.com", false},
    {"javascript:alert(1)", false},
    {"JAVASCRIPT:alert(1)", false},
    {"file:///etc/passwd", false},
    {"ftp://example.com/file", false},
    {"mailto:someone@example.com", false},
    {"httpx://example.com", false},
    {"data:text/html,<b>hi</b>", false},
    {" https://example.com", false},  // leading space
    {"https://example.com/a b", false},
    {"https://exa mple.com", false},
    {"https://example.com\n", false},
    {"https://example.com\r\nX: y", false},
    {"https://example.com/\t", false},
    {"https://example.com/\x7f", false},
    {"https://example.com/\x01", false},
    {"https://example.com/\0.evil"s, false},  // a NUL would cut the address handed to C
    {"https://example.com/; rm -rf ~", false},
};

class Addresses : public ::testing::TestWithParam<AddressCase> {};

TEST_P(Addresses, IsWebAddress) {
  EXPECT_EQ(isWebAddress(GetParam().url), GetParam().accepted);
}

TEST_P(Addresses, RecordingBrowserKeepsExactlyTheAcceptedOnes) {
  RecordingBrowser browser;
  EXPECT_EQ(browser.open(GetParam().url), GetParam().accepted);
  if (GetParam().accepted) {
    // The assertion ends the test if nothing was stored, because front() on an empty list is
    // undefined.
    ASSERT_EQ(browser.opened(), 1);
    EXPECT_EQ(browser.pages().front(), GetParam().url);
  } else {
    EXPECT_EQ(browser.opened(), 0);
    EXPECT_TRUE(browser.pages().empty());
  }
}

INSTANTIATE_TEST_SUITE_P(Table, Addresses, ::testing::ValuesIn(kAddresses));

// Accepted addresses would start the desktop's browser, so only refusals are tried for real.
TEST(SdlBrowser, RefusesWhatIsNotAWebAddress) {
  SdlBrowser browser;
  for (const auto& c : kAddresses) {
    if (c.accepted) continue;
    SCOPED_TRACE(::testing::PrintToString(c));
    EXPECT_FALSE(browser.open(c.url));
  }
}

TEST(RecordingBrowser, KeepsPagesInOrderAndCountsRepeats) {
  RecordingBrowser browser;
  EXPECT_TRUE(browser.open("https://a.example/1"));
  // The refused address leaves no gap in the list, and the repeated one is stored twice, so four
  // calls make three pages.
  EXPECT_FALSE(browser.open("javascript:void(0)"));
  EXPECT_TRUE(browser.open("https://a.example/1"));
  EXPECT_TRUE(browser.open("http://b.example"));
  EXPECT_EQ(browser.opened(), 3);
  EXPECT_EQ(browser.pages(),
            (std::vector<std::string>{"https://a.example/1", "https://a.example/1", "http://b.example"}));
}

}  // namespace
}  // namespace lockroom
