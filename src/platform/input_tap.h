#pragma once
// What the host's input boundary hears: every scene load and every input
// handed to the engine, stamped with the frame that delivers it, and every
// game's end. A replay recorder is one; the engine calls it, nothing else.
// A tap hears nothing it does not take.
#include "platform/input.h"
#include "platform/math.h"
#include "platform/scene_start.h"

namespace snipnet {

class EngineHost;

class InputTap {
 public:
  virtual ~InputTap() = default;
  // A scene was built at the end of the engine's current frame, from `start`.
  virtual void SceneLoaded(const EngineHost& /*engine*/, int /*buildIndex*/, const SceneStart& /*start*/) {}
  // Inputs queued for frame `frame` (the engine's frame count when it runs).
  virtual void Pointer(long /*frame*/, PointerPhase /*phase*/, Vec2 /*pixel*/) {}
  virtual void Back(long /*frame*/, bool /*held*/) {}
  virtual void Focus(long /*frame*/, bool /*gained*/) {}
  virtual void ScreenSize(long /*frame*/, int /*width*/, int /*height*/) {}
  // The game in play ended (lost, or left) during the current frame.
  virtual void GameEnded(EngineHost& /*engine*/, const GameOutcome& /*outcome*/, const GameLoss& /*loss*/) {}
};

}  // namespace snipnet
