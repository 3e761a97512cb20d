/*
 * Turns one controller spec into an Animator: it picks the host object, adds the parameters, then
 * the states, with pose targets resolved from names to objects. The index must already hold the
 * named elements, so the screens have to be built first. An unknown name or an occupied host
 * throws, with the spec's origin in the message.
 */
#include "scenes/building/animator_builder.h"

#include <stdexcept>
#include <utility>

#include "platform/engine.h"

namespace snipnet {

Animator& BuildAnimator(Engine& engine, const AnimControllerSpec& spec, const UiIndex& index, GameObject& canvas) {
  GameObject* host = nullptr;
  if (spec.host.empty()) {
    host = &canvas.AddChild(engine.NewObject(spec.name + "Controller"));
  } else {
    host = index.Find(spec.host);
    if (!host) throw std::runtime_error(spec.origin + ": no element named \"" + spec.host + "\" to carry it");
    if (host->Get<Animator>())
      throw std::runtime_error(spec.origin + ": \"" + spec.host + "\" already carries a controller");
  }
  auto& animator = host->Add<Animator>(spec.name);
  animator.tweenSeconds = spec.tweenSeconds;
  for (const auto& p : spec.parameters) {
    // The spec keeps one initial value for both kinds; for a bool, anything but 0 starts as true.
    if (p.isInt) animator.AddInt(p.name, p.initial);
    else animator.AddBool(p.name, p.initial != 0);
  }
  for (const auto& s : spec.states) {
    AnimState state;
    state.name = s.name;
    state.when = s.when;
    for (const auto& pose : s.poses) {
      GameObject* target = index.Find(pose.target);
      if (!target)
        throw std::runtime_error(spec.origin + ": state \"" + s.name + "\" poses \"" + pose.target +
                                 "\", which the layout does not have");
      AnimPose p;
      p.target = target;
      if (pose.position) p.localPosition = Vec3{pose.position->x, pose.position->y, 0};
      p.alpha = pose.alpha;
      p.shown = pose.shown;
      state.poses.push_back(p);
    }
    animator.AddState(std::move(state));
  }
  return animator;
}

}  // namespace snipnet
