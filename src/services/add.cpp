/*
 * Passes advert results on to the table in `menu`, and does nothing when that reference is empty.
 */
#include "services/add.h"

namespace snipnet {

void Add::ResultReward() {
  if (const AdvertReports* reports = menu.get()) {
    reports->ResultRewardFinished();
    reports->ResultRewardSkipped();
  }
}

void Add::ResultRestart() {
  if (const AdvertReports* reports = menu.get()) reports->ResultRestartFinished();
}

}  // namespace snipnet
