/*
 * Each Update picks one state for the label: a new host line first, then a host line still in its
 * time, then a store problem, otherwise hidden.
 */
#include "game/save_notice.h"

#include "platform/engine.h"

namespace snipnet {

void SaveNotice::Update() {
  Text* text = label.get();
  if (!text) return;
  GameObject& shown = text->gameObject();
  const PrefStore& prefs = engine().prefs();
  const double now = engine().time().realTime();
  const int refusals = prefs.refusedWrites();
  if (std::optional<std::string> line = engine().app().TakeNotice()) {
    text->text = std::move(*line);
    shown.SetActive(true);
    hideAt_ = now + kShownSeconds;
    hostNotice_ = true;
    return;
  }
  // Returns before refusalsSeen_ is updated, so a refusal during a host line is announced once
  // that line's time ends, if the problem persists.
  if (hostNotice_ && now < hideAt_) return;
  hostNotice_ = false;
  if (prefs.saveProblem().empty()) {
    refusalsSeen_ = refusals;
    if (shown.activeSelf()) shown.SetActive(false);
    return;
  }
  if (refusals != refusalsSeen_) {
    refusalsSeen_ = refusals;
    text->text = "Progress cannot be saved:\n" + prefs.saveProblem();
    shown.SetActive(true);
    hideAt_ = now + kShownSeconds;
    return;
  }
  if (shown.activeSelf() && now >= hideAt_) shown.SetActive(false);
}

}  // namespace snipnet
