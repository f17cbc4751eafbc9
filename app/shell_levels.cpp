/*
 * Checks a level table row by row and gathers each fault as a line of text instead of stopping at
 * the first, so one call shows them all.
 */
#include "app/shell_levels.h"

namespace lockroom {

std::vector<std::string> levelTableProblems(const ShellLevels& levels) {
  std::vector<std::string> problems;
  if (levels.empty()) problems.push_back("the game has no levels");
  for (std::size_t i = 0; i < levels.size(); ++i) {
    const ShellLevel& l = levels[i];
    const std::string row = "level row " + std::to_string(i + 1) + " (" + (l.name.empty() ? "unnamed" : l.name) + ")";
    // Numbers start at 1, so index 0 must hold 1; a gap, swap or duplicate shows as a mismatch.
    if (l.number != static_cast<int>(i + 1))
      problems.push_back(row + " has the number " + std::to_string(l.number) + ", not " + std::to_string(i + 1));
    if (l.button.empty()) problems.push_back(row + " names no level select button");
    if (l.clip.empty()) problems.push_back(row + " names no level clip");
    if (!l.endFlag) problems.push_back(row + " names no end flag");
    if (l.store.empty()) problems.push_back(row + " names no save store");
    if (!l.make) problems.push_back(row + " makes no level object");
  }
  return problems;
}

}  // namespace lockroom
