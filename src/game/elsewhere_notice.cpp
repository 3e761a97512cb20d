/*
 * Each frame, matches the panel to the store lease's state, holding game time at zero while it
 * shows and picking the label and button by whether a claim is pending.
 */
#include "game/elsewhere_notice.h"

#include "platform/engine.h"

namespace snipnet {
namespace {

constexpr const char* kOpenElsewhere = "Snipnet is open in another window.\nYour progress is kept there.";
constexpr const char* kWaiting = "Saving in the other window...";

}  // namespace

void ElsewhereNotice::Update() {
  GameObject* shown = panel.get();
  if (!shown) return;
  const StoreLease::State state = engine().storeLease().state();
  const bool covered = state == StoreLease::State::Elsewhere || state == StoreLease::State::Claiming;
  Time& time = engine().time();
  if (covered != shown->activeSelf()) {
    // Saved only on the frame the panel appears: a later save would read the zero set below, and
    // uncovering would leave the game frozen.
    if (covered) timeScaleBefore_ = time.timeScale();
    else time.setTimeScale(timeScaleBefore_);
    shown->SetActive(covered);
  }
  if (!covered) return;
  // Whatever the covered game's own routines ask for, it stands still.
  time.setTimeScale(0);
  const bool waiting = state == StoreLease::State::Claiming;
  const char* says = waiting ? kWaiting : kOpenElsewhere;
  if (Text* text = label.get(); text && text->text != says) text->text = says;
  if (GameObject* button = playHere.get(); button && button->activeSelf() == waiting) button->SetActive(!waiting);
}

// Changes nothing on screen itself; the next Update shows whatever state the lease then reports.
void ElsewhereNotice::PlayHere() { engine().storeLease().Claim(); }

}  // namespace snipnet
