#pragma once
// Small numeric and array helpers shared by the game's behaviours (the music
// inherits them). Every helper is pure: it returns a new value or a new array
// and leaves its arguments alone.
#include <vector>

#include "platform/behaviour.h"
#include "platform/math.h"
#include "platform/render.h"

namespace snipnet {

class GlobalFunctions : public Behaviour {
 public:
  // Wraps `input` into [min, max] by whole range widths; values on the bounds stay.
  float Stable(float input, float min, float max) const;
  // Clamps `input` into [min, max], testing the upper bound first.
  float Stable2(float input, float min, float max) const;
  // One wrap step by the range width; the result may still lie outside.
  float Stable3(float input, float min, float max) const;

  // Steps `current` toward `target` by `speed`; `ends` = (lower, upper) outer limits.
  float MoveToward(float current, float target, float speed, Vec2 ends) const;
  // Steps toward `target`; an overshoot is folded back into [min, max].
  float MoveToward2(float current, float target, float speed, float min, float max) const;
  // Steps toward `target` without overshooting it.
  float MoveToward3(float current, float target, float speed) const;

  // Copies of `old` one element longer, `addComponent` last.
  std::vector<int> Add(const std::vector<int>& old, int addComponent) const;
  std::vector<Ref<MeshRenderer>> Add(const std::vector<Ref<MeshRenderer>>& old,
                                     Ref<MeshRenderer> addComponent) const;
  std::vector<Ref<GameObject>> Add(const std::vector<Ref<GameObject>>& old,
                                   Ref<GameObject> addComponent) const;

  // Copies of `old` one element shorter, leaving out the element at position
  // `removeComponent`. A position outside the array, or an empty array, gives
  // an unchanged copy.
  std::vector<int> Remove(const std::vector<int>& old, int removeComponent) const;
  std::vector<Ref<GameObject>> Remove(const std::vector<Ref<GameObject>>& old,
                                      int removeComponent) const;
  // One element shorter, leaving out every element that is `removeComponent`
  // (surplus places at the end stay empty). An object that is not present, or
  // an empty array, gives an unchanged copy.
  std::vector<Ref<GameObject>> Remove(const std::vector<Ref<GameObject>>& old,
                                      const Ref<GameObject>& removeComponent) const;
};

}  // namespace snipnet
