#pragma once
// The first-launch tutorial: with the network stopped, the player must press
// and release inside target areas, first across the middle from left to
// right, then down through the centre. Positions are in layout units.
#include "onboarding/teach_reports.h"
#include "platform/animator.h"
#include "platform/behaviour.h"
#include "platform/ui.h"

namespace snipnet {

class Teach : public Behaviour {
 public:
  Ref<TeachReports> menu;  // the game controller, as far as the tutorial reports to it
  Ref<Animator> animator;  // the overlay, driven by its int parameter "step" (1..4)
  Ref<Animator> textAnimator;  // the step's text, shown alone at once (no cross-fade): the same "step"
  Ref<UiRect> touchRT;     // touch hint whose size pulses
  Ref<UiRect> circleRT;    // circle hint whose size pulses

  void StartTeach();             // stops game time and waits for step 1
  void Down(float x, float y);   // touch-down at the start marker
  void Up(float x, float y);     // touch-up at the end marker
  void BeginDrag() {}            // drags carry no meaning for the tutorial
  void Drag() {}

  bool IsActive() const { return active; }
  int GetStep() const { return step; }

 private:
  void SetStep(int s);
  void Finish();
  void Timer();
  void DisablerTouchIm();

  bool active = true;
  int step = 1;
  bool disabler = true;
  bool disablertouchim = true;
  bool isPulsing = false;  // one pulse chain at a time, however often the tutorial starts
};

}  // namespace snipnet
