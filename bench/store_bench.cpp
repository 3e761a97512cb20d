// Time of one preference set on a file-backed store; the goal is a median
// within 0.2 ms, so the game can write values the moment they change, and a
// few milliseconds at most while another program holds the store.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <exception>
#include <filesystem>
#include <sstream>
#include <string>

#include "backends/store/sqlite/database.h"
#include "backends/store/sqlite/open_store.h"
#include "support/lock_holder.h"

namespace {
namespace fs = std::filesystem;

fs::path EmptyBenchFolder() {
  const fs::path folder = fs::temp_directory_path() / ("snipnet-store-bench-" + std::to_string(getpid()));
  fs::remove_all(folder);
  return folder;
}

// A store file in a folder of its own, removed afterwards. A store that
// reports a fault on opening skips the benchmark.
class BenchStore {
 public:
  explicit BenchStore(benchmark::State& state)
      : folder_(EmptyBenchFolder()), store_(snipnet::OpenStore((folder_ / "prefs.sqlite3").string(), errors_)) {
    if (!errors().empty()) state.SkipWithError(errors().c_str());
  }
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

 public:
  std::string path() const { return (folder_ / "prefs.sqlite3").string(); }
};


const std::string kKeys[] = {"MaxScore", "Money", "Experience", "Level", "AllGames", "RemoveMoney", "AllMoney",
                             "MaxCutSimpleScore"};

// One set a lap, over the keys the game writes most; `set` writes `value` under `key`.
template <typename Set>
void BM_Set(benchmark::State& state, Set set) {
  BenchStore store(state);
  int value = 0;
  for (auto _ : state) {
    set(store.prefs(), kKeys[value % 8], value);
    ++value;
  }
}

void BM_GetInt(benchmark::State& state) {
  BenchStore store(state);
  for (const std::string& key : kKeys) store.prefs().SetInt(key, 1);
  int index = 0;
  for (auto _ : state) benchmark::DoNotOptimize(store.prefs().GetInt(kKeys[index++ % 8]));
}

// A purchase: four keys kept together.
void BM_PurchaseGroup(benchmark::State& state) {
  BenchStore store(state);
  snipnet::PrefStore& prefs = store.prefs();
  int value = 0;
  for (auto _ : state) {
    prefs.Atomically([&] {
      prefs.SetInt("Money", value);
      prefs.SetString("Lock" + std::to_string(value % 8), value % 2 == 0 ? "opened" : "locked");
      prefs.SetInt("RemoveMoney", value * 3);
      prefs.SetInt("ColorSelectTheme", value % 9);
    });
    ++value;
  }
}

// The frame's wait on a write while another program holds the store: the
// write is given up after a few milliseconds and the game plays on.
void BM_SetIntWhileAnotherProgramHoldsTheStore(benchmark::State& state) {
  BenchStore store(state);
  snipnet::testing::LockHolder other(store.path());
  if (!other.held()) state.SkipWithError("the other process could not take the lock");
  int value = 0;
  for (auto _ : state) store.prefs().SetInt("Money", ++value);
  if (store.prefs().saveProblem().empty()) state.SkipWithError("the write was kept although the store was held");
}

BENCHMARK_CAPTURE(BM_Set, Int, [](snipnet::PrefStore& prefs, const std::string& key, int value) {
  prefs.SetInt(key, value);
})->Unit(benchmark::kMicrosecond)->Repetitions(10)->ReportAggregatesOnly(true);
BENCHMARK_CAPTURE(BM_Set, Float, [](snipnet::PrefStore& prefs, const std::string& key, int value) {
  prefs.SetFloat(key, static_cast<float>(value) * 0.01f);
})->Unit(benchmark::kMicrosecond)->Repetitions(10)->ReportAggregatesOnly(true);
BENCHMARK_CAPTURE(BM_Set, String, [](snipnet::PrefStore& prefs, const std::string& key, int value) {
  prefs.SetString(key, value % 2 == 0 ? "opened" : "locked");
})->Unit(benchmark::kMicrosecond)->Repetitions(10)->ReportAggregatesOnly(true);
BENCHMARK(BM_GetInt)->Unit(benchmark::kMicrosecond)->Repetitions(10)->ReportAggregatesOnly(true);
BENCHMARK(BM_PurchaseGroup)->Unit(benchmark::kMicrosecond)->Repetitions(10)->ReportAggregatesOnly(true);
BENCHMARK(BM_SetIntWhileAnotherProgramHoldsTheStore)->Unit(benchmark::kMillisecond)->Iterations(50);

}  // namespace
