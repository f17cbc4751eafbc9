/*
 * Turns a flag's name into the text of its current value. A constant table pairs each Boolean's
 * spelling with a pointer to its member, so one loop serves them all and reads whichever
 * ShellFlags object the caller passes. The numeric flag is tested before the table is searched,
 * and nothing is kept between calls.
 */
#include "app/shell_flag_table.h"

#include <array>

namespace lockroom {

namespace {

struct BoolFlag {
  std::string_view name;
  // Holds no object: the lookup applies it to the caller's flags, which is what lets the table be
  // constexpr.
  bool ShellFlags::*field;
};

// One row a Boolean flag; LEVEL_NUM, the only number, is answered apart.
constexpr std::array kBoolFlags{
    BoolFlag{"GAME_STARTED", &ShellFlags::GAME_STARTED},
    BoolFlag{"GAME_DEACTIVE", &ShellFlags::GAME_DEACTIVE},
    BoolFlag{"HOME_PRESSED", &ShellFlags::HOME_PRESSED},
    BoolFlag{"HINT_PRESSED", &ShellFlags::HINT_PRESSED},
    BoolFlag{"MUTE_PRESSED", &ShellFlags::MUTE_PRESSED},
    BoolFlag{"gameInterPause", &ShellFlags::gameInterPause},
    BoolFlag{"GAME_LEVEL1_END", &ShellFlags::GAME_LEVEL1_END},
    BoolFlag{"GAME_LEVEL2_END", &ShellFlags::GAME_LEVEL2_END},
    BoolFlag{"LevelCompletbg", &ShellFlags::LevelCompletbg},
    BoolFlag{"onLoaderStart", &ShellFlags::onLoaderStart},
    BoolFlag{"OnLoaderComplete", &ShellFlags::OnLoaderComplete},
    BoolFlag{"LoadOnce", &ShellFlags::LoadOnce},
    BoolFlag{"isBackground", &ShellFlags::isBackground},
    BoolFlag{"BackPressed", &ShellFlags::BackPressed},
    BoolFlag{"ExitAdShow", &ShellFlags::ExitAdShow},
    BoolFlag{"FinalAdShow", &ShellFlags::FinalAdShow},
    BoolFlag{"OnAdComplete", &ShellFlags::OnAdComplete},
    BoolFlag{"addisposed", &ShellFlags::addisposed},
    BoolFlag{"GAME_ONCE", &ShellFlags::GAME_ONCE},
    BoolFlag{"LevelAdShow2", &ShellFlags::LevelAdShow2},
    BoolFlag{"LevelAdShow", &ShellFlags::LevelAdShow},
};

constexpr std::string_view kLevelNum = "LEVEL_NUM";

}  // namespace

std::optional<std::string> shellFlagText(const ShellFlags& flags, std::string_view name) {
  if (name == kLevelNum) return std::to_string(flags.LEVEL_NUM);
  // Names match exactly, case included: "LoadOnce" finds its row, "loadonce" runs off the end and
  // gives nullopt.
  for (const BoolFlag& f : kBoolFlags)
    if (f.name == name) return std::string(flags.*(f.field) ? "true" : "false");
  return std::nullopt;
}

}  // namespace lockroom
