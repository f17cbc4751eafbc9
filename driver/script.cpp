/*
 * Turns script text into a list of checked commands, so that a mistake on the last line is found
 * before the first command runs. Each line is split into words, its variables are replaced, and
 * the resulting arguments fill one Command; expect and until share the same expectation parser.
 * Anything wrong is thrown as a BadLine, which the parse loop catches and pairs with the line
 * number, dropping the commands gathered so far. Variables and the sum of waits carry over from
 * line to line, so lines have to be parsed from top to bottom.
 */
#include "driver/script.h"

#include "platform/files/regular_file.h"

#include <cctype>
#include <cerrno>
#include <cmath>
#include <cstring>
#include <filesystem>
#include <map>

#include "platform/runtime/parse_number.h"

namespace lockroom {

std::string ScriptError::describe() const {
  if (line <= 0) return file + ": " + reason;
  return file + ":" + std::to_string(line) + ": " + reason;
}

namespace {

// Thrown inside the parser for the line at hand; turned into a ScriptError by parseScript.
struct BadLine {
  std::string reason;
};

using Variables = std::map<std::string, std::string, std::less<>>;

bool isBlank(char c) { return c == ' ' || c == '\t'; }
// The cast matters: passing a negative char, as bytes of non-ASCII text can be, to isalpha or
// isdigit is undefined behaviour.
bool isNameStart(char c) { return std::isalpha(static_cast<unsigned char>(c)) || c == '_'; }
bool isNameChar(char c) { return isNameStart(c) || std::isdigit(static_cast<unsigned char>(c)); }

// Accepts "_x" and "a1" but not "1a" or an empty string. Both set and ${NAME} rely on it, so a
// name that can be set can also be referred to.
bool isName(std::string_view s) {
  if (s.empty() || !isNameStart(s.front())) return false;
  for (char c : s)
    if (!isNameChar(c)) return false;
  return true;
}

// The first words of the expectations that do not start with a path.
bool isProbeWord(std::string_view w) {
  // Keep this list in step with the words that parseExpectation tests. It stops parseLine from
  // taking "expect shell text true", where "text" is the name of a shell flag, for a text
  // expectation on a clip called "shell".
  for (std::string_view probe : {"input", "flag", "item", "panel", "zoom", "shell", "store", "sound", "opened",
                                 "ads", "exited", "running"})
    if (w == probe) return true;
  return false;
}

std::string inQuotes(std::string_view s) { return "\"" + std::string(s) + "\""; }

// The text is a view into the line, valid only as long as the line's buffer. The offsets (end is
// one past the last character) let parseLine cut out a stretch of the line with its original
// blanks.
struct Word {
  std::string_view text;
  std::size_t begin = 0;
  std::size_t end = 0;
};

// The words of a line up to a comment: a word that starts with '#'.
std::vector<Word> splitWords(std::string_view line) {
  std::vector<Word> words;
  std::size_t i = 0;
  while (i < line.size()) {
    while (i < line.size() && isBlank(line[i])) ++i;
    // '#' counts only at the start of a word: "tap a#b" keeps its whole path, while "tap a #b"
    // ends after "a".
    if (i == line.size() || line[i] == '#') break;
    const std::size_t begin = i;
    while (i < line.size() && !isBlank(line[i])) ++i;
    words.push_back({line.substr(begin, i - begin), begin, i});
  }
  return words;
}

// Replaces $NAME and ${NAME} by the variable's value. A '$' that no name follows stays as it is.
std::string substitute(std::string_view s, const Variables& vars) {
  // Goes through the text once. A value is appended as it stands and not scanned again, so a '$'
  // inside a value cannot start another replacement or a loop.
  std::string out;
  const auto grown = [&out] {
    if (out.size() > kMaxLineBytes)
      throw BadLine{"the line is over the limit of " + std::to_string(kMaxLineBytes) +
                    " bytes once its variables are replaced"};
  };
  for (std::size_t i = 0; i < s.size(); ++i) {
    // Covers ordinary characters and a '$' at the very end, which has nothing after it to look at.
    if (s[i] != '$' || i + 1 == s.size()) {
      out.push_back(s[i]);
      continue;
    }
    std::string_view name;
    std::size_t next = i + 1;
    if (s[next] == '{') {
      // Braces separate a name from what follows: "$ABx" looks up ABx, "${AB}x" looks up AB. An
      // empty "${}" fails as a bad name.
      const auto close = s.find('}', next);
      if (close == std::string_view::npos) throw BadLine{"unclosed ${ in " + inQuotes(s)};
      name = s.substr(next + 1, close - next - 1);
      if (!isName(name)) throw BadLine{"bad variable name " + inQuotes(name)};
      next = close + 1;
    } else if (isNameStart(s[next])) {
      std::size_t end = next;
      while (end < s.size() && isNameChar(s[end])) ++end;
      name = s.substr(next, end - next);
      next = end;
    } else {
      // Only the '$' is consumed here; the next character gets its own pass. So "$$A" gives a '$'
      // followed by the value of A.
      out.push_back('$');
      continue;
    }
    // An unknown name is an error rather than an empty value, so a misspelt variable cannot
    // silently shorten a path. The transparent comparator of the map allows the lookup by
    // string_view without building a string.
    const auto it = vars.find(name);
    if (it == vars.end()) throw BadLine{"undefined variable $" + std::string(name)};
    out += it->second;
    // Checked after each replacement, so a line with many references to a long variable stops
    // early instead of building the whole result first.
    grown();
    // The loop adds one more. For "$AB/c" the name ends before index 3, i becomes 2, and the next
    // pass starts at the '/'.
    i = next - 1;
  }
  return out;
}

double number(const std::string& s) {
  const auto v = parseDecimal(s);
  if (!v) throw BadLine{inQuotes(s) + " is not a number"};
  return *v;
}

// A whole number of at least `min`; `what` names it in the error, e.g. "a frame number".
int wholeNumber(const std::string& s, int min, std::string_view what) {
  // The size test comes first so that a whole number that is too large is told about the upper
  // limit, not about the minimum. Both limits are tested on the double because converting one that
  // does not fit into an int is undefined; 2.5 is refused, not rounded.
  const auto v = parseDecimal(s);
  if (v && *v == std::floor(*v) && *v > kMaxWholeNumber)
    throw BadLine{"expected " + std::string(what) + " of at most " + std::to_string(kMaxWholeNumber) +
                  ", got " + inQuotes(s)};
  if (!v || *v != std::floor(*v) || *v < min)
    throw BadLine{"expected " + std::string(what) + " (" + std::to_string(min) + " or more), got " +
                  inQuotes(s)};
  return static_cast<int>(*v);
}

// Checks the form only; whether the clip exists is settled when the command runs. "." is accepted
// as a complete path.
void checkPath(const std::string& path) {
  if (path == ".") return;
  std::string_view rest = path;
  while (true) {
    const auto slash = rest.find('/');
    // Without a slash, substr takes all that is left, so the last segment is tested too. This
    // refuses "/a", "a//b" and "a/": in the last case the remainder after the slash is empty.
    if (rest.substr(0, slash).empty()) throw BadLine{"empty segment in path " + inQuotes(path)};
    if (slash == std::string_view::npos) break;
    rest = rest.substr(slash + 1);
  }
}

void expectCount(const std::vector<std::string>& args, std::size_t n, std::string_view usage) {
  if (args.size() != n) throw BadLine{std::string(usage)};
}

// The expectation in `args` (the words after `expect`, or after `until`). `text` is the
// verbatim value of a text expectation.
Expectation parseExpectation(const std::vector<std::string>& args, const std::optional<std::string>& text) {
  // The first word picks the form, and whatever matches none of the fixed words is taken as a clip
  // path. A path consisting of just "flag" is therefore read as the flag expectation, while
  // "flag/x" is still a path. Each branch checks its argument count before it reads further
  // arguments.
  Expectation e;
  if (args.empty()) throw BadLine{"missing expectation"};
  const std::string& head = args[0];

  if (head == "input") {
    expectCount(args, 2, "input takes on or off");
    if (args[1] != "on" && args[1] != "off") throw BadLine{"input takes on or off"};
    e.kind = ExpectKind::Input;
    e.on = args[1] == "on";
    return e;
  }
  if (head == "flag") {
    expectCount(args, 3, "flag takes a flag number and a value 0 or 1");
    e.kind = ExpectKind::Flag;
    e.index = wholeNumber(args[1], 1, "a flag number");
    const auto v = parseDecimal(args[2]);
    if (!v || (*v != 0 && *v != 1)) throw BadLine{"expected a flag value 0 or 1, got " + inQuotes(args[2])};
    e.value = *v;
    return e;
  }
  if (head == "item") {
    expectCount(args, 3, "item takes an item number and taken or untaken");
    e.kind = ExpectKind::Item;
    e.index = wholeNumber(args[1], 1, "an item number");
    if (args[2] != "taken" && args[2] != "untaken")
      throw BadLine{"expected taken or untaken, got " + inQuotes(args[2])};
    e.on = args[2] == "taken";
    return e;
  }
  if (head == "panel") {
    e.kind = ExpectKind::Panel;
    // No count is checked: "panel" alone gives an empty list. Order and repeats are kept as
    // written.
    for (std::size_t i = 1; i < args.size(); ++i) e.items.push_back(wholeNumber(args[i], 1, "an item number"));
    return e;
  }
  if (head == "zoom") {
    expectCount(args, 4, "zoom takes a scene, a zoom view and a value");
    e.kind = ExpectKind::Zoom;
    e.scene = wholeNumber(args[1], 1, "a scene number");
    e.index = wholeNumber(args[2], 1, "a zoom view number");
    e.value = wholeNumber(args[3], 0, "a zoom status");
    return e;
  }
  if (head == "shell") {
    expectCount(args, 3, "shell takes a flag name and a value");
    e.kind = ExpectKind::Shell;
    e.name = args[1];
    // The two kinds of value go to different fields: true and false set on and leave shellNumber
    // unset, while a number sets shellNumber. Whether shellNumber is set tells them apart.
    if (args[2] == "true" || args[2] == "false") {
      e.on = args[2] == "true";
    } else {
      e.shellNumber = parseDecimal(args[2]);
      if (!e.shellNumber) throw BadLine{"expected true, false or a number, got " + inQuotes(args[2])};
    }
    return e;
  }
  if (head == "store") {
    expectCount(args, 3, "store takes a store name and record or empty");
    e.kind = ExpectKind::Store;
    e.name = args[1];
    if (args[2] != "record" && args[2] != "empty")
      throw BadLine{"expected record or empty, got " + inQuotes(args[2])};
    e.on = args[2] == "record";
    return e;
  }
  if (head == "sound") {
    // Each form needs its own word count, so "sound playing" without a name falls through to the
    // usage error.
    constexpr std::string_view usage = "sound takes playing NAME, played NAME N or silent";
    if (args.size() == 2 && args[1] == "silent") {
      e.kind = ExpectKind::SoundSilent;
    } else if (args.size() == 3 && args[1] == "playing") {
      e.kind = ExpectKind::SoundPlaying;
      e.name = args[2];
    } else if (args.size() == 4 && args[1] == "played") {
      e.kind = ExpectKind::SoundPlayed;
      e.name = args[2];
      e.value = wholeNumber(args[3], 0, "a count");
    } else {
      throw BadLine{std::string(usage)};
    }
    return e;
  }
  if (head == "opened") {
    expectCount(args, 2, "opened takes a count");
    e.kind = ExpectKind::Opened;
    e.value = wholeNumber(args[1], 0, "a count");
    return e;
  }
  if (head == "ads") {
    expectCount(args, 3, "ads takes a call and a count");
    // The error message below repeats these names, so a new call has to be added in both places.
    static const char* const kCalls[] = {"banner-load",          "interstitial-load", "reward-load",
                                         "banner-dispose",       "interstitial-dispose",
                                         "interstitial-show",    "reward-show"};
    bool known = false;
    for (const char* call : kCalls) known = known || args[1] == call;
    if (!known)
      throw BadLine{"unknown ads call " + inQuotes(args[1]) +
                    " (banner-load, interstitial-load, reward-load, banner-dispose, "
                    "interstitial-dispose, interstitial-show, reward-show)"};
    e.kind = ExpectKind::Ads;
    e.name = args[1];
    e.value = wholeNumber(args[2], 0, "a count");
    return e;
  }
  if (head == "exited" || head == "running") {
    expectCount(args, 1, head + " takes no arguments");
    e.kind = head == "exited" ? ExpectKind::Exited : ExpectKind::Running;
    return e;
  }

  // PATH PROPERTY ...
  checkPath(head);
  // From here on the second word names the property, and the arguments after it start at args[2].
  e.path = head;
  if (args.size() < 2)
    throw BadLine{"expected label, frame, visible, hidden, absent, text, at, x or y after the path"};
  const std::string& what = args[1];
  if (what == "label") {
    expectCount(args, 3, "label takes one name");
    e.kind = ExpectKind::Label;
    e.name = args[2];
  } else if (what == "frame") {
    expectCount(args, 3, "frame takes one frame number");
    e.kind = ExpectKind::Frame;
    e.value = wholeNumber(args[2], 1, "a frame number");
  } else if (what == "visible" || what == "hidden" || what == "absent") {
    expectCount(args, 2, what + " takes no arguments");
    e.kind = what == "visible" ? ExpectKind::Visible : what == "hidden" ? ExpectKind::Hidden : ExpectKind::Absent;
  } else if (what == "text") {
    e.kind = ExpectKind::Text;
    e.name = text.value_or("");
  } else if (what == "at") {
    expectCount(args, 4, "at takes two numbers X Y");
    e.kind = ExpectKind::At;
    e.x = number(args[2]);
    e.y = number(args[3]);
  } else if (what == "x" || what == "y") {
    expectCount(args, 3, what + " takes one number");
    e.kind = what == "x" ? ExpectKind::X : ExpectKind::Y;
    e.value = number(args[2]);
  } else {
    throw BadLine{"unknown expectation " + inQuotes(what)};
  }
  return e;
}

// Serves a single parse: parse() moves the result out, and the variables and the wait total are
// never reset.
class ScriptParser {
 public:
  explicit ScriptParser(std::string file) { parsed_.script.file = std::move(file); }

