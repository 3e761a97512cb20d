#pragma once
// Animation controllers: named bool and int parameters select a state; each
// state is a set of poses (local position, alpha, shown or hidden) of the
// elements it drives, tweened in real time when the state changes. Content
// defines the states and poses; game code only sets parameters.
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "platform/object.h"

namespace snipnet {

struct AnimPose {
  Ref<GameObject> target;
  std::optional<Vec3> localPosition;
  std::optional<float> alpha;  // UiRect alpha
  std::optional<bool> shown;   // shown at the start of the tween, hidden at its end
};

struct AnimCondition {
  std::string parameter;
  int value = 0;  // bools compare as 0 and 1
};

struct AnimState {
  std::string name;
  std::vector<AnimCondition> when;  // all must hold; an empty list always holds
  std::vector<AnimPose> poses;
};

class Animator : public Component {
 public:
  explicit Animator(std::string controllerName) : name(std::move(controllerName)) {}
  std::string name;
  float tweenSeconds = 0.25f;

  void AddBool(const std::string& p, bool initial = false) { parameters_[p] = initial; }
  void AddInt(const std::string& p, int initial = 0) { parameters_[p] = initial; }
  void AddState(AnimState s) { states_.push_back(std::move(s)); }
  void SetBool(const std::string& p, bool v) { parameters_[p] = v ? 1 : 0; }
  void SetInteger(const std::string& p, int v) { parameters_[p] = v; }
  bool GetBool(const std::string& p) const;
  int GetInteger(const std::string& p) const;
  const std::map<std::string, int>& parameters() const { return parameters_; }
  const std::string& currentState() const;

  // Called by the engine every frame with the real-time delta.
  void Advance(float realDelta);

 private:
  int Select() const;  // first state whose conditions hold, -1 for none
  struct Tween {
    Ref<GameObject> target;
    Vec3 fromPos, toPos;
    bool movePos = false;
    float fromAlpha = 1, toAlpha = 1;
    bool fade = false;
    std::optional<bool> shown;
  };
  std::map<std::string, int> parameters_;
  std::vector<AnimState> states_;
  int current_ = -2;  // -2: not yet applied
  std::vector<Tween> tweens_;
  float elapsed_ = 0;
};

}  // namespace snipnet
