#pragma once
// The notice that progress cannot be saved. Each time the store refuses a
// write the player caused (a full disk, a store another program holds, a
// read-only file), the label shows why for a few seconds; the game plays on
// meanwhile. It is hidden at once when saving works again. A line the host
// has for the player (where a shared game was saved) shows there too.
#include <string>

#include "platform/behaviour.h"
#include "platform/ui.h"

namespace snipnet {

class SaveNotice : public Behaviour {
 public:
  static constexpr double kShownSeconds = 6;  // real time

  Ref<Text> label;  // hidden unless a notice is up

  void Update() override;

 private:
  int refusalsSeen_ = 0;  // the store's count of refused writes when last looked at
  double hideAt_ = 0;
  bool hostNotice_ = false;  // the label shows the host's line, not a save problem
};

}  // namespace snipnet
