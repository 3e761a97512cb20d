#pragma once
// Opening the preference database for the game, which must start whatever
// state the file is in.
#include <memory>
#include <ostream>
#include <string>

#include "platform/store/database.h"

namespace snipnet {

// Opens the database at `path` (":memory:" for one that keeps nothing) with
// its tables in place. Missing parent folders are created. A damaged file is
// moved aside and replaced by a fresh one, with one line on `errors` naming
// both paths. When the location cannot be used at all, one line on `errors`
// says so and the store runs in memory. Never throws for a bad file or folder.
std::shared_ptr<Database> OpenStoreDatabase(const std::string& path, std::ostream& errors);

}  // namespace snipnet
