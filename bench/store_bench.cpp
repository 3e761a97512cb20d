// Time of one preference set on a file-backed store; the goal is a median
// within 0.2 ms, so the game can write values the moment they change.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <filesystem>
#include <sstream>
#include <string>

#include "platform/store/open_store.h"

namespace {
namespace fs = std::filesystem;

fs::path EmptyBenchFolder() {
  const fs::path folder = fs::temp_directory_path() / ("snipnet-store-bench-" + std::to_string(getpid()));
  fs::remove_all(folder);
  return folder;
}

// A store file in a folder of its own, removed afterwards.
class BenchStore {
 public:
  BenchStore()
      : folder_(EmptyBenchFolder()), store_(snipnet::OpenStore((folder_ / "prefs.sqlite3").string(), errors_)) {}
  ~BenchStore() {
    store_ = {};
    std::error_code ignored;
    fs::remove_all(folder_, ignored);
  }
  snipnet::PrefStore& prefs() { return *store_.prefs; }
  std::string errors() const { return errors_.str(); }

 private:
  fs::path folder_;
  std::ostringstream errors_;
  snipnet::OpenedStore store_;
};

const std::string kKeys[] = {"MaxScore", "Money", "Experience", "Level", "AllGames", "RemoveMoney", "AllMoney",
                             "MaxCutSimpleScore"};

void BM_SetInt(benchmark::State& state) {
  BenchStore store;
  if (!store.errors().empty()) state.SkipWithError(store.errors().c_str());
  int value = 0;
  for (auto _ : state) {
    store.prefs().SetInt(kKeys[value % 8], value);
    ++value;
  }
}

void BM_SetFloat(benchmark::State& state) {
  BenchStore store;
  if (!store.errors().empty()) state.SkipWithError(store.errors().c_str());
  int value = 0;
  for (auto _ : state) {
    store.prefs().SetFloat(kKeys[value % 8], static_cast<float>(value) * 0.01f);
    ++value;
  }
}

void BM_SetString(benchmark::State& state) {
  BenchStore store;
  if (!store.errors().empty()) state.SkipWithError(store.errors().c_str());
  int value = 0;
  for (auto _ : state) {
    store.prefs().SetString(kKeys[value % 8], value % 2 == 0 ? "opened" : "locked");
    ++value;
  }
}

void BM_GetInt(benchmark::State& state) {
  BenchStore store;
  if (!store.errors().empty()) state.SkipWithError(store.errors().c_str());
  for (const std::string& key : kKeys) store.prefs().SetInt(key, 1);
  int index = 0;
  for (auto _ : state) benchmark::DoNotOptimize(store.prefs().GetInt(kKeys[index++ % 8]));
}

BENCHMARK(BM_SetInt)->Unit(benchmark::kMicrosecond)->Repetitions(10)->ReportAggregatesOnly(true);
BENCHMARK(BM_SetFloat)->Unit(benchmark::kMicrosecond)->Repetitions(10)->ReportAggregatesOnly(true);
BENCHMARK(BM_SetString)->Unit(benchmark::kMicrosecond)->Repetitions(10)->ReportAggregatesOnly(true);
BENCHMARK(BM_GetInt)->Unit(benchmark::kMicrosecond)->Repetitions(10)->ReportAggregatesOnly(true);

}  // namespace
