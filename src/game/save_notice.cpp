#include "game/save_notice.h"

#include "platform/engine.h"

namespace snipnet {

void SaveNotice::Update() {
  Text* text = label.get();
  if (!text) return;
  GameObject& shown = text->gameObject();
  const std::string& problem = engine().prefs().saveProblem();
  const double now = engine().time().realTime();
  if (problem != noticed_) {
    noticed_ = problem;
    if (problem.empty()) {
      shown.SetActive(false);
      return;
    }
    text->text = "Progress cannot be saved:\n" + problem;
    shown.SetActive(true);
    hideAt_ = now + kShownSeconds;
    return;
  }
  if (shown.activeSelf() && now >= hideAt_) shown.SetActive(false);
}

}  // namespace snipnet
