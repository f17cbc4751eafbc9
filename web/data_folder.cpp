/*
 * Passes the data folder's path to the page's own JavaScript.
 */
#include "web/data_folder.h"

#include <emscripten.h>

namespace lockroom {

void keepDataFolder() {
  EM_ASM({ Module.lockroom.keepDataFolder(UTF8ToString($0)); }, kWebDataFolder);
}

}  // namespace lockroom
