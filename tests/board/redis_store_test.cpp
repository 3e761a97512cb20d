// What only the Redis store has to face: a Redis that goes away and comes
// back, a board change cut in half, a Redis set up to lose what it answered.
#include <gtest/gtest.h>

#include <functional>
#include <stdexcept>

#include "board/redis/redis_board_store.h"
#include "store_kinds.h"

namespace snipnet::board {
namespace {

using snipnet::testing::RedisServer;
using snipnet::testing::ScratchFolder;

// Sets the Redis store against real servers that are stopped, killed, restarted or started with
// unusual settings, and checks which error comes out and which data survives. An unreachable
// server shows as StoreUnavailable, a server whose setup is refused as a std::runtime_error that
// says why, and a bad board name as std::invalid_argument. Some tests work through RedisKind and
// the BoardStore interface; those about settings start a RedisServer with arguments of their own
// and construct the store directly. A server has to be started before a store is opened on it.
TEST(RedisStoreTest, AStoppedRedisIsUnavailableAndTheStoreComesBackWithIt) {
  RedisKind kind;
  const std::unique_ptr<BoardStore> store = kind.Open();
  struct Stopping {
    const char* how;
    std::function<void(RedisServer&)> stop;
  };
  const Stopping ways[] = {{"stopped", [](RedisServer& s) { s.Stop(); }}, {"killed", [](RedisServer& s) { s.Kill(); }}};
  int sent = 0;
  for (const Stopping& way : ways) {
    SCOPED_TRACE(way.how);
    const std::string id = "r" + std::to_string(sent);
    // The increment comes after id is built, so the first round uses r0 and p0 but scores 10 * 1 =
    // 10, the second r1 and p1 with 20. Each round's player therefore ranks first, as the check
    // after the restart expects.
    const std::string player = "p" + std::to_string(sent++);
    ASSERT_TRUE(store->ClaimPlayer(player, "hash"));
    store->AddRun(MakeRun(id, player, 10 * sent, player));
    way.stop(kind.server());

    const std::function<void()> calls[] = {
        [&] { store->ClaimPlayer("someone", "hash"); },
        [&] { store->AddRun(MakeRun("later", "someone", 1)); },
        [&] { store->FindRun(id); },
        [&] { store->ReplayOf(id); },
        [&] { store->Top("all", 5); },
        [&] { store->Around("all", player, 2); },
        [&] { store->LineOf("all", player); },
        [&] { store->RemoveRun(id); },
        [&] { store->CountInMinute("player:" + player, 1); },
    };
    // A call that fails must also leave nothing behind: the final board holds p0 and p1 but no
    // line for "someone".
    for (const std::function<void()>& call : calls) EXPECT_THROW(call(), StoreUnavailable);

    kind.server().Start();
    // The same store object is used after the restart, so it has to connect again by itself.
    EXPECT_FALSE(store->ClaimPlayer(player, "other hash")) << "the claim made before was kept";
    EXPECT_EQ(store->ReplayOf(id), "replay of " + id) << "the run answered before was kept";
    EXPECT_EQ(Described(store->LineOf("all", player)),
              "1 " + player + " " + std::to_string(10 * sent) + " " + player + " " + id);
    // Minute 2 has not been asked for before, so the count must be exactly 1 whatever became of
    // the failed call for minute 1.
    EXPECT_EQ(store->CountInMinute("player:" + player, 2), 1);
  }
  EXPECT_EQ(Described(store->Top("all", 5)), (std::vector<std::string>{"1 p1 20 p1 r1", "2 p0 10 p0 r0"}));
}

TEST(RedisStoreTest, ARedisRestartedBetweenTwoCallsGoesUnnoticed) {
  RedisKind kind;
  const std::unique_ptr<BoardStore> store = kind.Open();
  store->AddRun(MakeRun("a1", "ann", 10, "Ann"));
  // The store's kept connection learns of each restart only at its next command.
  kind.server().Stop();
  kind.server().Start();
  EXPECT_EQ(Described(store->LineOf("all", "ann")), "1 ann 10 Ann a1");
  kind.server().Kill();
  kind.server().Start();
  // Longer than a socket's buffer: written to the closed connection in
  // pieces, the later ones meet a reset connection (SIGPIPE, unless held).
  RunRecord large = MakeRun("b1", "bo", 20, "Bo");
  // 4 << 20 is 4194304 bytes, or 4 MiB.
  large.replay.assign(4 << 20, 'x');
  EXPECT_EQ(store->AddRun(large), 1);
  EXPECT_EQ(store->ReplayOf("b1"), large.replay);
}

TEST(RedisStoreTest, ARunStoredButNeverPutOnItsBoardLandsWholeWhenSentAgain) {
  RedisKind kind;
  const std::unique_ptr<BoardStore> store = kind.Open();
  store->AddRun(MakeRun("b1", "bo", 50, "Bo"));
  // A board process that stopped between the run's hash and its board's script.
  ASSERT_EQ(kind.server().Command({"HSET", "run:{a1}", "player", "ann", "name", "Ann", "board", "all", "score", "40",
                                   "at", "1800000000", "replay", "replay of a1"}),
            "6");
  // The half-done state: the run can be found but its player has no line. Sending it again must
  // therefore not stop at the discovery that the run exists.
  ASSERT_TRUE(store->FindRun("a1"));
  EXPECT_FALSE(store->LineOf("all", "ann"));
  EXPECT_EQ(store->AddRun(MakeRun("a1", "ann", 40, "Ann")), 2);
  EXPECT_EQ(Described(store->Top("all", 5)), (std::vector<std::string>{"1 bo 50 Bo b1", "2 ann 40 Ann a1"}));
}

TEST(RedisStoreTest, ARedisThatCouldLoseAnsweredRunsIsRefused) {
  struct Setting {
    std::vector<std::string> arguments;
    const char* told;
  };
  // Each row breaks one of the two required settings, and the text expected in the message shows
  // both values as the server has them.
  const Setting settings[] = {{{"--appendonly", "no"}, "appendonly no and appendfsync always"},
                              {{"--appendfsync", "everysec"}, "appendonly yes and appendfsync everysec"}};
  for (const Setting& setting : settings) {
    SCOPED_TRACE(setting.told);
    ScratchFolder folder;
    RedisServer server(folder.path() / "redis", setting.arguments);
    server.Start();
    try {
      RedisBoardStore store("127.0.0.1", server.port());
      ADD_FAILURE() << "opened";
    } catch (const StoreUnavailable& e) {
      // Handlers are tried in order, so this outcome is told apart before the general handler,
      // where the refusal is meant to arrive.
      ADD_FAILURE() << "unavailable rather than refused: " << e.what();
    } catch (const std::runtime_error& e) {
      const std::string message = e.what();
      EXPECT_NE(message.find("127.0.0.1:" + std::to_string(server.port())), std::string::npos) << message;
      EXPECT_NE(message.find(setting.told), std::string::npos) << message;
      EXPECT_NE(message.find("set appendonly yes and appendfsync always"), std::string::npos) << message;
    }
  }
}

TEST(RedisStoreTest, ARedisThatKeepsItsSettingsToItselfIsTrustedWithAWarning) {
  ScratchFolder folder;
  // Renaming a command to an empty string disables it in Redis, so the store can't ask for the
  // persistence settings.
  RedisServer server(folder.path() / "redis", {"--rename-command", "CONFIG", ""});
  server.Start();
  ::testing::internal::CaptureStderr();
  // Declared outside the try block so that the store is still there for the run added at the end.
  std::unique_ptr<RedisBoardStore> store;
  try {
    store = std::make_unique<RedisBoardStore>("127.0.0.1", server.port());
  } catch (...) {
    ::testing::internal::GetCapturedStderr();
    // The capture has to be ended before the exception leaves, or stderr would stay redirected for
    // the tests that follow.
    throw;
  }
  const std::string warned = ::testing::internal::GetCapturedStderr();
  EXPECT_NE(warned.find("warning: Redis at 127.0.0.1:" + std::to_string(server.port())), std::string::npos) << warned;
  // Exactly one newline means the warning is a single line.
  EXPECT_EQ(std::count(warned.begin(), warned.end(), '\n'), 1) << warned;
  EXPECT_EQ(store->AddRun(MakeRun("a1", "ann", 40)), 1);
}

TEST(RedisStoreTest, ARedisThatAsksForAPasswordIsRefusedNotWarnedAbout) {
  ScratchFolder folder;
  // The server demands a password and the store is given none, so Redis answers its commands with
  // a NOAUTH error.
  RedisServer server(folder.path() / "redis", {"--requirepass", "not-sent"});
  server.Start();
  ::testing::internal::CaptureStderr();
  try {
    RedisBoardStore store("127.0.0.1", server.port());
    ADD_FAILURE() << "opened";
  } catch (const std::runtime_error& e) {
    EXPECT_NE(std::string(e.what()).find("NOAUTH"), std::string::npos) << e.what();
  }
  // The refusal must come as the exception alone, without the warning used when only CONFIG is
  // unavailable.
  EXPECT_EQ(::testing::internal::GetCapturedStderr(), "");
}

TEST(RedisStoreTest, NoRedisThereIsUnavailableFromTheStart) {
  ScratchFolder folder;
  RedisServer server(folder.path() / "redis");
  // Started and stopped again so that the port belongs to a server that no longer listens.
  server.Start();
  server.Stop();
  try {
    RedisBoardStore store("127.0.0.1", server.port());
    ADD_FAILURE() << "opened";
  } catch (const StoreUnavailable& e) {
    EXPECT_NE(std::string(e.what()).find("127.0.0.1:" + std::to_string(server.port())), std::string::npos) << e.what();
  }
}

TEST(RedisStoreTest, ABoardNameThatWouldSplitItsKeysOverSlotsIsRefused) {
  RedisKind kind;
  const std::unique_ptr<BoardStore> store = kind.Open();
  // Redis Cluster picks a key's slot from the text between the first { and the next }. A brace in
  // the name would change that text, and an empty pair is ignored, so the whole key would be
  // hashed instead.
  for (const char* board : {"", "a{b", "a}b", "{all}"}) {
    EXPECT_THROW(store->AddRun(MakeRun("r", "ann", 1, "Ann", board)), std::invalid_argument) << board;
    // Reading is refused as well, not only storing.
    EXPECT_THROW(store->Top(board, 5), std::invalid_argument) << board;
  }
  EXPECT_FALSE(store->FindRun("r")) << "refused before anything was stored";
}

}  // namespace
}  // namespace snipnet::board
