#pragma once

// The shell flags by name, as the driver's `expect shell NAME VALUE` reads them.

#include <optional>
#include <string>
#include <string_view>

#include "app/shell.h"

namespace lockroom {

// "true" / "false" for a Boolean flag, the number for LEVEL_NUM; nullopt for any other name.
std::optional<std::string> shellFlagText(const ShellFlags& flags, std::string_view name);

}  // namespace lockroom
