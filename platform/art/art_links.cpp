/*
 * Joins parsed documents to a library in one pass: it settles who owns each name, reports
 * references that lead nowhere, cuts placements that form cycles, and then moves what remains into
 * the library. Problems are appended to a shared error list and do not stop the pass. The steps
 * depend on their order, because the graph used for lookups and cycle search holds raw pointers
 * into the documents' symbol vectors. Erasing duplicates therefore has to be finished before the
 * graph is built, and those vectors must not grow or shrink while it is in use.
 */
#include "platform/art/art_links.h"

#include <map>
#include <optional>
#include <set>

#include "platform/art/art_names.h"

namespace lockroom {

namespace {

// Placement and layer indexes differ once a layer has been left out: if layers[1] was dropped,
// placement 1 has layerOf 2 and is reported as "layers[2].symbol".
std::string layerField(const ParsedSymbol& s, std::size_t placement) {
  return "layers[" + std::to_string(s.layerOf[placement]) + "].symbol";
}

// Symbols being added, by name, with the definitions the library holds already.
class SymbolGraph {
 public:
  SymbolGraph(std::vector<ParsedDocument>& documents, const ClipLibrary& library) : library_(library) {
    for (auto& d : documents)
      for (auto& s : d.symbols) staged_.emplace(s.def.name, &s);
  }

  // Staged symbols are looked up before the library's. Callers take null to mean that the name is
  // unknown.
  const SymbolDef* find(const std::string& name) const {
    if (auto it = staged_.find(name); it != staged_.end()) return &it->second->def;
    return library_.symbol(name);
  }
  ParsedSymbol* staged(const std::string& name) const {
    auto it = staged_.find(name);
    return it == staged_.end() ? nullptr : it->second;
  }
  const std::map<std::string, ParsedSymbol*>& stagedSymbols() const { return staged_; }

  // A chain of placements that leads from a symbol back to itself, as the symbols it passes
  // (first == last) and the placement of each step.
  struct Cycle {
    // Holds one entry more than placements: placements[i] is the step from symbols[i] to symbols[i
    // + 1]. A symbol that directly contains itself gives two symbols and one placement.
    std::vector<const SymbolDef*> symbols;
    std::vector<std::size_t> placements;
  };

  std::optional<Cycle> findCycle() const {
    // Open means on the current path, so reaching such a symbol again closes a cycle; Done means
    // everything below it was explored without finding one. Unseen must stay first, since marks[]
    // creates missing entries with value zero.
    enum class Mark { Unseen, Open, Done };
    std::map<const SymbolDef*, Mark> marks;
    struct Step {
      const SymbolDef* symbol;
      std::size_t next;  // placement to follow next
    };
    for (const auto& [name, start] : staged_) {
      if (marks[&start->def] != Mark::Unseen) continue;
      // Depth first without recursion: a long chain of nested symbols must not exhaust the stack.
      std::vector<Step> path{{&start->def, 0}};
      marks[&start->def] = Mark::Open;
      while (!path.empty()) {
        Step& top = path.back();
        if (top.next == top.symbol->placements.size()) {
          marks[top.symbol] = Mark::Done;
          path.pop_back();
          continue;
        }
        // Advancing next before following the placement is why the step taken is later read back
        // as next - 1.
        const Placement& p = top.symbol->placements[top.next++];
        if (p.kind != Placement::Kind::Instance) continue;
        const SymbolDef* to = find(p.symbol);
        if (!to) continue;
        Mark& mark = marks[to];
        if (mark == Mark::Done) continue;
        if (mark == Mark::Open) {
          Cycle c;
          // Skips the lead-in that is not part of the cycle: for the path A, B, C where C places
          // B, the result is B, C, B without A.
          std::size_t i = 0;
          while (path[i].symbol != to) ++i;
          for (; i < path.size(); ++i) {
            c.symbols.push_back(path[i].symbol);
            c.placements.push_back(path[i].next - 1);
          }
          c.symbols.push_back(to);
          return c;
        }
        mark = Mark::Open;
        path.push_back({to, 0});
      }
    }
    return std::nullopt;
  }

