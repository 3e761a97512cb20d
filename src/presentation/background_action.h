#pragma once
// Decoration behind the playfield: shapes enter above the box at random
// pauses, fall on their own and are removed once below the box.
#include "platform/behaviour.h"
#include "platform/math.h"

namespace snipnet {

class Data;

class BackGroundAction : public Behaviour {
 public:
  Ref<Data> d;        // source of the box half-extents
  Vec3 borders{};     // copy of d->cubeBorders, taken at scene start and when the screen changes shape
  Template circle;    // the falling shape (see falling_shape.h)
  Vec2 randomScale;   // shape size range (x smallest, y largest); y also lifts the entry height
  Vec2 randomSpawn;   // pause between shapes in game seconds (x shortest, y longest)

  void Start() override;
  // Shapes then enter across the new box (a resized window, a turned phone).
  void OnScreenSizeChanged() override;
  void CountSpawn();                 // one pause, one shape, then the next pass
  void Delete(Ref<GameObject> g);    // watches one shape until it is low enough

 private:
  void SpawnOne();
};

}  // namespace snipnet
