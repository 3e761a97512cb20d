#pragma once
// How the doors answer: JSON bodies, refusals with their status and reason,
// and when to try again.
#include <string>

namespace httplib {
struct Response;
}

namespace snipnet::board {

inline constexpr int kTryAgainSeconds = 5;

// `status` with the JSON text `body`.
void AnswerJson(httplib::Response& answer, int status, const std::string& body);
// `{"ok": false, "error": reason}`; a Retry-After when `retryAfter` > 0.
void Refuse(httplib::Response& answer, int status, const std::string& reason, int retryAfter = 0);
// 503 for a store that cannot be reached.
void StoreDown(httplib::Response& answer);

}  // namespace snipnet::board
