// The frame's cost of the store's retries while another program holds a big
// store (18 MB). The game hands what it could not keep over again once a
// second while the lock lasts; each retry runs on the frame's thread. Goal:
// every retry well under 1 ms there, and none over 20 ms.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <sstream>
#include <string>
#include <thread>

#include "backends/store/sqlite/open_store.h"
#include "support/lock_holder.h"

namespace {
namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

constexpr int kValues = 60000;  // of 256 bytes each: an 18 MB file
constexpr auto kPlayBetweenRetries = std::chrono::milliseconds(20);

class BigStoreFolder {
 public:
  BigStoreFolder() : folder_(fs::temp_directory_path() / ("snipnet-locked-store-bench-" + std::to_string(getpid()))) {
    fs::remove_all(folder_);
    fs::create_directories(folder_);
    std::ostringstream errors;
    auto store = snipnet::OpenStore(path(), errors);
    snipnet::PrefStore& prefs = *store.prefs;
    prefs.Atomically([&] {
      for (int i = 0; i < kValues; ++i) prefs.SetString("Filler" + std::to_string(i), std::string(256, 'f'));
    });
    prefs.SetInt("Money", 1000);
  }
  ~BigStoreFolder() {
    std::error_code ignored;
    fs::remove_all(folder_, ignored);
  }
  std::string path() const { return (folder_ / "prefs.sqlite3").string(); }

 private:
  fs::path folder_;
};

void BM_RetriesWhileAnotherProgramHoldsABigStore(benchmark::State& state) {
  BigStoreFolder folder;
  const double storeMegabytes = static_cast<double>(fs::file_size(folder.path())) / (1 << 20);
  auto other = std::make_unique<snipnet::testing::LockHolder>(folder.path());
  if (!other->held()) state.SkipWithError("the other process could not take the lock");
  std::ostringstream errors;
  auto store = snipnet::OpenStore(folder.path(), errors);
  snipnet::PrefStore& prefs = *store.prefs;
  prefs.SetInt("Money", 1001);  // refused: it waits for the retries
  double longest = 0;
  for (auto _ : state) {
    const auto start = Clock::now();
    const bool kept = prefs.KeepPending();
    const double seconds = std::chrono::duration<double>(Clock::now() - start).count();
    state.SetIterationTime(seconds);
    longest = std::max(longest, seconds);
    if (kept) state.SkipWithError("the write was kept although the store was held");
    std::this_thread::sleep_for(kPlayBetweenRetries);  // what a judging the retry began may use
  }
  state.counters["longest_ms"] = longest * 1e3;
  state.counters["store_MB"] = storeMegabytes;
  other.reset();
  // Once the lock goes, saving resumes.
  bool resumed = false;
  for (int retry = 0; retry < 500 && !resumed; ++retry) {
    resumed = prefs.KeepPending();
    if (!resumed) std::this_thread::sleep_for(kPlayBetweenRetries);
  }
  if (!resumed) state.SkipWithError("saving did not resume once the lock had gone");
}

BENCHMARK(BM_RetriesWhileAnotherProgramHoldsABigStore)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->Iterations(30);

}  // namespace
