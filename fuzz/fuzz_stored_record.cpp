// A level's save record as read back from the device: one "KEY<tab>TEXT" row a line, each text
// decoded as the store decodes what it reads, then the record checked against both levels.

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "level/save_record.h"
#include "levels/level1/level1.h"
#include "levels/level2/level2.h"
#include "platform/store/memory_store.h"
#include "platform/store/stored_value.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace lockroom;
  std::string_view rows(reinterpret_cast<const char*>(data), size);
  MemoryStoreProvider provider;
  LocalStore& store = provider.open("fuzz");
  while (!rows.empty()) {
    const auto end = rows.find('\n');
    const std::string_view row = rows.substr(0, end);
    rows = end == std::string_view::npos ? std::string_view() : rows.substr(end + 1);
    const auto tab = row.find('\t');
    if (tab == std::string_view::npos) continue;
    std::string problem;
    if (auto value = decodeStoredValue(row.substr(tab + 1), problem)) store.set(row.substr(0, tab), std::move(*value));
  }
  for (const LevelConfig* config : {&level1Config(), &level2Config()}) {
    const SaveRecord record(*config);
    std::string problem;
    if (const auto tables = record.read(store, problem)) {
      // What was accepted must survive a save and a second read unchanged.
      MemoryStoreProvider again;
      LocalStore& copy = again.open("fuzz");
      record.write(*tables, copy);
      const auto back = record.read(copy, problem);
      if (!back || !(*back == *tables)) __builtin_trap();
    }
  }
  return 0;
}
