/*
 * Grants the pointer to one press at a time; further presses, even the holder's own, fail until
 * Release.
 */
#include "platform/pointer_claim.h"

namespace snipnet {

bool PointerClaim::TakeForMouse() {
  if (holder_ != Holder::None) return false;
  holder_ = Holder::Mouse;
  return true;
}

bool PointerClaim::TakeForFinger(int64_t finger) {
  if (holder_ != Holder::None) return false;
  holder_ = Holder::Finger;
  finger_ = finger;
  return true;
}

}  // namespace snipnet