  ParsedScript parse(std::string_view text) {
    // Needed here as well as in readScript, since parseScript accepts text that did not come
    // through a file read.
    if (text.size() > kMaxScriptBytes) {
      parsed_.error = ScriptError{parsed_.script.file, 0,
                                  "the script is " + std::to_string(text.size()) + " bytes long, over the limit of " +
                                      std::to_string(kMaxScriptBytes)};
      return std::move(parsed_);
    }
    int lineNo = 0;
    std::size_t pos = 0;
    while (pos <= text.size()) {
      const auto nl = text.find('\n', pos);
      std::string_view line = text.substr(pos, nl == std::string_view::npos ? std::string_view::npos : nl - pos);
      ++lineNo;
      // Files with Windows line ends leave a '\r' here. It does not count as a blank, so it would
      // otherwise stick to the last word.
      if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
      try {
        // Limits the line as written; substitute applies the same limit again to what the
        // variables make of it.
        if (line.size() > kMaxLineBytes)
          throw BadLine{"the line is " + std::to_string(line.size()) + " bytes long, over the limit of " +
                        std::to_string(kMaxLineBytes)};
        parseLine(line, lineNo);
      } catch (const BadLine& bad) {
        parsed_.error = ScriptError{parsed_.script.file, lineNo, bad.reason};
        // A failed parse must not hand over the commands read so far, or a caller that overlooked
        // the error could run half a script.
        parsed_.script.commands.clear();
        return std::move(parsed_);
      }
      if (nl == std::string_view::npos) break;
      pos = nl + 1;
    }
    return std::move(parsed_);
  }

