#include "services/add.h"

#include "game/menu.h"

namespace snipnet {

void Add::ResultReward() {
  if (Menu* m = menu.get()) {
    m->ResultRewardFinished();
    m->ResultRewardSkipped();
  }
}

void Add::ResultRestart() {
  if (Menu* m = menu.get()) m->ResultRestartFinished();
}

}  // namespace snipnet
