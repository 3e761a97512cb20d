#pragma once
// The wall clock and the local calendar, as the backends' app services and
// reminder schedulers read them (the game's own clocks are in time.h).
#include <functional>

namespace snipnet {

// Unix seconds now; a scheduler takes a clock of this kind so tests can set it.
using UnixClock = std::function<double()>;
double SystemUnixSeconds();

// Today's day of the year in local time, 1..366.
int LocalDayOfYear();

}  // namespace snipnet
