/*
 * Plays short scripts of mouse and finger events against a PointerClaim and compares which of them
 * get through. Play asks the claim about each step and collects the answers, while each step also
 * carries the answer expected of it. The claim remembers its holder from step to step, so the
 * order of a script matters.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/pointer_claim.h"

namespace snipnet {
namespace {

// One step of a script: what a device does, and whether the claim lets it through.
struct Step {
  enum Act { MouseDown, MouseMove, MouseUp, FingerDown, FingerMove, FingerUp } act;
  // Read only for finger steps; mouse steps carry 0 as a filler.
  int64_t finger;
  bool passes;
};

// Plays `script` the way both windows ask the claim: a press takes it, a
// move or release needs it, a release gives it back.
std::vector<bool> Play(const std::vector<Step>& script) {
  PointerClaim claim;
  std::vector<bool> passed;
  for (const Step& step : script) {
    bool through = false;
    switch (step.act) {
      case Step::MouseDown: through = claim.TakeForMouse(); break;
      case Step::MouseMove: through = claim.MouseMayMove(); break;
      case Step::FingerDown: through = claim.TakeForFinger(step.finger); break;
      case Step::FingerMove: through = claim.HeldByFinger(step.finger); break;
      case Step::MouseUp:
      case Step::FingerUp:
        through = step.act == Step::MouseUp ? claim.HeldByMouse() : claim.HeldByFinger(step.finger);
        // Only the holder may give the claim back. If finger 8 lifting could release it, finger 7
        // would lose the pointer in the middle of its drag.
        if (through) claim.Release();
        break;
    }
    passed.push_back(through);
  }
  return passed;
}

TEST(PointerClaim, TheFirstDeviceDownHoldsThePointerUntilItLetsGo) {
  struct Case {
    std::string name;
    std::vector<Step> script;
  };
  // Mouse moves pass while nobody holds the claim, which lets the pointer hover, but not while
  // finger 7 does. A refused press is not queued: finger 8 gets through only by pressing again
  // after 7 has lifted. A second mouse release finds no holder and is refused.
  const std::vector<Case> cases = {
      {"hover, press, drag, release",
       {{Step::MouseMove, 0, true}, {Step::MouseDown, 0, true}, {Step::MouseMove, 0, true},
        {Step::MouseUp, 0, true}, {Step::MouseMove, 0, true}}},
      {"a second finger and the mouse wait for the first finger",
       {{Step::FingerDown, 7, true}, {Step::FingerDown, 8, false}, {Step::FingerMove, 8, false},
        {Step::MouseMove, 0, false}, {Step::MouseDown, 0, false}, {Step::FingerUp, 8, false},
        {Step::FingerMove, 7, true}, {Step::FingerUp, 7, true}, {Step::FingerDown, 8, true}}},
      {"a finger waits for the mouse button",
       {{Step::MouseDown, 0, true}, {Step::FingerDown, 7, false}, {Step::FingerUp, 7, false},
        {Step::MouseUp, 0, true}, {Step::MouseUp, 0, false}, {Step::FingerDown, 7, true},
        {Step::MouseUp, 0, false}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    std::vector<bool> expected;
    for (const Step& step : c.script) expected.push_back(step.passes);
    EXPECT_EQ(Play(c.script), expected);
  }
}

}  // namespace
}  // namespace snipnet
