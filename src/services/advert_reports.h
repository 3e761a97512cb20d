#pragma once
// What the advert hooks report to the game controller: the rewards of a
// watched or skipped advert. The hooks know this table, never the controller;
// the game scene puts it on the canvas and fills it in. An entry left empty
// reports nowhere (a scene without a controller, as in tests).
#include <functional>

#include "platform/object.h"

namespace snipnet {

class AdvertReports : public Component {
 public:
  std::function<void()> resultRewardFinished;   // a reward advert watched to the end
  std::function<void()> resultRewardSkipped;    // a reward advert's skipped part
  std::function<void()> resultRestartFinished;  // a continue advert watched to the end

  void ResultRewardFinished() const {
    if (resultRewardFinished) resultRewardFinished();
  }
  void ResultRewardSkipped() const {
    if (resultRewardSkipped) resultRewardSkipped();
  }
  void ResultRestartFinished() const {
    if (resultRestartFinished) resultRestartFinished();
  }
};

}  // namespace snipnet