 private:
  // A script has no branches, so the value a $NAME has when its line runs is the value of the
  // last `set` above it: substituting while parsing gives the same result and lets every
  // argument be checked before the run starts.
  void parseLine(std::string_view line, int lineNo) {
    const auto words = splitWords(line);
    if (words.empty()) return;
    // The first word is taken literally: variables are replaced in the arguments, not in the
    // command name.
    const std::string keyword(words[0].text);

    if (keyword == "set") {
      if (words.size() < 3) throw BadLine{"set takes a name and a value"};
      if (!isName(words[1].text)) throw BadLine{"bad variable name " + inQuotes(words[1].text)};
      // Taken from the line rather than joined from the words, so inner blanks survive while a
      // trailing comment is cut: "set A x  y # note" stores "x  y".
      const auto raw = line.substr(words[2].begin, words.back().end - words[2].begin);
      // Expanded before it is stored, so a variable may build on its own earlier value: with A as
      // "room", "set A $A/door" makes it "room/door".
      std::string value = substitute(raw, vars_);
      // Without a limit, repeating "set A $A$A" would double the value each time; ten such lines
      // turn 1 byte into 1024.
      if (value.size() > kMaxVariableBytes)
        throw BadLine{"the value of " + std::string(words[1].text) + " is " + std::to_string(value.size()) +
                      " bytes long, over the limit of " + std::to_string(kMaxVariableBytes)};
      vars_[std::string(words[1].text)] = std::move(value);
      return;
    }

    // The value of a text expectation is the rest of the line after "text" and one blank.
    std::optional<std::string> text;
    std::size_t argWords = words.size();
    const bool takesExpectation = keyword == "expect" || keyword == "until";
    // Decided on the words as written, before any replacement, because the text has to be cut from
    // the original line.
    if (takesExpectation && words.size() >= 3 && words[2].text == "text" && !isProbeWord(words[1].text)) {
      std::string_view rest = line.substr(words[2].end);
      // Drops exactly one separating blank. Any further blanks, trailing blanks and '#' belong to
      // the expected text, so this line form cannot carry a comment.
      if (!rest.empty() && isBlank(rest.front())) rest.remove_prefix(1);
      text = substitute(rest, vars_);
      argWords = 3;
    }
    std::vector<std::string> args;
    // Replacement happens after splitting, so a value with blanks in it stays one argument: with P
    // as "room/door 1", "tap $P" has a single path. For a text expectation argWords is 3, which
    // leaves just the path and the word "text".
    for (std::size_t i = 1; i < argWords; ++i) args.push_back(substitute(words[i].text, vars_));

    Command c;
    c.line = lineNo;
    // Rebuilt with the variables replaced and single blanks between arguments, so a failure
    // message shows the values that were really used.
    c.source = keyword;
    for (const auto& a : args) c.source += " " + a;
    if (text && !text->empty()) c.source += " " + *text;
    parseCommand(keyword, args, text, c);
    // Only wait lines are summed; settle and until have their own limit at run time. With single
    // waits capped at an hour, 24 full ones reach exactly a day and pass, and any longer wait
    // added after them fails.
    if (c.kind == CommandKind::Wait) {
      waited_ += c.duration;
      if (waited_ > static_cast<Micros>(kMaxTotalWaitMs) * kMillis)
        throw BadLine{"the waits of the script add up to over the limit of " + msText(kMaxTotalWaitMs) + " (a day)"};
    }
    parsed_.script.commands.push_back(std::move(c));
  }

