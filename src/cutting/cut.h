#pragma once
// The swipe gesture. While a finger is down it shows a start marker, an end
// marker under the finger and the cut line between them; when the finger
// lifts after moving, it drops the cut probe over the whole swipe for 0.05 s.
// It also holds the activity meter that measures how busily the player cuts.
#include "platform/behaviour.h"
#include "platform/math.h"
#include "platform/render.h"
#include "platform/ui.h"

namespace snipnet {

class AspectRatio;
class Lines;
class PlayReports;
class Teach;
struct ColorsGame;

class Cut : public Behaviour {
 public:
  Ref<AspectRatio> aspectRatio;
  Ref<Lines> lines;  // the current network, reported by the network at its start
  Ref<PlayReports> menu;  // the game controller, as far as the swipe reports to it
  Ref<Teach> teach;
  float activity = 0;          // the activity meter
  Ref<GameObject> startCut;    // start marker (layout units)
  Ref<GameObject> endCut;      // end marker (layout units)
  Ref<GameObject> lineCut;     // carries the cut line (world units)
  Template searchCut;          // the cut probe
  bool isGame = false;         // touches draw and cut only while set
  int count = 0;               // the score as of the last resolved cut; written only here
  bool isActiveActivity = false;
  bool isTeaching = false;     // this scene started with the tutorial

  void Start() override;
  void OnScreenSizeChanged() override;
  void Started();
  void ColorUpdate(const ColorsGame& color);
  void DownCut();
  void BeginDragCut();
  void DragCut();
  void UpCut();
  // The pointer position in layout units.
  Vec2 PosCut() const;
  // Layout units per world unit, as the layout adapter has laid the screen out (16:9's without one).
  float LayoutUnitsPerWorldUnit() const;

  // A resolved cut: the new score and the number of segments cut.
  void AddingActivity(int countInput, int plus);

 private:
  void MeasureScreen();  // the layout's size in layout units, from the camera aspect
  void RemovingActivity();
  void DecayActivity();
  void DropProbe();

  bool isMove = false;
  Vec2 scr{1080, 1920};
  Ref<UiRect> trStart;
  Ref<UiRect> trEnd;
  Ref<LineRenderer> lr;
};

}  // namespace snipnet
