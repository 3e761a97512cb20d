#pragma once
#include "options.h"

namespace snipnet {

int RunPlay(const Options& options);       // a window, real time
int RunControl(const Options& options);    // automation on stdin/stdout
int RunReminders(const Options& options);  // list or deliver pending reminders

}  // namespace snipnet
