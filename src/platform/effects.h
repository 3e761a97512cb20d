#pragma once
// Short visual effects the renderer draws over the scene: a ring flashing at
// a world point, a UI label popping. They are not scene objects and touch no
// game value, so asking for one changes nothing the game reads; each ends by
// itself on the real clock, paused game or not.
#include <functional>
#include <string>
#include <vector>

#include "platform/bounded_log.h"
#include "platform/object.h"
#include "platform/time.h"

namespace snipnet {

struct RingFlash {
  Vec3 center;       // world
  Color color;
  float seconds;     // how long it shows
  double startTime;  // real time of the request
};

struct LabelPop {
  Ref<const GameObject> label;  // the object carrying the Text
  float seconds;
  double startTime;
};

// A request as the automation interface reports it.
struct EffectEvent {
  enum class Kind { Ring, Pop };
  Kind kind;
  double realTime;
  float seconds;
  Vec3 position{};     // Ring
  Color color{};       // Ring
  std::string label;   // Pop: the label object's name
};

class Effects {
 public:
  explicit Effects(const Time& time) : time_(time) {}
  Effects(const Effects&) = delete;
  Effects& operator=(const Effects&) = delete;

  void FlashRing(Vec3 worldPoint, Color color, float seconds);
  void PopLabel(const GameObject& label, float seconds);

  // The rings showing now, each with its progress from 0 (just asked for) towards 1.
  void ForEachRing(const std::function<void(const RingFlash&, float progress)>& fn) const;
  // How much larger `label` is drawn now: 1 unless it is popping.
  float LabelScale(const GameObject& label) const;

  // Requests are kept for the automation interface while recording is on,
  // the latest kLoggedEvents of them when nobody takes them.
  static constexpr size_t kLoggedEvents = 4096;
  void Record(bool on) { record_ = on; }
  LogTaken<EffectEvent> TakeEvents() { return events_.Take(); }

 private:
  float Progress(double startTime, float seconds) const;
  void DropFinished();

  const Time& time_;
  std::vector<RingFlash> rings_;
  std::vector<LabelPop> pops_;
  bool record_ = false;
  BoundedLog<EffectEvent> events_{kLoggedEvents};
};

}  // namespace snipnet
