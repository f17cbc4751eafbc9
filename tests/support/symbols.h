#pragma once

// Symbol definitions written in code, for tests that build small libraries of their own
// instead of loading art documents.

#include <string>
#include <utility>
#include <vector>

#include "platform/runtime/symbol.h"

namespace lockroom::test {

inline Placement instance(std::string name, std::string symbol, double x, double y, int from = 1,
                          int to = 1) {
  Placement p;
  p.kind = Placement::Kind::Instance;
  p.name = std::move(name);
  p.symbol = std::move(symbol);
  p.x = x;
  p.y = y;
  p.from = from;
  p.to = to;
  return p;
}

// A picture whose declared box is `box`; the file need not exist (nothing is drawn headless).
inline Placement picture(Rect box, int from = 1, int to = 1) {
  Placement p;
  p.kind = Placement::Kind::Picture;
  p.file = "box.svg";
  p.bounds = box;
  p.from = from;
  p.to = to;
  return p;
}

inline Placement picture(double w, double h, int from = 1, int to = 1) {
  return picture(Rect{0, 0, w, h}, from, to);
}

inline Placement text(std::string name, std::string initial, double x, double y, int from = 1,
                      int to = 1) {
  Placement p;
  p.kind = Placement::Kind::Text;
  p.name = std::move(name);
  p.text = std::move(initial);
  p.bounds = {0, 0, 200, 40};
  p.x = x;
  p.y = y;
  p.from = from;
  p.to = to;
  return p;
}

inline SymbolDef symbol(std::string name, int frames, std::vector<FrameLabel> labels = {},
                        std::vector<Placement> placements = {}) {
  SymbolDef def;
  def.name = std::move(name);
  def.document = "test";
  def.frames = frames;
  def.labels = std::move(labels);
  def.placements = std::move(placements);
  return def;
}

inline SymbolDef symbol(std::string name, int frames, std::vector<Placement> placements) {
  return symbol(std::move(name), frames, {}, std::move(placements));
}

}  // namespace lockroom::test
