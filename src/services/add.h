#pragma once
// The seam where a rewarded-advert service would sit. There is none: the
// result operations credit the rewards through the game controller when
// something calls them.
#include <string>

#include "platform/behaviour.h"
#include "services/advert_reports.h"

namespace snipnet {

class Add : public Behaviour {
 public:
  Ref<AdvertReports> menu;  // the game controller, as far as the advert hooks report to it
  std::string idStore;  // the advert service's game identifier, a build setting
  // What an advert provider calls when an advert ends; this build has no
  // provider, so nothing calls them yet: kept as the provider's seam.
  // The full reward followed by the skipped-advert reward.
  void ResultReward();
  void ResultRestart();
};

}  // namespace snipnet
