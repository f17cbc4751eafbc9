#pragma once

// A copy of the save database as SQLite sees it: the file with what its write-ahead log holds
// (a game killed while it ran leaves its newest saves there), made through SQLite's backup.

#include <string>

namespace lockroom {

// Copies the database at `from` into a new file at `to`, replacing it and removing any journal
// or log left beside `to`; false with the reason in `error`. Never changes `from`.
bool copyDatabase(const std::string& from, const std::string& to, std::string& error);

}  // namespace lockroom
