/*
 * Wraps, clamps and steps floats, and builds changed copies of arrays. The array overloads share
 * two templates, except removal by object, which has its own loop. Stable falls back on Stable2
 * when wrapping is impossible.
 */
#include "playfield/global_functions.h"

#include <cmath>

namespace snipnet {
namespace {
// Beyond this many range widths the wrap is computed in one step: stepping
// would take too long, and far enough out a step no longer changes the value.
constexpr float kMaxWrapSteps = 1024.0f;

template <class T>
std::vector<T> Appended(const std::vector<T>& old, T addComponent) {
  std::vector<T> out;
  out.reserve(old.size() + 1);
  out.insert(out.end(), old.begin(), old.end());
  out.push_back(std::move(addComponent));
  return out;
}

template <class T>
std::vector<T> WithoutPosition(const std::vector<T>& old, int position) {
  if (old.size() == 1) return {};
  if (position < 0 || static_cast<size_t>(position) >= old.size()) return old;
  std::vector<T> out;
  out.reserve(old.size() - 1);
  for (size_t i = 0; i < old.size(); ++i)
    if (i != static_cast<size_t>(position)) out.push_back(old[i]);
  return out;
}
}  // namespace

// Stable(370, 0, 360) gives 10. Both bounds count as inside, so 360 stays 360 and does not become
// 0.
float GlobalFunctions::Stable(float input, float min, float max) const {
  const float width = max - min;
  // An empty or inverted range has nothing to wrap by; infinities cannot be wrapped.
  if (!(width > 0) || !std::isfinite(input)) return Stable2(input, min, max);
  // For a width of 360 this starts 368640 away from min. Whole multiples of the width land on min
  // here, while the loop below can stop on max.
  if (std::fabs(input - min) > width * kMaxWrapSteps) {
    float r = std::fmod(input - min, width);
    // fmod keeps the sign of its first argument: for the range 0 to 1, -2000.25 leaves -0.25,
    // which becomes 0.75.
    if (r < 0) r += width;
    return min + r;
  }
  while (true) {
    if (input > max) {
      input -= width;
    } else if (input < min) {
      input += width;
    } else {
      return input;
    }
  }
}

// Infinities end on a bound. NaN fails both comparisons and is returned as it is.
float GlobalFunctions::Stable2(float input, float min, float max) const {
  if (input > max) return max;
  if (input < min) return min;
  return input;
}

// Stable3(800, 0, 360) gives 440, still above the range, so a caller that needs a value inside
// must stay within one width of it.
float GlobalFunctions::Stable3(float input, float min, float max) const {
  const float width = max - min;
  if (input > max) return input - width;
  if (input < min) return input + width;
  return input;
}

// On the way down the upper limit is tested before the target, so a value far above is pulled
// straight onto it: from 10 toward 2 at speed 1 with ends (0, 5), 9 becomes 5. On the way up the
// target is tested first, then the lower limit.
float GlobalFunctions::MoveToward(float current, float target, float speed, Vec2 ends) const {
  if (current > target) {
    const float next = current - speed;
    if (next > ends.y) return ends.y;
    if (next < target) return target;
    return next;
  }
  if (current < target) {
    const float next = current + speed;
    if (next > target) return target;
    if (next < ends.x) return ends.x;
    return next;
  }
  return current;
}

// With the target on a bound, an overshoot comes back in from the other side. In the range 0 to 10
// at speed 3, going from 1 toward 0 reaches -2 and gives 8; going from 9 toward 10 reaches 12 and
// gives 2.
float GlobalFunctions::MoveToward2(float current, float target, float speed, float min,
                                   float max) const {
  if (current > target) {
    const float next = current - speed;
    if (next < target) return next + (max - target);
    return next;
  }
  if (current < target) {
    const float next = current + speed;
    if (next > target) return next - (target - min);
    return next;
  }
  return current;
}

// Expects a speed of zero or more; a negative one moves the value away from the target.
float GlobalFunctions::MoveToward3(float current, float target, float speed) const {
  if (current > target) {
    const float next = current - speed;
    return next < target ? target : next;
  }
  if (current < target) {
    const float next = current + speed;
    return next > target ? target : next;
  }
  return current;
}

std::vector<int> GlobalFunctions::Add(const std::vector<int>& old, int addComponent) const {
  return Appended(old, addComponent);
}

std::vector<Ref<MeshRenderer>> GlobalFunctions::Add(const std::vector<Ref<MeshRenderer>>& old,
                                                    Ref<MeshRenderer> addComponent) const {
  return Appended(old, std::move(addComponent));
}

std::vector<Ref<GameObject>> GlobalFunctions::Add(const std::vector<Ref<GameObject>>& old,
                                                  Ref<GameObject> addComponent) const {
  return Appended(old, std::move(addComponent));
}

std::vector<int> GlobalFunctions::Remove(const std::vector<int>& old, int removeComponent) const {
  return WithoutPosition(old, removeComponent);
}

std::vector<Ref<GameObject>> GlobalFunctions::Remove(const std::vector<Ref<GameObject>>& old,
                                                     int removeComponent) const {
  return WithoutPosition(old, removeComponent);
}

std::vector<Ref<GameObject>> GlobalFunctions::Remove(const std::vector<Ref<GameObject>>& old,
                                                     const Ref<GameObject>& removeComponent) const {
  if (old.size() == 1) return {};
  // One place fewer than the input, each starting as an empty Ref. Removing a from [a, b, a] fills
  // one place with b and leaves the other empty. If x is absent from [a, b, c], a and b fill both
  // places and c finds none left, which shows that nothing matched.
  std::vector<Ref<GameObject>> out(old.size() - (old.empty() ? 0 : 1));
  size_t kept = 0;
  for (const auto& element : old) {
    if (element == removeComponent) continue;
    if (kept == out.size()) return old;  // not present: nothing to leave out
    out[kept++] = element;
  }
  return out;
}

}  // namespace snipnet
