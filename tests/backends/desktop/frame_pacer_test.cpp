// The pacer sleeps to the next frame time only when the swap did not wait for
// the display, and neither drifts nor rushes to make up lost time.
#include <gtest/gtest.h>

#include <cctype>
#include <chrono>
#include <string>
#include <vector>

#include "backends/desktop/frame_pacer.h"

namespace snipnet::test {
namespace {

using namespace std::chrono_literals;
using Duration = FramePacer::Duration;

struct FrameStep {
  Duration work;      // time spent before the swap returned, after the last wait
  Duration swapTook;  // the part of it the swap call itself lasted
  Duration expectedWait;
};

struct PacingCase {
  const char* name;
  double refreshHz;
  std::vector<FrameStep> frames;
};

class FramePacerCases : public ::testing::TestWithParam<PacingCase> {};

TEST_P(FramePacerCases, WaitsOnlyForWhatTheSwapDidNotWait) {
  const PacingCase& c = GetParam();
  FramePacer pacer(c.refreshHz);
  auto now = FramePacer::Clock::time_point{} + 1h;
  for (size_t i = 0; i < c.frames.size(); ++i) {
    const FrameStep& f = c.frames[i];
    now += f.work;
    const Duration wait = pacer.WaitAfter(now, f.swapTook);
    const double gotMs = std::chrono::duration<double, std::milli>(wait).count();
    const double wantMs = std::chrono::duration<double, std::milli>(f.expectedWait).count();
    EXPECT_NEAR(gotMs, wantMs, 0.01) << c.name << ", frame " << i;
    now += wait;
  }
}

Duration PeriodOf(double hz) {
  return std::chrono::duration_cast<Duration>(std::chrono::duration<double>(1.0 / hz));
}
const Duration k60 = PeriodOf(60);

INSTANTIATE_TEST_SUITE_P(
    Frames, FramePacerCases,
    ::testing::Values(
        // No vsync: every frame is stretched to a 60th of a second.
        PacingCase{"unpaced swap", 60, {{2ms, 0ms, 0ms}, {2ms, 0ms, k60 - 2ms}, {5ms, 1ms, k60 - 5ms},
                                        {0ms, 0ms, k60}}},
        // A rate the display mode does not tell counts as 60 Hz.
        PacingCase{"unknown rate", 0, {{1ms, 0ms, 0ms}, {1ms, 0ms, k60 - 1ms}}},
        PacingCase{"144 Hz display", 144, {{1ms, 0ms, 0ms}, {1ms, 0ms, PeriodOf(144) - 1ms}}},
        // The swap waited for the display: no sleep on top of it.
        PacingCase{"vsync", 60, {{16ms, 14ms, 0ms}, {17ms, 15ms, 0ms}, {16ms, 10ms, 0ms}}},
        // Vsync lost (the window moved to a server that ignores it): pacing
        // resumes a frame after the last blocked swap.
        PacingCase{"vsync then none", 60, {{16ms, 14ms, 0ms}, {3ms, 0ms, k60 - 3ms}}},
        // A frame late by less than a frame is followed at once, then the
        // old rhythm goes on; a long stall starts a fresh rhythm.
        PacingCase{"slightly late", 60, {{1ms, 0ms, 0ms}, {20ms, 0ms, 0ms}, {1ms, 0ms, 2 * k60 - 21ms}}},
        PacingCase{"stalled", 60, {{1ms, 0ms, 0ms}, {500ms, 0ms, 0ms}, {1ms, 0ms, k60 - 1ms}}}),
    [](const auto& param) {
      std::string name = param.param.name;
      for (char& ch : name)
        if (!std::isalnum(static_cast<unsigned char>(ch))) ch = '_';
      return name;
    });

}  // namespace
}  // namespace snipnet::test
