#pragma once
// The engine as its host sees it: the backends, the automation, the program,
// benchmarks and tests make an EngineHost, register the scenes, run the
// frames, feed them input and screen size, and read what the renderer draws
// and the sounds played. The game is handed only the Engine beneath, so none
// of this is in its reach, and its code does not include this header.
#include <cstddef>
#include <cstdint>
#include <utility>
#include <vector>

#include "platform/draw_list.h"
#include "platform/engine.h"
#include "platform/input_tap.h"

namespace snipnet {

class EngineHost final : public Engine {
 public:
  explicit EngineHost(EngineServices services, uint32_t seed = 1) : Engine(std::move(services), seed) {}

  // Scenes by build index, loaded with Engine::LoadScene.
  void RegisterScene(int buildIndex, SceneBuilder builder);

  // One frame, in the order platform/engine.h gives.
  void Frame(double realDelta);
  // What a frame does about the store's lease (see Engine::FollowStoreLease),
  // now: a page the browser hides runs no frames, yet another tab waits on
  // its answer.
  void AnswerStoreLease() { FollowStoreLease(); }
  // Input and focus, delivered at the start of the next frame in the order
  // queued. Pointer positions are taken to the whole pixel, as a replay keeps them.
  void QueuePointer(PointerPhase phase, Vec2 pixelTopLeft);
  void QueueBack(bool held) {
    if (tap_) tap_->Back(time_.frame() + 1, held);
    eventSystem_.QueueBack(held);
  }
  void QueueFocus(bool gained) {
    if (tap_) tap_->Focus(time_.frame() + 1, gained);
    eventSystem_.QueueFocus(gained);
  }
  // Screen size in pixels; the camera aspect follows it at once, and started
  // behaviours hear of a change with the next frame's events.
  void SetScreenSize(int width, int height);

  // Hears every scene load, input and game end from now on (null: none).
  void SetInputTap(InputTap* tap) { tap_ = tap; }
  // The pointer and back key as a replay begins them (a finger or key held
  // down across the scene load it was recorded from).
  void SetInputState(Vec2 pointerBottomLeft, bool pointerHeld, bool backHeld) {
    input_.pointer_ = pointerBottomLeft;
    input_.held_ = pointerHeld;
    input_.back_ = backHeld;
  }

  // The game asked to close (Engine::Quit).
  bool quitRequested() const { return quit_; }
  // The host declined the request (a page that has no page to go back to).
  void CancelQuit() { quit_ = false; }

  // The sound log: played clips are kept while recording is on, the latest
  // kLoggedSounds of them when nobody takes them.
  using Engine::kLoggedSounds;
  void RecordSounds(bool on) { recordSounds_ = on; }
  LogTaken<SoundEvent> TakeSounds() { return sounds_.Take(); }

  // UI hit tests at a pixel (see EventSystem).
  GameObject* PressTargetAt(Vec2 pixelTopLeft) const {
    return eventSystem_.PressTargetAt(canvases_.items(), pixelTopLeft);
  }
  GameObject* RaycastAt(Vec2 pixelTopLeft) const { return eventSystem_.RaycastAt(canvases_.items(), pixelTopLeft); }

  // The frame as the renderer draws it, refilled in `out`'s own storage:
  // objects inactive in the hierarchy and mesh renderers without a material
  // are left out, the rest keep the scene's order.
  void FillDrawList(DrawList& out) const;

  // What the renderer draws: every mesh renderer, line renderer and canvas.
  const std::vector<MeshRenderer*>& meshRenderers() const { return meshRenderers_.items(); }
  const std::vector<LineRenderer*>& lineRenderers() const { return lineRenderers_.items(); }
  std::vector<GameObject*> Canvases() const;
  // The world placement of every object, worked out in one pass now: the
  // draw, after the frame, reads the scene through it.
  const PlacementPool& WorldPlacements() const {
    placements_.ComputeWorld();
    return placements_;
  }

  // Routines waiting to run.
  size_t pendingRoutines() const { return routines_.pending(); }
};

}  // namespace snipnet
