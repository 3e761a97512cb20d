#include "backends/desktop/frame_pacer.h"

#include <thread>

namespace snipnet {
namespace {
constexpr double kFallbackHz = 60;
}  // namespace

FramePacer::FramePacer(double refreshHz) { SetRefreshRate(refreshHz); }

void FramePacer::SetRefreshRate(double refreshHz) {
  const double hz = refreshHz > 0 ? refreshHz : kFallbackHz;
  period_ = std::chrono::duration_cast<Duration>(std::chrono::duration<double>(1.0 / hz));
}

FramePacer::Duration FramePacer::WaitAfter(Clock::time_point now, Duration swapTook) {
  // A swap that waited most of a frame was held for the display: the display
  // is the clock, and a later unpaced frame counts from here.
  if (swapTook * 2 >= period_) {
    next_ = now + period_;
    return Duration::zero();
  }
  // The first frame, or one late by more than a frame (a stall, a dragged
  // window): start afresh rather than rush to make the time up.
  if (next_ == Clock::time_point{} || now - next_ > period_) next_ = now;
  const Duration wait = next_ > now ? next_ - now : Duration::zero();
  next_ += period_;
  return wait;
}

void FramePacer::EndFrame(Duration swapTook) {
  const Duration wait = WaitAfter(Clock::now(), swapTook);
  if (wait > Duration::zero()) std::this_thread::sleep_for(wait);
}

}  // namespace snipnet
