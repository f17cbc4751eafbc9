#include "platform/art/art_json.h"

#include <set>

namespace lockroom {

namespace {

// Thrown from the parser's callback: the document goes deeper than any art needs.
struct TooDeep {};

// Where the parser stands: one entry per open object or array.
struct Open {
  bool object = false;
  std::set<std::string> keys;  // objects: keys seen so far
  std::string key;             // objects: the key whose value is being read
  int index = 0;               // arrays: index of the element being read
};

// The path of the value being read, from open[from] on: "layers[2].x".
std::string pathOf(const std::vector<Open>& open, std::size_t from) {
  std::string path;
  for (std::size_t i = from; i < open.size(); ++i) {
    if (open[i].object) {
      if (!path.empty()) path += '.';
      path += open[i].key;
    } else {
      path += '[' + std::to_string(open[i].index) + ']';
    }
  }
  return path;
}

// Errors inside "symbols" name their symbol and the field within it, as every other error does.
void place(const std::vector<Open>& open, ArtError& e) {
  const bool inSymbol = open.size() >= 2 && open[0].object && open[0].key == "symbols" && open[1].object;
  if (inSymbol) {
    e.symbol = open[1].key;
    e.field = pathOf(open, 2);
  } else {
    e.field = pathOf(open, 0);
  }
}

// "[json.exception.parse_error.101] parse error at line 3, column 7: syntax error ..." becomes
// "at line 3, column 7: syntax error ...".
std::string parseMessage(const std::string& what) {
  const auto at = what.find("at line");
  if (at != std::string::npos) return what.substr(at);
  const auto bracket = what.find("] ");
  return bracket == std::string::npos ? what : what.substr(bracket + 2);
}

}  // namespace

std::optional<ArtJson> parseArtJson(std::string_view text, const std::string& document,
                                    std::vector<ArtError>& errors) {
  std::vector<Open> open;
  std::vector<ArtError> duplicates;

  // A finished value (scalar or container) moves its array on to the next element.
  auto elementDone = [&open] {
    if (!open.empty() && !open.back().object) ++open.back().index;
  };

  ArtJson::parser_callback_t track = [&](int, ArtJson::parse_event_t event, ArtJson& parsed) {
    using Event = ArtJson::parse_event_t;
    switch (event) {
      case Event::object_start:
      case Event::array_start:
        // Stopped here, before the value is built: code that walks a value recurses on its depth.
        if (static_cast<int>(open.size()) >= kMaxArtNesting) throw TooDeep{};
        open.push_back(Open{event == Event::object_start, {}, {}, 0});
        break;
      case Event::key: {
        auto& top = open.back();
        top.key = parsed.get<std::string>();
        if (!top.keys.insert(top.key).second) {
          ArtError e{document, {}, {}, "duplicate key \"" + top.key + "\""};
          place(open, e);
          duplicates.push_back(std::move(e));
        }
        break;
      }
      case Event::object_end:
      case Event::array_end:
        open.pop_back();
        elementDone();
        break;
      case Event::value:
        elementDone();
        break;
    }
    return true;
  };

  try {
    ArtJson value = ArtJson::parse(text.begin(), text.end(), track);
    errors.insert(errors.end(), duplicates.begin(), duplicates.end());
    return value;
  } catch (const TooDeep&) {
    errors.push_back({document, {}, {}, "bad JSON: nested more than " + std::to_string(kMaxArtNesting) +
                                            " levels deep, over the limit"});
    return std::nullopt;
  } catch (const nlohmann::json::exception& e) {
    errors.push_back({document, {}, {}, "bad JSON " + parseMessage(e.what())});
    return std::nullopt;
  }
}

}  // namespace lockroom
