#pragma once

// The data folder of the page lives in the page's memory; the browser keeps a copy of it in
// IndexedDB (page/persist.js), put back before the game starts.

namespace lockroom {

// Where the page's saved games are.
inline constexpr const char* kWebDataFolder = "/data";

// Copies the whole data folder into IndexedDB as one record, taken at once: a reload finds the
// copy before this one or this one, never a mix of the two.
void keepDataFolder();

}  // namespace lockroom
