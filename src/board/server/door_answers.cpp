/*
 * Fills in HTTP replies with JSON bodies; a refusal passes from StoreDown through Refuse to
 * AnswerJson, where status and content type are set together.
 */
#include "board/server/door_answers.h"

#include <httplib.h>

#include <nlohmann/json.hpp>

namespace snipnet::board {

void AnswerJson(httplib::Response& answer, int status, const std::string& body) {
  answer.status = status;
  answer.set_content(body, "application/json");
}

void Refuse(httplib::Response& answer, int status, const std::string& reason, int retryAfter) {
  if (retryAfter > 0) answer.set_header("Retry-After", std::to_string(retryAfter));
  // dump() escapes quotes in `reason`, so the body stays JSON.
  AnswerJson(answer, status, nlohmann::json{{"ok", false}, {"error", reason}}.dump());
}

void StoreDown(httplib::Response& answer) {
  Refuse(answer, 503, "the board cannot reach its store; try again shortly", kTryAgainSeconds);
}

}  // namespace snipnet::board
