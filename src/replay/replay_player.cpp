/*
 * Plays a recorded game back into an engine. Begin puts the engine in the recorded starting state
 * and loads the game scene; each Step then hands over the inputs of one frame and runs it, until
 * ended() holds. frame_ and next_ carry the position between calls, so Begin has to come before
 * the first Step.
 */
#include "replay/replay_player.h"

#include "platform/engine_host.h"

namespace snipnet {

void ReplayPlayer::Begin(EngineHost& engine) {
  PrefStore& prefs = engine.prefs();
  for (const auto& [key, value] : replay_.store) {
    switch (value.type()) {
      case PrefType::Int: prefs.SetInt(key, std::get<int>(value.value)); break;
      case PrefType::Float: prefs.SetFloat(key, std::get<float>(value.value)); break;
      case PrefType::String: prefs.SetString(key, std::get<std::string>(value.value)); break;
    }
  }
  engine.app().FixDate(replay_.date, replay_.dayOfYear);
  engine.SetScreenSize(replay_.width, replay_.height);
  // The replay counts y from the top and this state from the bottom, hence the flip: at height 800
  // a y of 200 becomes 600. Queued events below pass their pixels unflipped.
  engine.SetInputState({float(replay_.pointerX), float(replay_.height - replay_.pointerY)}, replay_.pointerHeld,
                       replay_.backHeld);
  engine.LoadScene(gameScene_, replay_.start);
  // A frame of no length, outside the count, so the first Step runs frame 1.
  engine.Frame(0);
  frame_ = 0;
  next_ = 0;
}

namespace {
class PlainFrames final : public FrameDriver {
 public:
  void Frame(EngineHost& engine, double realDelta) override { engine.Frame(realDelta); }
  bool Screenshot(const std::string&, std::string& error) override {
    error = "nothing is drawn here";
    return false;
  }
};
}  // namespace

bool ReplayPlayer::Step(EngineHost& engine, double frameSeconds) {
  PlainFrames frames;
  return Step(engine, frames, frameSeconds);
}

bool ReplayPlayer::Step(EngineHost& engine, FrameDriver& driver, double frameSeconds) {
  if (ended()) return false;
  ++frame_;
  const auto& events = replay_.events;
  // Delivers all inputs of this frame in recorded order, before the frame runs. It stops at the
  // first event of another frame, so the events must be sorted by frame.
  for (; next_ < events.size() && events[next_].frame == frame_; ++next_) {
    const ReplayEvent& e = events[next_];
    const Vec2 pixel{float(e.x), float(e.y)};
    switch (e.kind) {
      case ReplayEvent::Kind::Down: engine.QueuePointer(PointerPhase::Down, pixel); break;
      case ReplayEvent::Kind::Move: engine.QueuePointer(PointerPhase::Move, pixel); break;
      case ReplayEvent::Kind::Up: engine.QueuePointer(PointerPhase::Up, pixel); break;
      case ReplayEvent::Kind::BackDown: engine.QueueBack(true); break;
      case ReplayEvent::Kind::BackUp: engine.QueueBack(false); break;
      case ReplayEvent::Kind::FocusLost: engine.QueueFocus(false); break;
      case ReplayEvent::Kind::FocusGained: engine.QueueFocus(true); break;
      case ReplayEvent::Kind::ScreenSize: engine.SetScreenSize(e.x, e.y); break;
    }
  }
  driver.Frame(engine, frameSeconds);
  return true;
}

}  // namespace snipnet
