/*
 * Walks the path from its top, making each missing folder in turn, then confirms that the whole
 * path is a folder.
 */
#include "platform/files/private_folders.h"

#include <sys/stat.h>

#include <cerrno>
#include <filesystem>

namespace lockroom {

bool createPrivateFolders(const std::string& folder, std::error_code& error) {
  error.clear();
  std::filesystem::path made;
  for (const auto& part : std::filesystem::path(folder).lexically_normal()) {
    made /= part;
    if (part.empty() || part == "/" || part == "." || part == "..") continue;
    if (::mkdir(made.c_str(), 0700) != 0 && errno != EEXIST) {
      error.assign(errno, std::generic_category());
      return false;
    }
  }
  // mkdir gives EEXIST for a plain file too, so this check is what tells one from a folder.
  if (!std::filesystem::is_directory(folder, error)) {
    if (!error) error = std::make_error_code(std::errc::not_a_directory);
    return false;
  }
  return true;
}

}  // namespace lockroom
