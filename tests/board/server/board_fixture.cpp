/*
 * Gives each test a fresh store and any number of boards over it. SetUp starts a redis-server only
 * for the Redis case, and Store tells the cases apart by whether `redis_` is set, so boards can be
 * started only after SetUp. PostRun and GetJson turn a reply into an Answer, which keeps status 0
 * when none came.
 */
#include "board_fixture.h"

#include <cstdio>

namespace snipnet::testing {

Answer PostRun(httplib::Client& client, const std::string& body) {
  Answer a;
  if (const httplib::Result r = client.Post("/v1/runs", body, "application/json")) {
    a.status = r->status;
    // With exceptions off, a body that is not JSON gives a discarded value instead of throwing.
    a.body = Json::parse(r->body, nullptr, false);
    a.retryAfter = r->get_header_value("Retry-After");
  }
  return a;
}

Answer GetJson(httplib::Client& client, const std::string& path) {
  Answer a;
  if (const httplib::Result r = client.Get(path)) {
    a.status = r->status;
    a.body = Json::parse(r->body, nullptr, false);
    a.retryAfter = r->get_header_value("Retry-After");
  }
  return a;
}

void BoardTest::SetUp() {
  if (GetParam() == StoreKind::Redis) {
    redis_ = std::make_unique<RedisServer>(scratch_.path() / "redis");
    redis_->Start();
  }
}

void BoardTest::TearDown() {
  if (!HasFailure()) return;
  for (size_t i = 0; i < boards_.size(); ++i) {
    const std::string log = ReadWholeFile(scratch_.File("board" + std::to_string(i) + ".log"));
    std::printf("board %zu logged:\n%s\n", i, log.substr(log.size() > 4000 ? log.size() - 4000 : 0).c_str());
  }
}

std::string BoardTest::Store() const {
  if (redis_) return "redis://127.0.0.1:" + std::to_string(redis_->port());
  return scratch_.File("board.sqlite3");
}

BoardProcess& BoardTest::StartBoard(const std::vector<std::string>& options) {
  const std::string log = scratch_.File("board" + std::to_string(boards_.size()) + ".log");
  // Held by pointer, so references handed out earlier stay valid when the vector grows.
  boards_.push_back(std::make_unique<BoardProcess>(Store(), options, log));
  boards_.back()->Start();
  return *boards_.back();
}

std::string StoreName(const ::testing::TestParamInfo<StoreKind>& info) {
  return info.param == StoreKind::Sqlite ? "Sqlite" : "Redis";
}

}  // namespace snipnet::testing
