// Any bytes as the save file in the data folder, opened as the game opens it at start-up (checked,
// moved aside when damaged, a new one started) and as the driver reads it back (changing
// nothing), with both levels' records read.

#include <stdlib.h>

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>

#include "platform/store/sqlite_store.h"

namespace {

std::string dataDir;

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  std::string pattern = (std::filesystem::temp_directory_path() / "lockroom-fuzz-XXXXXX").string();
  if (mkdtemp(pattern.data()) == nullptr) abort();
  dataDir = pattern;
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace lockroom;
  namespace fs = std::filesystem;
  std::error_code ec;
  for (const auto& entry : fs::directory_iterator(dataDir, ec)) fs::remove_all(entry.path(), ec);
  {
    std::ofstream file(SqliteStoreProvider::databasePath(dataDir), std::ios::binary);
    file.write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
  }
  for (const char* store : {"Game221", "Level22221"}) SqliteStoreProvider::recordOnDisk(dataDir, store);
  SqliteStoreProvider provider(dataDir);
  for (const char* store : {"Game221", "Level22221"}) provider.open(store).keys();
  return 0;
}
