#pragma once
// Keeps a window loop to the display's refresh rate when the buffer swap does
// not: some servers refuse a swap interval, some drivers ignore it, and a
// hidden window swaps nothing. Then an unpaced loop draws as fast as the CPU
// allows. The pacer looks at how long the swap took; a swap that waited for
// the display paces the loop by itself, anything else is followed by a sleep
// to the next frame time. Internal to the desktop backend; no SDL here, so the
// decision can be tested with made-up times.
#include <chrono>

namespace snipnet {

class FramePacer {
 public:
  using Clock = std::chrono::steady_clock;
  using Duration = Clock::duration;

  // `refreshHz` <= 0 means unknown: 60 Hz is assumed.
  explicit FramePacer(double refreshHz = 0);
  void SetRefreshRate(double refreshHz);

  // After a frame: `swapTook` is how long the swap call lasted (zero when
  // nothing was shown), `now` the time after it. Returns how long to sleep
  // before the next frame starts.
  Duration WaitAfter(Clock::time_point now, Duration swapTook);
  // The same, sleeping for it.
  void EndFrame(Duration swapTook);

 private:
  Duration period_;
  Clock::time_point next_{};  // when the next frame may start; empty until the first frame
};

}  // namespace snipnet
