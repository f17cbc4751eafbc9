// Writes the seed corpus of fuzz_stored_record: the records the game itself saves for each level,
// at a new game and part-way through, in the fuzzer's "KEY<tab>TEXT" rows.

#include <fstream>
#include <iostream>
#include <string>

#include "level/save_record.h"
#include "levels/levels.h"
#include "platform/store/memory_store.h"

int main(int argc, char** argv) {
  using namespace lockroom;
  if (argc != 2) {
    std::cerr << "usage: make_record_seeds FOLDER\n";
    return 2;
  }
  int written = 0;
  for (const LevelConfig* config : {&level1Config(), &level2Config()}) {
    const SaveRecord record(*config);
    LevelTables fresh;
    record.reset(fresh);
    LevelTables played = fresh;
    played.CFRAME = config->sceneCount();
    played.OBJECTTAKE_ARR[1] = played.OBJECTTAKE_ARR[2] = 1;
    played.GAME_Arr = {2, 1};
    played.TIMECNT = 100;
    played.Score = 70;
    for (const LevelTables* tables : {&fresh, &played}) {
      MemoryStoreProvider provider;
      record.write(*tables, provider.open(config->storeName));
      std::ofstream out(std::string(argv[1]) + "/" + config->storeName + "-" + std::to_string(written++) + ".txt",
                        std::ios::binary);
      for (const auto& [key, text] : provider.device().record(config->storeName)) out << key << '\t' << text << '\n';
    }
  }
  return 0;
}
