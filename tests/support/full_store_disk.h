#pragma once
// A small disk truly full for a store on it: its log folded into the file
// first (as the store itself does on a full disk), so that no write can find
// room by emptying the log.
#include <string>

#include "backends/store/sqlite/database.h"
#include "support/small_disk.h"

namespace snipnet::testing {

inline void FillPastTheStoresLog(SmallDisk& disk, const std::string& storePath) {
  {
    Database outside(storePath);
    outside.CheckpointLog();
  }
  disk.Fill();
}

}  // namespace snipnet::testing
