#pragma once
// A node of the network: drifts toward random targets inside the box, faster
// as the score rises, and ends the game when the cut probe touches it.
#include "platform/behaviour.h"
#include "platform/math.h"
#include "platform/render.h"

namespace snipnet {

class Lines;
class PlayReports;

class Graph : public Behaviour {
 public:
  // The fields each frame's motion reads come first, close together.
  float speed = 75;
  Vec3 target{};
  Ref<PlayReports> menu;  // the game controller's score and error material, as the playfield sees them
  Ref<Lines> lines;
  Vec3 cubeBorders{};     // half-extents of the box targets are drawn from
  int id = 0;             // index in the network's node array
  Ref<GameObject> tr;     // the node's own placement
  Ref<MeshRenderer> mr;   // the node's own mesh renderer
  bool isOneTime = true;  // armed: the next probe contact is reported

  void Start() override;
  void Update() override;
  void OnTriggerEnter(GameObject& other) override;

 private:
  void DrawTarget();
  GameObject& Placement() const;
};

}  // namespace snipnet
