#pragma once
// Behaviours: the game's logic attached to scene objects. The engine calls
// Start once (before the first Update, while the object is active), Update
// every frame while active, OnTriggerEnter at the start of a trigger contact,
// OnFocus when the app gains or loses focus and OnScreenSizeChanged when the
// screen takes another size (a resized window, full screen).
#include <functional>

#include "platform/object.h"
#include "platform/time.h"

namespace snipnet {

class Behaviour : public Component {
 public:
  virtual void Start() {}
  virtual void Update() {}
  virtual void OnTriggerEnter(GameObject& /*other*/) {}
  virtual void OnFocus(bool /*gained*/) {}
  // The camera already has the new size and aspect. Only behaviours that have
  // started hear it, in start order; the others read the new size in their Start.
  virtual void OnScreenSizeChanged() {}
  // Lower values start first within one start batch.
  virtual int startOrder() const { return 0; }
  // False for behaviours with no per-frame work: the engine then leaves them
  // out of the Update pass. Asked once, when the behaviour joins the scene.
  virtual bool wantsUpdate() const { return true; }

  // Runs `action` once after `seconds` on `clock`. The routine belongs to this
  // behaviour's object and silently ends if that object is destroyed first.
  void StartRoutine(Clock clock, double seconds, std::function<void()> action) const;
  // The same, owned by another object (a routine run "as a routine of" that object).
  static void StartRoutineOn(const GameObject& owner, Clock clock, double seconds,
                             std::function<void()> action);

 private:
  friend class Engine;
  friend struct RegistrySlots;
  bool started_ = false;
  uint32_t updaterIndex_ = kNoSlot;  // place among the behaviours wanting Update
};

}  // namespace snipnet
