#pragma once
// Rods laid between pairs of objects: the game names the ends and the pairs,
// the engine keeps them in arrays of its own and lays every rod in one pass
// over the placement store: at the middle of its two ends, aimed from the
// first to the second, and stretched along its local y to their distance.
// The rods and their ends sit under the set's own object.
#include <cstdint>
#include <vector>

#include "platform/math.h"
#include "platform/object.h"

namespace snipnet {

struct RodStyle {
  Vec3 turn{90, 0, 0};     // Euler angles added to a rod's after aiming it
  float gapAtEachEnd = 0;  // taken off the half length at both ends
};

class RodSet : public Component {
 public:
  // An object rods can end at; its id is its place in the order added. An end
  // that has gone, or an end id that names none, reads as the origin.
  uint32_t AddEnd(ObjectHandle end);
  // Rod `id` is laid as object `rod`, from end `a` to end `b`; an id one past
  // the last adds a rod, a later one is ignored. A rod whose object has gone
  // is skipped.
  void SetRod(uint32_t id, ObjectHandle rod, uint32_t a, uint32_t b);
  size_t rodCount() const { return rods_.size(); }

  // Lays every rod, and shows it.
  void Lay(const RodStyle& style);

 private:
  struct Rod {
    ObjectHandle object;
    uint32_t a, b;
  };
  void LayThroughTurnedRoot(const RodStyle& style);

  std::vector<ObjectHandle> ends_;
  std::vector<Rod> rods_;
  std::vector<Vec3> endPositions_;  // this pass's end positions, by end id
};

}  // namespace snipnet
