#pragma once
// snipnet-board's command line.
#include <string>
#include <vector>

#include "board/server/door_bounds.h"

namespace snipnet::board {

struct BoardOptions {
  std::string store;          // a SQLite file, or redis://HOST:PORT
  std::string host = "127.0.0.1";
  int port = 8080;            // 0: any free port (the one taken is printed)
  std::string contentDir;     // the game's content the referees play with
  unsigned workers = 0;       // referees; 0: one per core
  int queue = -1;             // runs waiting for a referee; -1: four per referee
  int verifySeconds = 10;     // CPU time a referee gives one run
  DoorBounds bounds;
  std::string removeRun;      // `remove RUN`: take a run off the store and stop
  bool help = false;
};

// Throws std::invalid_argument with a line for the operator.
BoardOptions ReadBoardOptions(const std::vector<std::string>& args);

extern const char* const kBoardUsage;

}  // namespace snipnet::board
