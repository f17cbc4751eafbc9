#include "desktop/render/svg_raster.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdlib>
#include <utility>
#include <vector>

#include <SDL_image.h>

namespace lockroom {

namespace {

struct Attribute {
  std::string name;
  std::string value;
  std::string_view raw;  // as written, for attributes kept unchanged
};

bool isSpace(char c) { return std::isspace(static_cast<unsigned char>(c)) != 0; }

// Position of the '<' of the first element, past the prolog, comments and doctype.
std::size_t firstElement(std::string_view doc) {
  std::size_t at = 0;
  while ((at = doc.find('<', at)) != std::string_view::npos) {
    const auto rest = doc.substr(at);
    std::size_t end;
    if (rest.starts_with("<!--"))
      end = doc.find("-->", at + 4), end = end == std::string_view::npos ? end : end + 3;
    else if (rest.starts_with("<?"))
      end = doc.find("?>", at + 2), end = end == std::string_view::npos ? end : end + 2;
    else if (rest.starts_with("<!"))
      end = doc.find('>', at + 2), end = end == std::string_view::npos ? end : end + 1;
    else
      return at;
    if (end == std::string_view::npos) return end;
    at = end;
  }
  return at;
}

// A length in pixels ("120", "120px"); nullopt for other units or no number.
std::optional<double> pixels(const std::string& value) {
  const char* begin = value.c_str();
  char* end = nullptr;
  const double v = std::strtod(begin, &end);
  if (end == begin || !(v > 0) || !std::isfinite(v)) return std::nullopt;
  std::string_view unit(end);
  while (!unit.empty() && isSpace(unit.back())) unit.remove_suffix(1);
  if (!unit.empty() && unit != "px") return std::nullopt;
  return v;
}

std::string number(double v) {
  char buf[32];
  SDL_snprintf(buf, sizeof buf, "%.6g", v);
  return buf;
}

}  // namespace


namespace {

struct Tag {
  std::size_t start = 0;  // the '<'
  std::size_t end = 0;    // the '>' or "/>" that closes it
  std::vector<Attribute> attributes;
};

// The start tag whose '<' is at `start` and whose name is `nameLength` characters long.
std::optional<Tag> parseTag(std::string_view doc, std::size_t start, std::size_t nameLength) {
  Tag tag;
  tag.start = start;
  std::size_t at = start + 1 + nameLength;
  while (at < doc.size()) {
    while (at < doc.size() && isSpace(doc[at])) ++at;
    if (at >= doc.size()) break;
    if (doc[at] == '>' || doc.substr(at, 2) == "/>") {
      tag.end = at;
      return tag;
    }
    const std::size_t nameStart = at;
    while (at < doc.size() && doc[at] != '=' && !isSpace(doc[at]) && doc[at] != '>') ++at;
    Attribute a;
    a.name = std::string(doc.substr(nameStart, at - nameStart));
    while (at < doc.size() && isSpace(doc[at])) ++at;
    if (at >= doc.size() || doc[at] != '=') return std::nullopt;
    ++at;
    while (at < doc.size() && isSpace(doc[at])) ++at;
    if (at >= doc.size() || (doc[at] != '"' && doc[at] != '\'')) return std::nullopt;
    const char quote = doc[at];
    const std::size_t close = doc.find(quote, at + 1);
    if (close == std::string_view::npos) return std::nullopt;
    a.value = std::string(doc.substr(at + 1, close - at - 1));
    at = close + 1;
    a.raw = doc.substr(nameStart, at - nameStart);
    tag.attributes.push_back(std::move(a));
  }
  return std::nullopt;
}

// A plain number with nothing after it ("0.5", " 1 "); nullopt for units, percentages or words.
std::optional<double> plainNumber(const std::string& value) {
  const char* begin = value.c_str();
  char* end = nullptr;
  const double v = std::strtod(begin, &end);
  if (end == begin) return std::nullopt;
  while (*end && isSpace(*end)) ++end;
  if (*end) return std::nullopt;
  return v;
}

}  // namespace

// A number as SDL_image's rasteriser reads one: [+-]digits[.digits][e[+-]digits], at least one digit.
std::optional<double> svgNumber(std::string_view text, std::size_t& at) {
  const std::size_t start = at;
  auto digits = [&] {
    const std::size_t from = at;
    while (at < text.size() && std::isdigit(static_cast<unsigned char>(text[at]))) ++at;
    return at - from;
  };
  if (at < text.size() && (text[at] == '+' || text[at] == '-')) ++at;
  std::size_t count = digits();
  if (at < text.size() && text[at] == '.') {
    ++at;
    count += digits();
  }
  if (count == 0) return std::nullopt;
  if (at < text.size() && (text[at] == 'e' || text[at] == 'E')) {
    std::size_t e = at + 1;
    if (e < text.size() && (text[e] == '+' || text[e] == '-')) ++e;
    const std::size_t save = at;
    at = e;
    if (digits() == 0) at = save;
  }
  const double v = std::strtod(std::string(text.substr(start, at - start)).c_str(), nullptr);
  if (!std::isfinite(v)) return std::nullopt;
  return v;
}

constexpr std::size_t kMaxRootAttributes = 64;
// No coordinate of a picture comes near this; beyond it SDL_image's floats lose their way.
constexpr double kMaxSvgNumber = 1e9;

bool isXmlName(std::string_view name) {
  const auto start = [](char c) { return std::isalpha(static_cast<unsigned char>(c)) || c == '_' || c == ':'; };
  if (name.empty() || !start(name[0])) return false;
  return std::all_of(name.begin(), name.end(), [&](char c) {
    return start(c) || std::isdigit(static_cast<unsigned char>(c)) || c == '-' || c == '.';
  });
}

// "minx miny width height", separated by blanks or commas, with a positive width and height.
bool goodViewBox(std::string_view text) {
  double n[4];
  std::size_t at = 0;
  for (double& v : n) {
    while (at < text.size() && (isSpace(text[at]) || text[at] == ',')) ++at;
    const auto got = svgNumber(text, at);
    if (!got) return false;
    v = *got;
  }
  while (at < text.size() && isSpace(text[at])) ++at;
  return at == text.size() && n[2] > 0 && n[3] > 0;
}

// Whether "<name" starts an element at `at`: the name is followed by a blank, '/' or '>'.
bool elementAt(std::string_view doc, std::size_t at, std::string_view name) {
  if (doc.substr(at + 1, name.size()) != name) return false;
  const std::size_t next = at + 1 + name.size();
  return next == doc.size() || isSpace(doc[next]) || doc[next] == '>' || doc[next] == '/';
}

// A tag as SDL_image's own reader takes one, which is not how XML reads it: a tag runs from a '<'
// outside a tag to the next '>', quotes or not; its name runs to the first blank (so "<stop/>" is
// no stop); an attribute's name runs to a blank or '=', and its value is what stands between the
// next quote and the same quote again, whatever came between.
struct ReaderTag {
  std::string_view name;
  bool closing = false;      // </name>
  bool selfClosing = false;  // <name ... />: opened and closed at once
  std::vector<std::pair<std::string_view, std::string_view>> attributes;
};

std::vector<ReaderTag> readerTags(std::string_view doc) {
  std::vector<ReaderTag> tags;
  for (std::size_t open = doc.find('<'); open != std::string_view::npos;) {
    const std::size_t close = doc.find('>', open + 1);
    if (close == std::string_view::npos) break;
    std::string_view s = doc.substr(open + 1, close - open - 1);
    open = doc.find('<', close + 1);
    auto skipBlanks = [&] {
      while (!s.empty() && isSpace(s.front())) s.remove_prefix(1);
    };
    skipBlanks();
    ReaderTag tag;
    if (!s.empty() && s.front() == '/') tag.closing = true, s.remove_prefix(1);
    if (s.empty() || s.front() == '?' || s.front() == '!') continue;
    std::size_t at = 0;
    while (at < s.size() && !isSpace(s[at])) ++at;
    tag.name = s.substr(0, at);
    s.remove_prefix(std::min(at + 1, s.size()));
    while (!tag.closing) {
      skipBlanks();
      if (s.empty()) break;
      if (s.front() == '/') {
        tag.selfClosing = true;
        break;
      }
      at = 0;
      while (at < s.size() && !isSpace(s[at]) && s[at] != '=') ++at;
      const std::string_view name = s.substr(0, at);
      s.remove_prefix(std::min(at + 1, s.size()));
      const std::size_t quote = s.find_first_of("\"'");
      if (quote == std::string_view::npos) break;
      const std::size_t end = s.find(s[quote], quote + 1);
      tag.attributes.emplace_back(name, s.substr(quote + 1, end == std::string_view::npos ? end : end - quote - 1));
      s.remove_prefix(end == std::string_view::npos ? s.size() : end + 1);
    }
    tags.push_back(std::move(tag));
  }
  return tags;
}

bool isGradient(std::string_view name) { return name == "linearGradient" || name == "radialGradient"; }

// The elements SDL_image's reader draws.
bool isShape(std::string_view name) {
  static constexpr std::string_view kShapes[] = {"path", "rect", "circle", "ellipse", "line", "polyline", "polygon"};
  return std::find(std::begin(kShapes), std::end(kShapes), name) != std::end(kShapes);
}

// SDL_image's rasteriser reads past a gradient of one stop. Its reader gives each stop to the
// gradient begun last, wherever the stop stands, and makes a shape's gradient when it meets the
// shape, from the stops given so far; a gradient with no stops borrows those of the one it names.
// So no gradient may have one stop, at the end or at any shape.
bool hasGradientOfOneStop(const std::vector<ReaderTag>& tags) {
  int stops = -1;  // of the gradient begun last; -1 before the first
  for (const ReaderTag& tag : tags) {
    if (tag.closing) continue;
    const bool gradient = isGradient(tag.name);
    if ((gradient || isShape(tag.name)) && stops == 1)
      return true;
    if (gradient)
      stops = 0;
    else if (tag.name == "stop" && stops >= 0)
      ++stops;
  }
  return stops == 1;
}

// One function of a transform list, with its numbers.
struct TransformFunction {
  std::string_view name;
  double n[6] = {};
  unsigned count = 0;
};

// The functions of a transform list written in full, each with as many numbers as it takes;
// nullopt for one that is not: SDL_image's reader multiplies in numbers it never read for
// "rotate(1 2)", "matrix(1 2 3)", "scale()" or a function without its ')'.
std::optional<std::vector<TransformFunction>> readTransform(std::string_view text) {
  struct Kind {
    std::string_view name;
    unsigned counts;  // bit n: takes n numbers
  };
  static constexpr Kind kKinds[] = {{"matrix", 1u << 6},           {"translate", 6u},   {"scale", 6u},
                                    {"rotate", 1u << 1 | 1u << 3}, {"skewX", 1u << 1}, {"skewY", 1u << 1}};
  std::vector<TransformFunction> functions;
  std::size_t at = 0;
  auto blanks = [&] {
    while (at < text.size() && isSpace(text[at])) ++at;
  };
  blanks();
  while (at < text.size()) {
    const Kind* kind = nullptr;
    for (const Kind& k : kKinds)
      if (text.substr(at, k.name.size()) == k.name) kind = &k;
    if (!kind) return std::nullopt;
    TransformFunction& function = functions.emplace_back();
    function.name = kind->name;
    at += kind->name.size();
    blanks();
    if (at == text.size() || text[at] != '(') return std::nullopt;
    ++at;
    blanks();
    bool comma = false;
    while (at == text.size() || text[at] != ')') {
      const auto number = svgNumber(text, at);
      if (!number || function.count == 6) return std::nullopt;
      function.n[function.count++] = *number;
      const std::size_t end = at;
      blanks();
      comma = at < text.size() && text[at] == ',';
      if (comma) {
        ++at;
        blanks();
      } else if (at == end && (at == text.size() || text[at] != ')')) {
        return std::nullopt;  // "1.5.5": numbers run together
      }
    }
    if (comma || !(kind->counts >> function.count & 1u)) return std::nullopt;
    ++at;
    blanks();
    if (at < text.size() && text[at] == ',') {
      ++at;
      blanks();
      if (at == text.size()) return std::nullopt;
    }
  }
  return functions;
}

// Whether a "url(" stands in the text without a ')' after it: SDL_image's reader copies the name
// of a paint's gradient up to the ')', reading past the end of the value when there is none.
bool hasUnclosedUrl(std::string_view text) {
  const std::size_t url = text.rfind("url(");
  return url != std::string_view::npos && text.find(')', url) == std::string_view::npos;
}

// What SDL_image would misread in the attributes of an element, of a gradient or in a style:
// a transform not written in full, a paint's url() without its ')'.
std::string attributeProblem(const std::vector<ReaderTag>& tags) {
  const auto badTransform = [](std::string_view transform) {
    return "the transform \"" + std::string(transform.substr(0, 80)) + "\" is not functions, each with all its numbers";
  };
  const auto badUrl = [](std::string_view value) {
    return "the value \"" + std::string(value.substr(0, 80)) + "\" has a url( without its ')'";
  };
  for (const ReaderTag& tag : tags) {
    for (const auto& [name, value] : tag.attributes) {
      if ((name == "transform" || name == "gradientTransform") && !readTransform(value)) return badTransform(value);
      if (name != "style") {
        if (hasUnclosedUrl(value)) return badUrl(value);
        continue;
      }
      for (std::size_t start = 0; start <= value.size();) {
        const std::size_t end = std::min(value.find(';', start), value.size());
        std::string_view declaration = value.substr(start, end - start);
        start = end + 1;
        if (hasUnclosedUrl(declaration)) return badUrl(declaration);
        std::string_view property = declaration.substr(0, declaration.find(':'));
        while (!property.empty() && isSpace(property.front())) property.remove_prefix(1);
        while (!property.empty() && isSpace(property.back())) property.remove_suffix(1);
        // In a style its value is cut to 511 characters; there it must be an attribute.
        if (property == "transform") return badTransform(declaration);
      }
    }
  }
  return {};
}

// How a transform list scales what it moves: the factor of its areas, and a bound
// on how far it stretches a length (the product of each function's Frobenius norm).
struct Scaling {
  double area = 1;
  double stretch = 1;
};

Scaling scalingOf(const std::vector<TransformFunction>& functions) {
  Scaling total;
  for (const TransformFunction& f : functions) {
    const double* n = f.n;
    Scaling one;
    if (f.name == "matrix") {
      one.area = n[0] * n[3] - n[1] * n[2];
      one.stretch = std::sqrt(n[0] * n[0] + n[1] * n[1] + n[2] * n[2] + n[3] * n[3]);
    } else if (f.name == "scale") {
      const double sy = f.count == 2 ? n[1] : n[0];
      one.area = n[0] * sy;
      one.stretch = std::max(std::fabs(n[0]), std::fabs(sy));
    } else if (f.name == "skewX" || f.name == "skewY") {
      const double tan = std::tan(n[0] / 180 * 3.14159265358979323846);
      one.stretch = std::sqrt(2 + tan * tan);
    }  // a rotation or a translation keeps lengths
    total.area *= one.area;
    total.stretch *= one.stretch;
  }
  return total;
}

// SDL_image multiplies the transforms of a shape and of the groups around it, in a stack of 128
// that its own <defs> do not enter but whose </g> still leave. The product of a shape painted
// with a url() it inverts, and one that squeezes the shape flat (its area scaled by less than
// 10^-6; 10^-5 here, to leave room for its floats) it leaves as memory never written; a product
// that stretches beyond 10^9 leaves a float's reach. Gradients, stops and the <svg> itself add
// their transforms to the group they stand in.
bool hasFlattenedShape(const std::vector<ReaderTag>& tags, bool paintsWithUrl) {
  constexpr std::size_t kStack = 128;
  std::vector<Scaling> stack{Scaling{}};
  bool inDefs = false;
  const auto apply = [](Scaling& to, const ReaderTag& tag) {
    for (const auto& [name, value] : tag.attributes) {
      if (name != "transform") continue;
      const auto functions = readTransform(value);
      if (!functions) continue;  // refused before, as a transform not written in full
      const Scaling by = scalingOf(*functions);
      to.area *= by.area;
      to.stretch *= by.stretch;
    }
  };
  for (const ReaderTag& tag : tags) {
    if (!tag.closing) {
      const bool paint = isGradient(tag.name) || tag.name == "stop";
      if (paint || (!inDefs && tag.name == "svg")) {
        apply(stack.back(), tag);
      } else if (!inDefs && tag.name == "defs") {
        inDefs = true;
      } else if (!inDefs && (tag.name == "g" || isShape(tag.name))) {
        if (stack.size() < kStack) stack.push_back(stack.back());
        apply(stack.back(), tag);
        const Scaling& now = stack.back();
        if (isShape(tag.name)) {
          if (!(now.stretch <= 1e9) || (paintsWithUrl && !(std::fabs(now.area) >= 1e-5))) return true;
          if (stack.size() > 1) stack.pop_back();
        }
      }
    }
    if (tag.closing || tag.selfClosing) {
      if (tag.name == "g" && stack.size() > 1) stack.pop_back();
      if (tag.name == "defs") inDefs = false;
    }
  }
  return false;
}

// A number as SDL_image's reader computes it, before it becomes a float: it keeps 63 characters
// of it, reads the digits before and after the point as 64-bit integers (which stop at their
// largest), and multiplies by the power of ten of the exponent (so "0e999" is no number).
double readerValue(std::string_view text, std::size_t& at) {
  std::string kept;
  auto keep = [&] {
    if (kept.size() < 63) kept += text[at];
    ++at;
  };
  auto digits = [&] {
    while (at < text.size() && std::isdigit(static_cast<unsigned char>(text[at]))) keep();
  };
  if (at < text.size() && (text[at] == '+' || text[at] == '-')) keep();
  digits();
  if (at < text.size() && text[at] == '.') keep(), digits();
  if (at < text.size() && (text[at] == 'e' || text[at] == 'E') &&
      !(at + 1 < text.size() && (text[at + 1] == 'm' || text[at + 1] == 'x'))) {
    keep();
    if (at < text.size() && (text[at] == '+' || text[at] == '-')) keep();
    digits();
  }
  const char* cur = kept.c_str();
  double sign = 1;
  if (*cur == '+' || *cur == '-') sign = *cur++ == '-' ? -1 : 1;
  double value = 0;
  bool any = false;
  char* end = nullptr;
  if (std::isdigit(static_cast<unsigned char>(*cur))) {
    value = static_cast<double>(std::strtoll(cur, &end, 10));
    any = true;
    cur = end;
  }
  if (*cur == '.' && std::isdigit(static_cast<unsigned char>(cur[1]))) {
    ++cur;
    value += static_cast<double>(std::strtoll(cur, &end, 10)) / std::pow(10.0, static_cast<double>(end - cur));
    any = true;
    cur = end;
  }
  if (!any) return 0;
  if (*cur == 'e' || *cur == 'E') {
    ++cur;
    const long exponent = std::strtol(cur, &end, 10);
    if (end != cur) value *= std::pow(10.0, static_cast<double>(exponent));
  }
  return value * sign;
}

// The first number written in the document whose size passes `limit`, or that is no number at
// all once read: SDL_image's rasteriser reads coordinates as floats and reads past its tables on
// an infinite one. Every run of digits counts, wherever it stands (path data writes "V1e3" with no
// space), except the hex digits of a colour after '#'.
std::optional<std::string> numberOver(std::string_view text, double limit) {
  for (std::size_t at = 0; at < text.size(); ++at) {
    const char c = text[at];
    if (c == '#') {
      while (at + 1 < text.size() && std::isalnum(static_cast<unsigned char>(text[at + 1]))) ++at;
      continue;
    }
    if (!std::isdigit(static_cast<unsigned char>(c))) continue;
    const std::size_t start = at;
    const double v = readerValue(text, at);
    if (!std::isfinite(v) || std::fabs(v) > limit)
      return std::string(text.substr(start, std::min<std::size_t>(at - start, 40)));
    --at;
  }
  return std::nullopt;
}

// Before the root, SDL_image ends a comment or a processing instruction at its first '>' and
// reads what follows as markup; one that holds a '<' after a '>' has elements in it for SDL_image
// that are text for us (a <defs> there hides the whole picture from its reader).
bool prologHidesMarkup(std::string_view doc, std::size_t root) {
  for (std::size_t at = doc.find('<'); at != std::string_view::npos && at < root; at = doc.find('<', at + 1)) {
    const auto rest = doc.substr(at);
    std::size_t end;
    if (rest.starts_with("<!--"))
      end = doc.find("-->", at + 4);
    else if (rest.starts_with("<?"))
      end = doc.find("?>", at + 2);
    else
      continue;  // a doctype ends at its first '>' for both readers
    if (end == std::string_view::npos) return false;  // then there is no root either
    const std::size_t close = doc.find('>', at);
    if (close < end && doc.find('<', close) < end) return true;
    at = end;
  }
  return false;
}

std::string svgProblem(std::string_view doc) {
  if (doc.find('\0') != std::string_view::npos) return "a NUL byte in the document";
  const std::size_t root = firstElement(doc);
  if (root == std::string_view::npos || doc.substr(root, 4) != "<svg") return {};
  if (prologHidesMarkup(doc, root)) return "a '<' after a '>' in a comment or instruction before the <svg> element";
  if (const auto tag = parseTag(doc, root, 3)) {
    // SDL_image reads the element's first attributes only, up to one whose name it cannot read.
    if (tag->attributes.size() > kMaxRootAttributes)
      return "the <svg> element has more than " + std::to_string(kMaxRootAttributes) + " attributes";
    for (const auto& a : tag->attributes) {
      if (!isXmlName(a.name)) return "the <svg> element has an attribute named \"" + a.name + "\"";
      if (a.value.find('>') != std::string::npos) return "a '>' inside an attribute of the <svg> element";
      if (a.name == "viewBox" && !goodViewBox(a.value))
        return "its viewBox \"" + a.value + "\" is not four numbers with a positive width and height";
    }
  }
  for (std::size_t at = doc.find("<svg", root + 4); at != std::string_view::npos; at = doc.find("<svg", at + 4)) {
    if (elementAt(doc, at, "svg")) return "an <svg> element inside the picture (only the root may be one)";
  }
  // Comments are read as SDL_image reads them only when they hold no markup.
  for (std::size_t at = doc.find("<!--", root); at != std::string_view::npos; at = doc.find("<!--", at + 4)) {
    const std::size_t end = doc.find("-->", at + 4);
    const std::string_view text = doc.substr(at + 4, end == std::string_view::npos ? end : end - at - 4);
    if (text.find_first_of("<>") != std::string_view::npos) return "a '<' or '>' inside a comment of the picture";
    if (end == std::string_view::npos) break;
  }
  const std::vector<ReaderTag> tags = readerTags(doc);
  if (hasGradientOfOneStop(tags)) return "a gradient of one stop (give it two, or use a plain colour)";
  if (std::string problem = attributeProblem(tags); !problem.empty()) return problem;
  if (const auto big = numberOver(doc, kMaxSvgNumber))
    return "the number " + *big + " is beyond 10^9, the most a picture may hold, once read as SDL_image reads it";
  if (hasFlattenedShape(tags, doc.find("url(") != std::string_view::npos))
    return "a shape its transforms squeeze flat (its area times less than 10^-5) or stretch beyond 10^9";
  return {};
}

bool hasSvgRoot(std::string_view doc) {
  const std::size_t start = firstElement(doc);
  if (start == std::string_view::npos || doc.substr(start, 4) != "<svg") return false;
  const std::size_t at = start + 4;
  return at < doc.size() && (isSpace(doc[at]) || doc[at] == '>' || doc[at] == '/');
}

std::optional<std::string> stretchedSvg(std::string_view doc, int width, int height) {
  if (!hasSvgRoot(doc)) return std::nullopt;
  const auto tag = parseTag(doc, firstElement(doc), 3);
  if (!tag) return std::nullopt;

  std::optional<std::string> viewBox;
  std::optional<double> w, h;
  for (const auto& a : tag->attributes) {
    if (a.name == "viewBox") viewBox = a.value;
    if (a.name == "width") w = pixels(a.value);
    if (a.name == "height") h = pixels(a.value);
  }
  if (!viewBox) {
    if (!w || !h) return std::nullopt;
    viewBox = "0 0 " + number(*w) + " " + number(*h);
  }

  std::string out(doc.substr(0, tag->start));
  out += "<svg";
  for (const auto& a : tag->attributes) {
    if (a.name == "width" || a.name == "height" || a.name == "viewBox" ||
        a.name == "preserveAspectRatio")
      continue;
    out += ' ';
    out += a.raw;
  }
  out += " viewBox=\"" + *viewBox + "\" width=\"" + std::to_string(width) + "\" height=\"" +
         std::to_string(height) + "\" preserveAspectRatio=\"none\"";
  out += doc.substr(tag->end);
  return out;
}

std::string boundingBoxGradients(std::string_view doc) {
  static const char* const kFractions[] = {"x1", "y1", "x2", "y2", "cx", "cy", "r", "fx", "fy"};
  std::string out;
  std::size_t copied = 0;
  for (std::size_t at = doc.find('<'); at != std::string_view::npos; at = doc.find('<', at + 1)) {
    std::size_t nameLength = 0;
    for (std::string_view name : {"linearGradient", "radialGradient"})
      if (doc.substr(at + 1, name.size()) == name && at + 1 + name.size() < doc.size() &&
          (isSpace(doc[at + 1 + name.size()]) || doc[at + 1 + name.size()] == '>' || doc[at + 1 + name.size()] == '/'))
        nameLength = name.size();
    if (!nameLength) continue;
    const auto tag = parseTag(doc, at, nameLength);
    if (!tag) continue;
    const bool userSpace = std::any_of(tag->attributes.begin(), tag->attributes.end(), [](const Attribute& a) {
      return a.name == "gradientUnits" && a.value == "userSpaceOnUse";
    });
    if (userSpace) continue;
    std::string rewritten(doc.substr(at, 1 + nameLength));
    bool changed = false;
    for (const auto& a : tag->attributes) {
      rewritten += ' ';
      const bool fraction = std::find(std::begin(kFractions), std::end(kFractions), a.name) != std::end(kFractions);
      if (const auto v = fraction ? plainNumber(a.value) : std::nullopt) {
        rewritten += a.name + "=\"" + number(*v * 100) + "%\"";
        changed = true;
      } else {
        rewritten += a.raw;
      }
    }
    if (!changed) continue;
    out += doc.substr(copied, at - copied);
    out += rewritten;
    copied = tag->end;
    at = tag->end;
  }
  out += doc.substr(copied);
  return out;
}

SurfacePtr rasteriseSvg(std::string_view document, int width, int height, std::string& error) {
  if (width <= 0 || height <= 0) {
    error = "empty size";
    return nullptr;
  }
  if (!hasSvgRoot(document)) {
    error = "not an SVG document (no <svg> element)";
    return nullptr;
  }
  if (std::string problem = svgProblem(document); !problem.empty()) {
    error = std::move(problem);
    return nullptr;
  }
  // Every picture declares its size; SDL_image also leaks a little on documents that do not.
  const auto stretched = stretchedSvg(boundingBoxGradients(document), width, height);
  if (!stretched) {
    error = "the <svg> element declares no size (a viewBox, or width and height in pixels)";
    return nullptr;
  }
  const std::string_view text = *stretched;
  // The rewriting reads tags as XML does, which SDL_image does not; what it reads must pass too.
  if (std::string problem = svgProblem(text); !problem.empty()) {
    error = std::move(problem);
    return nullptr;
  }
  SDL_RWops* rw = SDL_RWFromConstMem(text.data(), static_cast<int>(text.size()));
  if (!rw) {
    error = SDL_GetError();
    return nullptr;
  }
  SurfacePtr raw(IMG_LoadSizedSVG_RW(rw, width, height));
  SDL_RWclose(rw);
  if (!raw || raw->w <= 0 || raw->h <= 0) {
    error = raw ? "the picture has no size" : IMG_GetError();
    if (error.empty()) error = "not a readable SVG document";
    return nullptr;
  }
  if (raw->w != width || raw->h != height) {
    // SDL_image keeps the proportions of a viewBox it cannot read in full.
    error = "drawn at " + std::to_string(raw->w) + " x " + std::to_string(raw->h) + " pixels instead of " +
            std::to_string(width) + " x " + std::to_string(height) + "; is its viewBox four numbers?";
    return nullptr;
  }
  SurfacePtr surface(SDL_ConvertSurfaceFormat(raw.get(), kPixelFormat, 0));
  if (!surface) error = SDL_GetError();
  return surface;
}

}  // namespace lockroom
