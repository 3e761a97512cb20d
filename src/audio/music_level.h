#pragma once
// What the music reads from the game controller: the level of its music
// slider. The music knows this table, never the controller; the game scene
// puts it on the canvas and fills it in. Left empty it reads 0, which keeps
// the beat silent (a scene without a controller, as in tests).
#include <functional>

#include "platform/object.h"

namespace snipnet {

class MusicLevel : public Component {
 public:
  // The music slider's value, 0..1.
  std::function<float()> sliderMusic;

  float SliderMusic() const { return sliderMusic ? sliderMusic() : 0; }
};

}  // namespace snipnet