  // Goes through a whole number because to_string on a double would print six decimals.
  static std::string msText(double ms) { return std::to_string(static_cast<long long>(ms)) + " ms"; }

  // Fills in the kind and the fields that belong to it, and leaves the other fields of the Command
  // as they were. The exception thrown on a bad argument discards the half-filled command.
  static void parseCommand(const std::string& keyword, const std::vector<std::string>& args,
                           const std::optional<std::string>& text, Command& c) {
    if (keyword == "tap" || keyword == "try-tap" || keyword == "press") {
      expectCount(args, 1, keyword + " takes one path");
      checkPath(args[0]);
      c.kind = keyword == "tap" ? CommandKind::Tap : keyword == "press" ? CommandKind::Press : CommandKind::TryTap;
      c.path = args[0];
    } else if (keyword == "tap-at") {
      expectCount(args, 2, "tap-at takes two numbers X Y");
      c.kind = CommandKind::TapAt;
      c.x = number(args[0]);
      c.y = number(args[1]);
      // The message spells the bounds out, so it has to change together with kMaxTapCoordinate.
      if (std::abs(c.x) > kMaxTapCoordinate || std::abs(c.y) > kMaxTapCoordinate)
        throw BadLine{"expected stage coordinates within -1000000..1000000, got " + inQuotes(args[0]) + " " +
                      inQuotes(args[1])};
    } else if (keyword == "wait") {
      expectCount(args, 1, "wait takes a number of milliseconds");
      const double ms = number(args[0]);
      // Both range checks come before the rounding below, since llround gives no meaningful result
      // for a value too large for its type. Fractions of a millisecond are kept, to the nearest
      // unit of Micros.
      if (ms < 0) throw BadLine{"expected a wait of 0 ms or more, got " + inQuotes(args[0])};
      if (ms > kMaxWaitMs)
        throw BadLine{"expected a wait of at most " + msText(kMaxWaitMs) + " (an hour), got " + inQuotes(args[0])};
      c.kind = CommandKind::Wait;
      c.duration = std::llround(ms * static_cast<double>(kMillis));
    } else if (keyword == "settle" || keyword == "restart") {
      expectCount(args, 0, keyword + " takes no arguments");
      c.kind = keyword == "settle" ? CommandKind::Settle : CommandKind::Restart;
    } else if (keyword == "until") {
      if (args.empty()) throw BadLine{"until takes an expectation"};
      // Caught separately because "expect" would otherwise be taken for a clip path and give a
      // misleading message.
      if (args[0] == "expect") throw BadLine{"until takes an expectation without the word expect"};
      c.kind = CommandKind::Until;
      c.expectation = parseExpectation(args, text);
    } else if (keyword == "expect") {
      if (args.empty()) throw BadLine{"expect takes an expectation"};
      c.kind = CommandKind::Expect;
      c.expectation = parseExpectation(args, text);
    } else if (keyword == "key") {
      constexpr std::string_view usage = "key takes back, menu or search";
      expectCount(args, 1, usage);
      c.kind = CommandKind::Key;
      if (args[0] == "back")
        c.key = DeviceKey::Back;
      else if (args[0] == "menu")
        c.key = DeviceKey::Menu;
      else if (args[0] == "search")
        c.key = DeviceKey::Search;
      else
        throw BadLine{std::string(usage)};
    } else if (keyword == "focus") {
      expectCount(args, 1, "focus takes lost or gained");
      if (args[0] != "lost" && args[0] != "gained") throw BadLine{"focus takes lost or gained"};
      c.kind = CommandKind::Focus;
      c.on = args[0] == "gained";
    } else if (keyword == "network") {
      expectCount(args, 1, "network takes up or down");
      if (args[0] != "up" && args[0] != "down") throw BadLine{"network takes up or down"};
      c.kind = CommandKind::Network;
      c.on = args[0] == "up";
    } else if (keyword == "ad") {
      expectCount(args, 2, "ad takes a kind (banner, interstitial, reward) and an event (loaded, failed, closed, finished)");
      c.kind = CommandKind::Ad;
      if (args[0] == "banner")
        c.adKind = AdKind::Banner;
      else if (args[0] == "interstitial")
        c.adKind = AdKind::Interstitial;
      else if (args[0] == "reward")
        c.adKind = AdKind::Reward;
      else
        throw BadLine{"unknown ad kind " + inQuotes(args[0]) + " (banner, interstitial, reward)"};
      const std::string& event = args[1];
      if (event != "loaded" && event != "failed" && event != "closed" && event != "finished")
        throw BadLine{"unknown ad event " + inQuotes(event) + " (loaded, failed, closed, finished)"};
      // Depends on the kind having been set above, so the kind has to be parsed before the event.
      if (event == "finished" && c.adKind != AdKind::Reward) throw BadLine{"only a reward ad can be finished"};
      c.adEvent = event;
    } else if (keyword == "shot") {
      if (args.size() != 1 && args.size() != 3)
        throw BadLine{"shot takes one file name ending in .png, and may take a width and a height"};
      // The length test refuses a bare ".png" and also keeps size() - 4 from wrapping around on
      // shorter names. The comparison is case-sensitive, so "a.PNG" is refused.
      if (args[0].size() <= 4 || args[0].substr(args[0].size() - 4) != ".png")
        throw BadLine{"shot takes one file name ending in .png"};
      c.kind = CommandKind::Shot;
      c.path = args[0];
      // Width and height come together or not at all; a single number was already refused by the
      // count test.
      if (args.size() == 3) {
        const auto side = [](const std::string& s, const char* what) {
          const int n = wholeNumber(s, 1, what);
          if (n > kMaxShotSide)
            throw BadLine{"expected " + std::string(what) + " of at most " + std::to_string(kMaxShotSide) +
                          " pixels, got " + inQuotes(s)};
          return n;
        };
        c.width = side(args[1], "a width");
        c.height = side(args[2], "a height");
      }
    } else {
      throw BadLine{"unknown command " + inQuotes(keyword)};
    }
  }

  ParsedScript parsed_;
  // The values as of the line being parsed; a later set of the same name overwrites the earlier
  // one.
  Variables vars_;
  Micros waited_ = 0;  // all waits so far
};

}  // namespace

// Uses a new parser for each call, so no variables or wait totals pass from one script to another.
ParsedScript parseScript(std::string_view text, std::string file) {
  return ScriptParser(std::move(file)).parse(text);
}

ParsedScript readScript(const std::string& path) {
  // The limit is given to the read itself, so an oversized file is reported through tooLarge
  // instead of reaching the parser.
  const FileBytes read = readRegularFile(path, kMaxScriptBytes);
  if (!read.bytes) {
    ParsedScript failed;
    failed.script.file = path;
    failed.error = ScriptError{path, 0, read.tooLarge ? "the script is over the limit of " +
                                                            std::to_string(kMaxScriptBytes) + " bytes"
                                                      : "cannot read the script: " + read.error};
    return failed;
  }
  // The parser works on views into these bytes, which live until this returns; what it stores in
  // the commands are strings of their own.
  return parseScript(*read.bytes, path);
}

}  // namespace lockroom
