#pragma once

#include <string>
#include <system_error>

namespace lockroom {

// Makes `folder` and every folder above it that is missing, each for its owner only (0700), as
// the base directory rules ask of the folders a program makes for its data; folders already there
// keep their mode. False, with the reason in `error`, when one cannot be made or `folder` is
// something else than a folder.
bool createPrivateFolders(const std::string& folder, std::error_code& error);

}  // namespace lockroom
