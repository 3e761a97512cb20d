#pragma once
// What the renderer did for the last frame, for tests and the frame budget.
#include <cstddef>

namespace snipnet {

struct RenderStats {
  int meshDrawCalls = 0;   // one for the flat shapes, one for the solids
  int lineDrawCalls = 0;
  int uiDrawCalls = 0;
  int effectDrawCalls = 0;
  size_t meshInstances = 0;
  size_t rings = 0;  // flashes showing
  int drawCalls() const { return meshDrawCalls + lineDrawCalls + uiDrawCalls + effectDrawCalls; }
};

}  // namespace snipnet
