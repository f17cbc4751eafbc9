// Writes the seed corpora of the save record targets, from the records the game itself saves for
// each level at a new game and part-way through: FOLDER/fuzz_stored_record/ gets them as the
// fuzzer's "KEY<tab>TEXT" rows, FOLDER/fuzz_database_file/ as the database files on the device.

#include <filesystem>
#include <fstream>
#include <iostream>
#include <string>
#include <vector>

#include "level/save_record.h"
#include "levels/level1/level1.h"
#include "levels/level2/level2.h"
#include "platform/store/memory_store.h"
#include "platform/store/sqlite_store.h"

int main(int argc, char** argv) {
  using namespace lockroom;
  namespace fs = std::filesystem;
  if (argc != 2) {
    std::cerr << "usage: make_record_seeds FOLDER\n";
    return 2;
  }
  const fs::path folder = argv[1];
  const fs::path rows = folder / "fuzz_stored_record";
  const fs::path files = folder / "fuzz_database_file";
  fs::create_directories(rows);
  fs::create_directories(files);
  const fs::path device = folder / "device";
  fs::remove_all(device);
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
      const std::string name = config->storeName + "-" + std::to_string(written++);
      MemoryStoreProvider provider;
      record.write(*tables, provider.open(config->storeName));
      std::ofstream out(rows / (name + ".txt"), std::ios::binary);
      for (const auto& [key, text] : provider.device().record(config->storeName)) out << key << '\t' << text << '\n';
      // On the device the records of both levels share one file; each seed adds one more.
      {
        SqliteStoreProvider disk(device.string());
        record.write(*tables, disk.open(config->storeName));
      }
      fs::copy_file(SqliteStoreProvider::databasePath(device.string()), files / (name + ".db"),
                    fs::copy_options::overwrite_existing);
    }
  }
  fs::remove_all(device);
  return 0;
}
