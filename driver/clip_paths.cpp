/*
 * Turns slash-separated paths into clips, and clips and numbers back into the text that messages
 * use. The lookup goes down one child per segment and stops at the first name it cannot find.
 */
#include "driver/clip_paths.h"

#include <charconv>
#include <cmath>
#include <vector>

namespace lockroom {

PathLookup resolveClipPath(Clip* root, std::string_view path) {
  if (!root) return {nullptr, "no main clip on the stage"};
  Clip* at = root;
  std::string walked;  // the segments resolved so far, as written
  while (!path.empty()) {
    const auto slash = path.find('/');
    const auto segment = path.substr(0, slash);
    // Without another slash the rest becomes empty and the loop ends. Skipped segments make
    // "./a//b" resolve like "a/b".
    path = slash == std::string_view::npos ? std::string_view{} : path.substr(slash + 1);
    if (segment.empty() || segment == ".") continue;
    Clip* next = at->child(segment);
    if (!next) {
      const std::string where = walked.empty() ? "the main clip" : walked;
      return {nullptr, "no child \"" + std::string(segment) + "\" in " + where};
    }
    if (!walked.empty()) walked += '/';
    walked += segment;
    at = next;
  }
  return {at, {}};
}

std::string describeHit(const Clip& hit) {
  if (hit.name().empty() && hit.parent()) {
    std::string what = clipPath(*hit.parent());
    if (hit.isPicture()) return what + " (picture " + hit.pictureFile() + ")";
    if (hit.isText()) return what + " (a text field)";
    return what;
  }
  return clipPath(hit);
}

std::string formatNumber(double v) {
  if (v == 0) return "0";  // no "-0"
  // The size is tested before the cast, so the value always fits a long long: 12.0 prints as "12",
  // while 12.5, NaN and huge values go to to_chars.
  if (std::abs(v) < 1e15 && v == std::floor(v)) return std::to_string(static_cast<long long>(v));
  char buf[64];
  const auto result = std::to_chars(buf, buf + sizeof buf, v);
  return std::string(buf, result.ptr);
}

}  // namespace lockroom