 private:
  const ClipLibrary& library_;
  std::map<std::string, ParsedSymbol*> staged_;
};

// Library names are claimed first, then those of the documents in order, so the earliest
// definition stays and later ones are erased.
void dropDuplicates(std::vector<ParsedDocument>& documents, const ClipLibrary& library,
                    std::vector<ArtError>& errors) {
  std::map<std::string, std::string> symbolHome;  // name -> document that defines it
  std::map<std::string, std::string> soundHome;
  for (const auto& [name, def] : library.symbols()) symbolHome.emplace(name, def.document);
  for (const auto& [name, def] : library.sounds()) soundHome.emplace(name, def.document);

  auto claim = [&](std::map<std::string, std::string>& home, const std::string& name,
                   const std::string& document, const std::string& what, const std::string& field,
                   const std::string& symbol) {
    auto [it, fresh] = home.emplace(name, document);
    if (!fresh)
      errors.push_back({document, symbol, field,
                        what + " \"" + name + "\" is defined in both " + it->second + " and " + document});
    return fresh;
  };

  for (auto& d : documents) {
    for (auto it = d.symbols.begin(); it != d.symbols.end();) {
      if (claim(symbolHome, it->def.name, d.name, "symbol", {}, it->def.name))
        ++it;
      else
        it = d.symbols.erase(it);
    }
    // A broken symbol claims its name too, so a later document's symbol of that name is dropped as
    // a duplicate.
    for (const auto& name : d.brokenSymbols) claim(symbolHome, name, d.name, "symbol", {}, name);
    for (auto it = d.sounds.begin(); it != d.sounds.end();) {
      if (claim(soundHome, it->name, d.name, "sound", "sounds." + it->name, {}))
        ++it;
      else
        it = d.sounds.erase(it);
    }
  }
}

void reportUnknownReferences(const std::vector<ParsedDocument>& documents, const SymbolGraph& graph,
                             const ClipLibrary& library, std::vector<ArtError>& errors) {
  std::set<std::string> broken;
  // Candidates for the spelling hint; broken names are not among them.
  std::vector<std::string> known;
  for (const auto& d : documents) {
    broken.insert(d.brokenSymbols.begin(), d.brokenSymbols.end());
    for (const auto& s : d.symbols) known.push_back(s.def.name);
  }
  for (const auto& [name, def] : library.symbols()) known.push_back(name);

  for (const auto& d : documents) {
    for (const auto& s : d.symbols) {
      for (std::size_t i = 0; i < s.def.placements.size(); ++i) {
        const Placement& p = s.def.placements[i];
        if (p.kind != Placement::Kind::Instance || graph.find(p.symbol) || broken.count(p.symbol)) continue;
        errors.push_back({d.name, s.def.name, layerField(s, i),
                          "unknown symbol \"" + p.symbol + "\"" + didYouMean(p.symbol, known)});
      }
    }
  }
}

// Each round removes one placement and searches afresh, so the loop ends. The graph is const, but
// its pointers lead to mutable symbols, so the next search sees the cut.
void breakCycles(const SymbolGraph& graph, std::vector<ArtError>& errors) {
  while (auto cycle = graph.findCycle()) {
    // Cut the last step that belongs to a symbol being added: the library's own symbols were
    // acyclic before, so every new cycle passes through one of them.
    std::size_t cut = cycle->placements.size();
    ParsedSymbol* owner = nullptr;
    // Tests the steps from last to first; after the break, cut is the index of the owner's step.
    while (cut-- > 0)
      if ((owner = graph.staged(cycle->symbols[cut]->name))) break;
    if (!owner) return;  // cannot happen: a cycle of library symbols only was never added

    // Name the chain from the symbol that loses the placement.
    std::string chain;
    const std::size_t n = cycle->placements.size();
    // The modulo wraps past the repeated last symbol: for A, B, A with cut 1, n is 2 and the chain
    // reads "B -> A -> B".
    for (std::size_t k = 0; k <= n; ++k) {
      if (k) chain += " -> ";
      chain += cycle->symbols[(cut + k) % n]->name;
    }
    const std::size_t placement = cycle->placements[cut];
    errors.push_back({owner->def.document, owner->def.name, layerField(*owner, placement),
                      "\"" + owner->def.placements[placement].symbol + "\" leads back to \"" +
                          owner->def.name + "\" (" + chain + "); a symbol may not contain itself"});
    // Both vectors lose the same index, or layerOf would name the wrong layers in later errors.
    // The message above has to be built first, as it reads the entry erased here.
    owner->def.placements.erase(owner->def.placements.begin() + static_cast<std::ptrdiff_t>(placement));
    owner->layerOf.erase(owner->layerOf.begin() + static_cast<std::ptrdiff_t>(placement));
  }
}

}  // namespace

void linkArtDocuments(std::vector<ParsedDocument>& documents, ClipLibrary& library,
                      std::vector<ArtError>& errors) {
  dropDuplicates(documents, library, errors);
  const SymbolGraph graph(documents, library);
  reportUnknownReferences(documents, graph, library, errors);
  breakCycles(graph, errors);
  for (auto& d : documents) {
    // Moving empties the definitions the graph points to, so it must not be consulted from here
    // on.
    for (auto& s : d.symbols) library.add(std::move(s.def));
    for (auto& s : d.sounds) library.addSound(std::move(s));
  }
  documents.clear();
}

}  // namespace lockroom
