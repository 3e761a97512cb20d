// A stop asked for before the server has begun to listen (a signal just after
// start-up) still ends it.
#include <gtest/gtest.h>

#include <chrono>
#include <thread>

#include "board/server/board_server.h"
#include "board/server/referee_pool.h"
#include "board/sqlite/sqlite_board_store.h"
#include "support/scratch_folder.h"

namespace snipnet::board {
namespace {

TEST(BoardServerStop, AStopBeforeServingIsKept) {
  const testing::ScratchFolder folder;
  SqliteBoardStore store(folder.File("board.sqlite3"));
  RefereePool referees(SNIPNET_CONTENT_DIR, 1, 1, std::chrono::seconds(5));
  BoardServer server(store, referees, DoorBounds{});
  ASSERT_GT(server.Bind("127.0.0.1", 0), 0);
  std::thread stopper([&server] { server.Stop(); });
  // Most often the stop is asked for first; either order must end serving.
  std::this_thread::sleep_for(std::chrono::milliseconds(20));
  EXPECT_TRUE(server.Serve());
  stopper.join();
}

}  // namespace
}  // namespace snipnet::board
