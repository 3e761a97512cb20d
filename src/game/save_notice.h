#pragma once
// The notice that progress cannot be saved. When the store fails to keep a
// write (a full disk, a store another program holds, a read-only file), the
// label shows why for a few seconds, once per problem; the game plays on
// meanwhile. It is hidden at once when saving works again, and shown again
// if a new problem comes.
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
  std::string noticed_;  // the problem last noticed, empty while saving works
  double hideAt_ = 0;
};

}  // namespace snipnet
