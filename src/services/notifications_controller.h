#pragma once
// Replaces the pending reminders at every load of the game scene with five
// fresh ones (1, 2, 3, 7 and 30 days on), coloured from the selected theme,
// unless the player turned reminders off.
#include "platform/behaviour.h"
#include "themes/colors_game.h"

namespace snipnet {

class Data;

class NotificationsController : public Behaviour {
 public:
  Ref<Data> data;         // the theme applier whose active theme colours the reminders
  ColorsGame mainColors;  // the theme fetched just before scheduling

  void Start() override;
  void Started();              // one game second after start: fetch the theme, schedule
  void NotificationsActive();  // cancel all, then schedule the five unless "off"
};

}  // namespace snipnet
