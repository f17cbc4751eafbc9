// The script language: what each line parses into, and the exact error for lines that do not.

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <fstream>

#include <unistd.h>

#include "driver/script.h"

namespace lockroom::test {
namespace {

// Checks the script parser through parseScript, which takes text and a file name, and readScript,
// which takes a path; both return a ParsedScript holding an error or a script of commands. Tests
// of good lines go through parseOne, which expects exactly one command and hands it back for its
// fields to be compared. Tests of bad text go through errorOf, which turns the result into the
// full error message, or "(no error)" when parsing succeeds. Tests that need line numbers,
// variables carried between lines or real files look at the ParsedScript directly. The limits on
// size, line length and waiting are tried at and just past their edges.
Command parseOne(const std::string& line) {
  const ParsedScript parsed = parseScript(line, "t.txt");
  // The streamed message is evaluated only when the check fails, so parsed.error is dereferenced
  // only when there is an error to describe.
  EXPECT_FALSE(parsed.error) << line << " -> " << parsed.error->describe();
  EXPECT_EQ(parsed.script.commands.size(), 1u) << line;
  // The checks above don't stop the test, so an empty list can get this far. Calling front() on it
  // would be undefined behaviour, so a default Command is returned and the caller's comparisons go
  // on.
  return parsed.script.commands.empty() ? Command{} : parsed.script.commands.front();
}

// Gives one string for either outcome, so a table can compare it with a message or with "(no
// error)". The name "t.txt" passed here is the prefix the expected messages carry.
std::string errorOf(const std::string& text) {
  const ParsedScript parsed = parseScript(text, "t.txt");
  if (!parsed.error) return "(no error)";
  // Parsing is all or nothing: commands from good lines before the bad one must be dropped too, so
  // a caller can't run the first half of a broken script.
  EXPECT_TRUE(parsed.script.commands.empty()) << "a bad script must not leave commands to run";
  return parsed.error->describe();
}

TEST(ScriptParse, CommandsAndTheirArguments) {
  struct Case {
    std::string line;
    CommandKind kind;
    std::string source;  // the line as it runs
  };
  // The second case shows how source is normalised: leading blanks go, the tab between the words
  // becomes one space, and the comment goes with the blanks before it. The other lines are already
  // in that form and come back unchanged.
  const std::vector<Case> cases = {
      {"tap L1", CommandKind::Tap, "tap L1"},
      {"  tap\tStartGameMc/MainGameMc1/RightBtn   # go right", CommandKind::Tap,
       "tap StartGameMc/MainGameMc1/RightBtn"},
      {"try-tap .", CommandKind::TryTap, "try-tap ."},
      {"press ./input", CommandKind::Press, "press ./input"},
      {"tap-at 10 20.5", CommandKind::TapAt, "tap-at 10 20.5"},
      {"wait 1000", CommandKind::Wait, "wait 1000"},
      {"settle", CommandKind::Settle, "settle"},
      {"until mainloadmc label a3", CommandKind::Until, "until mainloadmc label a3"},
      {"key search", CommandKind::Key, "key search"},
      {"focus gained", CommandKind::Focus, "focus gained"},
      {"network down", CommandKind::Network, "network down"},
      {"ad reward finished", CommandKind::Ad, "ad reward finished"},
      {"restart", CommandKind::Restart, "restart"},
      {"shot out/level1.png", CommandKind::Shot, "shot out/level1.png"},
      {"expect running", CommandKind::Expect, "expect running"},
  };
  for (const auto& c : cases) {
    const Command cmd = parseOne(c.line);
    EXPECT_EQ(cmd.kind, c.kind) << c.line;
    EXPECT_EQ(cmd.source, c.source) << c.line;
    EXPECT_EQ(cmd.line, 1) << c.line;
  }

  EXPECT_EQ(parseOne("tap-at 10 20.5").x, 10);
  // Exact comparison works because 20.5 has an exact binary form; a value such as 20.1 would
  // depend on how both sides round.
  EXPECT_EQ(parseOne("tap-at 10 20.5").y, 20.5);
  EXPECT_EQ(parseOne("wait 1000").duration, 1000 * kMillis);
  // A fraction of a millisecond survives: 0.5 ms becomes 500, so durations count in thousandths of
  // a millisecond and the script's number must not be cut to a whole one first.
  EXPECT_EQ(parseOne("wait 0.5").duration, 500);
  EXPECT_EQ(parseOne("key search").key, DeviceKey::Search);
  EXPECT_EQ(parseOne("key back").key, DeviceKey::Back);
  EXPECT_TRUE(parseOne("focus gained").on);
  // Focus and network share the field on: gained sets it, while lost and down leave it false.
  EXPECT_FALSE(parseOne("focus lost").on);
  EXPECT_FALSE(parseOne("network down").on);
  const Command ad = parseOne("ad interstitial closed");
  EXPECT_EQ(ad.adKind, AdKind::Interstitial);
  EXPECT_EQ(ad.adEvent, "closed");
  EXPECT_EQ(parseOne("shot out/level1.png").path, "out/level1.png");
  // A shot without a size is legal and leaves width at 0. A written width must be 1 or more, so 0
  // can't be mistaken for a size the script asked for.
  EXPECT_EQ(parseOne("shot out/level1.png").width, 0);
  const Command phone = parseOne("shot out/phone.png 2400 1080");
  EXPECT_EQ(phone.path, "out/phone.png");
  EXPECT_EQ(phone.width, 2400);
  EXPECT_EQ(phone.height, 1080);
}

TEST(ScriptParse, Expectations) {
  // The expectation is copied out of the temporary Command that parseOne returns, so it stays
  // valid after this statement.
  const Expectation label = parseOne("expect StartGameMc label a2").expectation;
  EXPECT_EQ(label.kind, ExpectKind::Label);
  EXPECT_EQ(label.path, "StartGameMc");
  EXPECT_EQ(label.name, "a2");

  const Expectation frame = parseOne("expect . frame 3").expectation;
  EXPECT_EQ(frame.kind, ExpectKind::Frame);
  // A lone dot is kept as the path, not turned into an empty string.
  EXPECT_EQ(frame.path, ".");
  EXPECT_EQ(frame.value, 3);

  EXPECT_EQ(parseOne("expect a/b visible").expectation.kind, ExpectKind::Visible);
  EXPECT_EQ(parseOne("expect a/b hidden").expectation.kind, ExpectKind::Hidden);
  EXPECT_EQ(parseOne("expect a/b absent").expectation.kind, ExpectKind::Absent);

  const Expectation at = parseOne("expect md1 at 45 95.5").expectation;
  EXPECT_EQ(at.kind, ExpectKind::At);
  EXPECT_EQ(at.x, 45);
  EXPECT_EQ(at.y, 95.5);
  // Positions may be negative, unlike frame numbers and counts, which have lower bounds of 1 and
  // 0.
  EXPECT_EQ(parseOne("expect md1 x -12").expectation.value, -12);
  EXPECT_EQ(parseOne("expect md1 y 12.0").expectation.kind, ExpectKind::Y);

  EXPECT_TRUE(parseOne("expect input on").expectation.on);
  EXPECT_FALSE(parseOne("expect input off").expectation.on);

  const Expectation flag = parseOne("expect flag 12 1").expectation;
  EXPECT_EQ(flag.kind, ExpectKind::Flag);
  // For a flag, index holds its number and value the 0 or 1 expected of it.
  EXPECT_EQ(flag.index, 12);
  EXPECT_EQ(flag.value, 1);

  const Expectation item = parseOne("expect item 7 untaken").expectation;
  EXPECT_EQ(item.index, 7);
  EXPECT_FALSE(item.on);

  // The word panel with no numbers is a complete expectation with an empty list, not a missing
  // argument.
  EXPECT_EQ(parseOne("expect panel").expectation.items, std::vector<int>{});
  // The order of the items is kept as written, 13 before 7 before 2. The extra parentheses stop
  // the macro from splitting the braced list at its commas.
  EXPECT_EQ(parseOne("expect panel 13 7 2").expectation.items, (std::vector<int>{13, 7, 2}));

  // The three numbers land in scene, index (the zoom view) and value, in that order; distinct
  // numbers here would reveal a swap.
  const Expectation zoom = parseOne("expect zoom 2 4 1").expectation;
  EXPECT_EQ(zoom.scene, 2);
  EXPECT_EQ(zoom.index, 4);
  EXPECT_EQ(zoom.value, 1);

  const Expectation shellBool = parseOne("expect shell GAME_STARTED true").expectation;
  EXPECT_EQ(shellBool.name, "GAME_STARTED");
  EXPECT_TRUE(shellBool.on);
  // A shell expectation is either a truth value or a number. With true, shellNumber must test as
  // false, so the two forms can be told apart.
  EXPECT_FALSE(shellBool.shellNumber);
  EXPECT_EQ(parseOne("expect shell LEVEL_NUM 2").expectation.shellNumber, 2.0);

  const Expectation store = parseOne("expect store Game221 record").expectation;
  EXPECT_EQ(store.name, "Game221");
  EXPECT_TRUE(store.on);

  EXPECT_EQ(parseOne("expect sound silent").expectation.kind, ExpectKind::SoundSilent);
  EXPECT_EQ(parseOne("expect sound playing bgSound").expectation.name, "bgSound");
  const Expectation played = parseOne("expect sound played Button 2").expectation;
  EXPECT_EQ(played.kind, ExpectKind::SoundPlayed);
  EXPECT_EQ(played.value, 2);

  EXPECT_EQ(parseOne("expect opened 0").expectation.kind, ExpectKind::Opened);
  const Expectation ads = parseOne("expect ads interstitial-show 1").expectation;
  EXPECT_EQ(ads.name, "interstitial-show");
  EXPECT_EQ(ads.value, 1);
  EXPECT_EQ(parseOne("expect exited").expectation.kind, ExpectKind::Exited);
  // until takes the same expectations as expect and fills the same field, here with a check that
  // has no path.
  EXPECT_EQ(parseOne("until running").expectation.kind, ExpectKind::Running);
}

TEST(ScriptParse, TextTakesTheRestOfTheLineVerbatim) {
  struct Case {
    std::string line;
    std::string value;
  };
  // One blank after the word text is the separator and the rest is the value: two blanks before
  // "leading" leave one in it. Inside the value a hash starts no comment and double blanks stay,
  // while a line ending at text expects an empty string.
  const std::vector<Case> cases = {
      {"expect score text 120", "120"},
      {"expect note text two  spaces # and a hash", "two  spaces # and a hash"},
      {"expect note text  leading", " leading"},
      {"expect note text", ""},
      {"until note text done", "done"},
  };
  for (const auto& c : cases) {
    const Expectation e = parseOne(c.line).expectation;
    EXPECT_EQ(e.kind, ExpectKind::Text) << c.line;
    EXPECT_EQ(e.name, c.value) << c.line;
  }
  // A shell flag called "text" is not a text expectation.
  const Expectation shell = parseOne("expect shell text 1").expectation;
  // In this line shell stands where a path would and text where the kind of check would, so it
  // also fits the text form with path "shell" and value "1". The word shell has to decide first.
  EXPECT_EQ(shell.kind, ExpectKind::Shell);
  EXPECT_EQ(shell.name, "text");
}

TEST(ScriptParse, CommentsBlankLinesAndLineNumbers) {
  const ParsedScript parsed = parseScript("# a walkthrough\n\n   \ntap a # first\r\n\t# indented comment\nsettle\n", "t.txt");
  ASSERT_FALSE(parsed.error);
  // Fatal on purpose: the lines below index the list, which would be undefined behaviour if it
  // were shorter.
  ASSERT_EQ(parsed.script.commands.size(), 2u);
  EXPECT_EQ(parsed.script.commands[0].line, 4);
  EXPECT_EQ(parsed.script.commands[0].source, "tap a");
  EXPECT_EQ(parsed.script.commands[1].line, 6);
  EXPECT_EQ(parsed.script.file, "t.txt");
}

TEST(ScriptParse, BadLinesNameTheLineAndTheReason) {
  struct Case {
    std::string text;
    std::string error;
  };
  // The messages are compared whole, so rewording one in the parser means changing it here. Some
  // cases fix which fault wins: "shot out.jpg 2400 1080" complains of the name, not the size. The
  // length limit applies to the raw line, comments included: "# " and 4095 hashes make 4097 bytes,
  // one over.
  const std::vector<Case> cases = {
      {"tapp L1", "t.txt:1: unknown command \"tapp\""},
      {"# ok\n\ntap", "t.txt:3: tap takes one path"},
      {"tap a b", "t.txt:1: tap takes one path"},
      {"press a//b", "t.txt:1: empty segment in path \"a//b\""},
      {"tap a/", "t.txt:1: empty segment in path \"a/\""},
      {"tap-at 10", "t.txt:1: tap-at takes two numbers X Y"},
      {"tap-at 10 y", "t.txt:1: \"y\" is not a number"},
      {"wait", "t.txt:1: wait takes a number of milliseconds"},
      {"wait soon", "t.txt:1: \"soon\" is not a number"},
      {"wait -5", "t.txt:1: expected a wait of 0 ms or more, got \"-5\""},
      {"settle now", "t.txt:1: settle takes no arguments"},
      {"restart 1", "t.txt:1: restart takes no arguments"},
      {"until", "t.txt:1: until takes an expectation"},
      {"until expect running", "t.txt:1: until takes an expectation without the word expect"},
      {"key home", "t.txt:1: key takes back, menu or search"},
      {"focus away", "t.txt:1: focus takes lost or gained"},
      {"network", "t.txt:1: network takes up or down"},
      {"ad video loaded", "t.txt:1: unknown ad kind \"video\" (banner, interstitial, reward)"},
      {"ad banner shown", "t.txt:1: unknown ad event \"shown\" (loaded, failed, closed, finished)"},
      {"ad banner finished", "t.txt:1: only a reward ad can be finished"},
      {"ad banner", "t.txt:1: ad takes a kind (banner, interstitial, reward) and an event (loaded, failed, closed, finished)"},
      {"shot out.jpg", "t.txt:1: shot takes one file name ending in .png"},
      {"shot out.png 2400", "t.txt:1: shot takes one file name ending in .png, and may take a width and a height"},
      {"shot out.jpg 2400 1080", "t.txt:1: shot takes one file name ending in .png"},
      {"shot out.png 0 1080", "t.txt:1: expected a width (1 or more), got \"0\""},
      {"shot out.png 2400 10.5", "t.txt:1: expected a height (1 or more), got \"10.5\""},
      {"shot out.png 8193 1080", "t.txt:1: expected a width of at most 8192 pixels, got \"8193\""},
      {"expect", "t.txt:1: expect takes an expectation"},
      {"expect L1", "t.txt:1: expected label, frame, visible, hidden, absent, text, at, x or y after the path"},
      {"expect L1 lable a1", "t.txt:1: unknown expectation \"lable\""},
      {"expect L1 label", "t.txt:1: label takes one name"},
      {"expect L1 frame 0", "t.txt:1: expected a frame number (1 or more), got \"0\""},
      {"expect L1 frame 2.5", "t.txt:1: expected a frame number (1 or more), got \"2.5\""},
      {"expect L1 visible now", "t.txt:1: visible takes no arguments"},
      {"expect L1 at 3", "t.txt:1: at takes two numbers X Y"},
      {"expect L1 x left", "t.txt:1: \"left\" is not a number"},
      {"expect input maybe", "t.txt:1: input takes on or off"},
      {"expect flag 3", "t.txt:1: flag takes a flag number and a value 0 or 1"},
      {"expect flag 3 2", "t.txt:1: expected a flag value 0 or 1, got \"2\""},
      {"expect flag x 1", "t.txt:1: expected a flag number (1 or more), got \"x\""},
      {"expect item 0 taken", "t.txt:1: expected an item number (1 or more), got \"0\""},
      {"expect item 3 gone", "t.txt:1: expected taken or untaken, got \"gone\""},
      {"expect panel 3 x", "t.txt:1: expected an item number (1 or more), got \"x\""},
      {"expect zoom 1 2", "t.txt:1: zoom takes a scene, a zoom view and a value"},
      {"expect shell GAME_STARTED yes", "t.txt:1: expected true, false or a number, got \"yes\""},
      {"expect store Game221 full", "t.txt:1: expected record or empty, got \"full\""},
      {"expect sound loud", "t.txt:1: sound takes playing NAME, played NAME N or silent"},
      {"expect sound played Button -1", "t.txt:1: expected a count (0 or more), got \"-1\""},
      {"expect opened", "t.txt:1: opened takes a count"},
      {"expect ads banner-setup 1",
       "t.txt:1: unknown ads call \"banner-setup\" (banner-load, interstitial-load, reward-load, "
       "banner-dispose, interstitial-dispose, interstitial-show, reward-show)"},
      {"expect exited now", "t.txt:1: exited takes no arguments"},
      {"set", "t.txt:1: set takes a name and a value"},
      {"set L", "t.txt:1: set takes a name and a value"},
      {"set 9L x", "t.txt:1: bad variable name \"9L\""},
      {"tap a\ntap b\nexpect L1 frame nine\ntap c", "t.txt:3: expected a frame number (1 or more), got \"nine\""},
      // Over a limit: the message names the limit that was passed.
      {"wait 3600001", "t.txt:1: expected a wait of at most 3600000 ms (an hour), got \"3600001\""},
      {"wait 1e12", "t.txt:1: expected a wait of at most 3600000 ms (an hour), got \"1e12\""},
      {"expect L1 frame 2000000000", "t.txt:1: expected a frame number of at most 1000000000, got \"2000000000\""},
      {"expect opened 1e10", "t.txt:1: expected a count of at most 1000000000, got \"1e10\""},
      {"tap-at 10 -1e300", "t.txt:1: expected stage coordinates within -1000000..1000000, got \"10\" \"-1e300\""},
      {"tap " + std::string(5000, 'a'), "t.txt:1: the line is 5004 bytes long, over the limit of 4096"},
      {"# " + std::string(4095, '#'), "t.txt:1: the line is 4097 bytes long, over the limit of 4096"},
  };
  for (const auto& c : cases) EXPECT_EQ(errorOf(c.text), c.error) << c.text;
}

TEST(ScriptParse, VariablesAreReplacedWithTheValueTheyHaveWhenTheLineRuns) {
  // Each set changes the value for the lines after it, so the two taps get different paths from
  // the same $L. A name may be written bare or in braces, and a comment after a set is not part of
  // the value.
  const ParsedScript parsed = parseScript(
      "set L StartGameMc/MainGameMc1\n"
      "tap $L/RightBtn\n"
      "set L StartGameMc/MainGameMc2   # a later set changes what follows\n"
      "tap ${L}/Clip1\n"
      "set P $L/PAN_MC\n"
      "expect $P/md1 at 45 95\n"
      "set N 3\n"
      "expect $P/score text $N points cost $5\n"
      "set W 250\n"
      "wait $W\n",
      "t.txt");
  ASSERT_FALSE(parsed.error) << parsed.error->describe();
  const auto& c = parsed.script.commands;
  // Ten lines give five commands, because the five set lines act during parsing and leave nothing
  // to run.
  ASSERT_EQ(c.size(), 5u);
  EXPECT_EQ(c[0].path, "StartGameMc/MainGameMc1/RightBtn");
  EXPECT_EQ(c[0].line, 2);
  EXPECT_EQ(c[1].path, "StartGameMc/MainGameMc2/Clip1");
  // P was set from $L, so this path takes two levels of replacement: $P gives the PAN_MC path,
  // which itself begins with the second value of L.
  EXPECT_EQ(c[2].expectation.path, "StartGameMc/MainGameMc2/PAN_MC/md1");
  // $N is replaced even inside verbatim text, but $5 stays as it is, since a variable name can't
  // begin with a digit.
  EXPECT_EQ(c[3].expectation.name, "3 points cost $5");
  // source holds the line after replacement, so it shows the values in use and not the variable
  // names.
  EXPECT_EQ(c[3].source, "expect StartGameMc/MainGameMc2/PAN_MC/score text 3 points cost $5");
  EXPECT_EQ(c[4].duration, 250 * kMillis);
}

TEST(ScriptParse, VariableErrors) {
  struct Case {
    std::string text;
    std::string error;
  };
  const std::vector<Case> cases = {
      {"tap $L/RightBtn", "t.txt:1: undefined variable $L"},
      {"tap $L\nset L x", "t.txt:1: undefined variable $L"},  // defined too late
      {"set A 1\nexpect x text $A and $B", "t.txt:2: undefined variable $B"},
      {"tap ${L", "t.txt:1: unclosed ${ in \"${L\""},
      {"tap ${9}", "t.txt:1: bad variable name \"9\""},
      {"set W soon\nwait $W", "t.txt:2: \"soon\" is not a number"},
      {"set A " + std::string(1000, 'a') + "\ntap $A$A$A$A$A",
       "t.txt:2: the line is over the limit of 4096 bytes once its variables are replaced"},
  };
  for (const auto& c : cases) EXPECT_EQ(errorOf(c.text), c.error) << c.text;

  // A comment is never substituted.
  EXPECT_EQ(errorOf("tap a # see $NOWHERE"), "(no error)");
}

// Each line doubles a variable: 41 lines would ask for 2^41 bytes.
std::string doublingScript() {
  std::string text = "set A xx\n";
  for (int i = 0; i < 40; ++i) text += "set A $A$A\n";
  return text + "tap $A\n";
}

TEST(ScriptLimits, ADoublingVariableStopsAtTheLimit) {
  EXPECT_EQ(errorOf(doublingScript()), "t.txt:11: the value of A is 2048 bytes long, over the limit of 1024");
}

TEST(ScriptLimits, WaitsAddUpToADayAtMost) {
  std::string day;
  // Each wait is the longest a single line may ask for, and 24 of them make 86400000 ms, exactly
  // the limit for the whole script, which still passes.
  for (int hour = 0; hour < 24; ++hour) day += "wait 3600000\n";
  EXPECT_EQ(errorOf(day), "(no error)");
  EXPECT_EQ(errorOf(day + "settle\nwait 1\n"),
            "t.txt:26: the waits of the script add up to over the limit of 86400000 ms (a day)");
}

TEST(ScriptLimits, AScriptOverItsSizeIsRefusedWhole) {
  // Newlines alone parse to no commands and break no other rule, so only the size can be the
  // reason for refusal. The message has no line number because it concerns the script as a whole.
  const std::string big(kMaxScriptBytes + 1, '\n');
  EXPECT_EQ(errorOf(big), "t.txt: the script is 1048577 bytes long, over the limit of 1048576");
  // Dropping one byte leaves exactly 1048576, so the limit itself is still accepted.
  EXPECT_EQ(errorOf(big.substr(1)), "(no error)");

  // The process id in the name keeps test runs going on at the same time from overwriting each
  // other's file.
  const auto file = std::filesystem::temp_directory_path() / ("lockroom-big-" + std::to_string(::getpid()));
  // The unnamed stream is destroyed at the end of this statement, which flushes and closes the
  // file before readScript opens it.
  std::ofstream(file, std::ios::binary) << big << "tap a\n";
  const ParsedScript read = readScript(file.string());
  // Removed before the checks, because a failing ASSERT leaves the test at once and would skip a
  // later clean-up.
  std::filesystem::remove(file);
  ASSERT_TRUE(read.error);
  // readScript names the path it was given and the limit but not the size, unlike the message of
  // parseScript above.
  EXPECT_EQ(read.error->describe(), file.string() + ": the script is over the limit of 1048576 bytes");
}

TEST(ScriptParse, ReadingAFile) {
  const auto dir = std::filesystem::temp_directory_path() / ("lockroom-script-" + std::to_string(::getpid()));
  std::filesystem::create_directories(dir);
  const std::string file = (dir / "walk.txt").string();
  std::ofstream(file) << "tap a\n\nexpect a frame x\n";
  const ParsedScript bad = readScript(file);
  ASSERT_TRUE(bad.error);
  EXPECT_EQ(bad.error->describe(), file + ":3: expected a frame number (1 or more), got \"x\"");

  const ParsedScript missing = readScript((dir / "none.txt").string());
  ASSERT_TRUE(missing.error);
  // The end of the message is the system's own text for a missing file, passed on after the
  // parser's words.
  EXPECT_EQ(missing.error->describe(), (dir / "none.txt").string() + ": cannot read the script: No such file or directory");

  const ParsedScript folder = readScript(dir.string());
  ASSERT_TRUE(folder.error);
  EXPECT_EQ(folder.error->describe(), dir.string() + ": cannot read the script: it is a folder, not a file");

  // Refused at once: reading it would wait for a writer for ever.
  const std::string fifo = (dir / "fifo.txt").string();
  // Fatal, because without the pipe the next call would only meet a missing file and never try
  // this case.
  ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);
  const ParsedScript piped = readScript(fifo);
  ASSERT_TRUE(piped.error);
  EXPECT_EQ(piped.error->describe(), fifo + ": cannot read the script: it is a named pipe (FIFO), not a file");
  std::filesystem::remove_all(dir);
}

}  // namespace
}  // namespace lockroom::test
