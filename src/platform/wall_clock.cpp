/*
 * Reads the system clock as fractional unix seconds and as a day number in local time.
 */
#include "platform/wall_clock.h"

#include <chrono>
#include <ctime>

namespace snipnet {

double SystemUnixSeconds() {
  using namespace std::chrono;
  return duration<double>(system_clock::now().time_since_epoch()).count();
}

int LocalDayOfYear() {
  const std::time_t now = std::time(nullptr);
  std::tm local{};
  localtime_r(&now, &local);
  // tm_yday counts from 0, so 1 January gives 1 and 31 December 365 or 366.
  return local.tm_yday + 1;
}

}  // namespace snipnet
