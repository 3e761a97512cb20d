/*
 * Turns a Retry-After value into seconds by trimming blanks, accepting digits alone and capping
 * the result.
 */
#include "platform/http_client.h"

namespace snipnet {
namespace {
constexpr long kLongestRetryAfter = 24 * 60 * 60;
}  // namespace

std::optional<long> RetryAfterSeconds(std::string_view header) {
  while (!header.empty() && (header.front() == ' ' || header.front() == '\t')) header.remove_prefix(1);
  while (!header.empty() && (header.back() == ' ' || header.back() == '\t')) header.remove_suffix(1);
  // Nine digits reach at most 999999999, which fits even a 32-bit long; longer numbers give
  // nothing instead of the cap.
  if (header.empty() || header.size() > 9) return std::nullopt;
  long seconds = 0;
  for (const char c : header) {
    if (c < '0' || c > '9') return std::nullopt;
    seconds = seconds * 10 + (c - '0');
  }
  // For example, "172800" gives 86400.
  return seconds > kLongestRetryAfter ? kLongestRetryAfter : seconds;
}

}  // namespace snipnet
