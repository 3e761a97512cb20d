// Replays every kept fuzz input, the seeds and the faults once found, through
// the same entry points the fuzzer drives, in the normal (and sanitized) suite.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <vector>

#include "fuzz_entries.h"

namespace snipnet::fuzz {
namespace {

namespace fs = std::filesystem;

std::vector<fs::path> KeptInputs(std::string_view target) {
  std::vector<fs::path> inputs;
  for (const char* kind : {"corpus", "regressions"}) {
    const fs::path dir = fs::path(SNIPNET_FUZZ_DIR) / kind / target;
    if (!fs::is_directory(dir)) continue;
    for (const auto& entry : fs::directory_iterator(dir))
      if (entry.is_regular_file()) inputs.push_back(entry.path());
  }
  return inputs;
}

class KeptFuzzInputs : public ::testing::TestWithParam<FuzzTarget> {};

TEST_P(KeptFuzzInputs, RunWithoutFault) {
  const FuzzTarget& target = GetParam();
  const auto inputs = KeptInputs(target.name);
  EXPECT_FALSE(inputs.empty()) << "no seed inputs for " << target.name;
  for (const auto& path : inputs) {
    std::ifstream in(path, std::ios::binary);
    const std::vector<uint8_t> bytes{std::istreambuf_iterator<char>(in), {}};
    try {
      target.run(bytes.data(), bytes.size());
    } catch (const std::exception& e) {
      ADD_FAILURE() << path << ": " << e.what();
    }
  }
}

INSTANTIATE_TEST_SUITE_P(EveryTarget, KeptFuzzInputs, ::testing::ValuesIn(FuzzTargets()),
                         [](const ::testing::TestParamInfo<FuzzTarget>& p) { return std::string(p.param.name); });

}  // namespace
}  // namespace snipnet::fuzz
