#pragma once
// A board over each store: the same tests run against SQLite in a file and
// against a real redis-server of the test's own.
#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "board_process.h"
#include "board_runs.h"
#include "support/redis_server.h"
#include "support/scratch_folder.h"

namespace snipnet::testing {

using Json = nlohmann::json;

enum class StoreKind { Sqlite, Redis };

struct Answer {
  int status = 0;  // 0: no answer at all
  Json body;
  std::string retryAfter;
};

Answer PostRun(httplib::Client& client, const std::string& body);
Answer GetJson(httplib::Client& client, const std::string& path);

class BoardTest : public ::testing::TestWithParam<StoreKind> {
 protected:
  void SetUp() override;
  // A failed test shows what its boards logged.
  void TearDown() override;
  // The store as --store names it.
  std::string Store() const;
  // A board over the test's store, started.
  BoardProcess& StartBoard(const std::vector<std::string>& options = {});

  ScratchFolder scratch_;
  std::unique_ptr<RedisServer> redis_;
  std::vector<std::unique_ptr<BoardProcess>> boards_;
};

std::string StoreName(const ::testing::TestParamInfo<StoreKind>& info);

}  // namespace snipnet::testing
