// One string names the board's store: redis://HOST:PORT, or a SQLite file.
#include "board/open_board_store.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <stdexcept>

#include "store_kinds.h"

namespace snipnet::board {
namespace {

// Checks how a single string selects the store. RedisAddressIn has three outcomes: a host and
// port, an empty optional for a string it takes as a file, or an exception for an address it can't
// read. The last test goes on to OpenBoardStore and adds a run to a live redis-server and to a
// SQLite file.
TEST(OpenBoardStoreTest, ReadsTheRedisAnAddressNames) {
  struct Case {
    const char* where;
    const char* host;
    int port;
  };
  // Ports 1 and 65535 are the ends of the accepted range, and the brackets around an IPv6 host are
  // not part of the result.
  const Case cases[] = {{"redis://127.0.0.1:6379", "127.0.0.1", 6379},
                        {"redis://cache-1.board.internal:1", "cache-1.board.internal", 1},
                        {"redis://[::1]:65535", "::1", 65535}};
  for (const Case& c : cases) {
    const std::optional<RedisAddress> address = RedisAddressIn(c.where);
    ASSERT_TRUE(address) << c.where;
    EXPECT_EQ(address->host, c.host);
    EXPECT_EQ(address->port, c.port);
  }
  // A colon or the word redis in a name doesn't make it an address.
  for (const char* file : {"board.sqlite3", "/var/lib/snipnet/board.db", "./redis:6379", "redis.sqlite3"}) {
    EXPECT_FALSE(RedisAddressIn(file)) << file;
  }
}

TEST(OpenBoardStoreTest, RefusesAnAddressItCannotReadWithoutRepeatingIt) {
  // The empty string and other schemes must throw too, and not pass as file names.
  for (const char* where :
       {"", "redis://", "redis://host", "redis://host:", "redis://:6379", "redis://host:0", "redis://host:65536",
        "redis://host:+1", "redis://host:6379/0", "redis://ho st:1", "redis://::1:6379", "redis://[::1:6379",
        "redis://[zz]:1", "redis://secret@host:6379", "rediss://host:6379", "http://host/board"}) {
    try {
      RedisAddressIn(where);
      ADD_FAILURE() << "took " << where;
    } catch (const std::invalid_argument& e) {
      EXPECT_NE(std::string(e.what()).find("redis://HOST:PORT"), std::string::npos) << e.what();
      // An address may carry a password, so the message must not repeat the input.
      EXPECT_EQ(std::string(e.what()).find("secret"), std::string::npos) << e.what();
    }
  }
}

TEST(OpenBoardStoreTest, OpensTheStoreItNames) {
  RedisKind redis;
  const std::string port = std::to_string(redis.server().port());
  for (const std::string& where : {"redis://127.0.0.1:" + port, "redis://localhost:" + port}) {
    const std::unique_ptr<BoardStore> store = OpenBoardStore(where);
    // Both addresses reach the same server, so the second round sends a run already stored and
    // gets its rank of 1 again.
    EXPECT_EQ(store->AddRun(MakeRun("r", "ann", 5)), 1) << where;
  }
  SqliteKind sqlite;
  const std::unique_ptr<BoardStore> store = OpenBoardStore(sqlite.file());
  EXPECT_EQ(store->AddRun(MakeRun("r", "ann", 5)), 1);
  EXPECT_TRUE(std::filesystem::exists(sqlite.file()));
}

}  // namespace
}  // namespace snipnet::board
