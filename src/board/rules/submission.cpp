/*
 * Turns a request body into a Submission or one line of error. The size is checked before parsing,
 * then the JSON shape, the four text fields, the limits on each, and last the base64 of the
 * replay. The name is only bounded here, not judged.
 */
#include "board/rules/submission.h"

#include <nlohmann/json.hpp>

#include "replay/replay_format.h"

namespace snipnet::board {
namespace {
constexpr size_t kMinKey = 16, kMaxKey = 256;
constexpr size_t kMaxNameField = 256;  // the name itself is judged by ClearName

// Accepts '!' to '~', which leaves out spaces and control characters. Bytes above 127 fail whether
// char is signed (below '!') or unsigned (above '~').
bool IsKey(std::string_view key) {
  if (key.size() < kMinKey || key.size() > kMaxKey) return false;
  for (const char c : key)
    if (c < '!' || c > '~') return false;
  return true;
}

// The text under `field`, or nothing with `error` set.
const std::string* TextField(const nlohmann::json& body, const char* field, std::string& error) {
  const auto it = body.find(field);
  if (it == body.end() || !it->is_string()) {
    error = std::string("the run has no \"") + field + "\" text";
    return nullptr;
  }
  // Points into `body`, so it is valid only while that JSON value lives.
  return it->get_ptr<const std::string*>();
}
}  // namespace

bool IsPublicId(std::string_view id) {
  if (id.size() < 8 || id.size() > 64) return false;
  for (const char c : id) {
    const bool ok = (c >= '0' && c <= '9') || (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || c == '-' || c == '_';
    if (!ok) return false;
  }
  return true;
}

std::optional<Submission> ReadSubmission(std::string_view body, std::string& error) {
  if (body.size() > kMaxSubmissionBytes) {
    error = "the run is too large";
    return std::nullopt;
  }
  // The false turns exceptions off: malformed text gives a discarded value, tested next, instead
  // of a throw.
  const nlohmann::json json = nlohmann::json::parse(body, nullptr, false);
  if (json.is_discarded() || !json.is_object()) {
    error = "the run is not a JSON object";
    return std::nullopt;
  }
  // Each lookup runs only if the one before succeeded, so `error` names the first missing field
  // and a null `name` stands for a failure of any of the four.
  const std::string* replay = TextField(json, "replay", error);
  const std::string* player = replay ? TextField(json, "player", error) : nullptr;
  const std::string* key = player ? TextField(json, "key", error) : nullptr;
  const std::string* name = key ? TextField(json, "name", error) : nullptr;
  if (!name) return std::nullopt;
  if (!IsPublicId(*player)) {
    error = "the player id is not one (8 to 64 letters, digits, '-' or '_')";
    return std::nullopt;
  }
  if (!IsKey(*key)) {
    error = "the key is not one (16 to 256 visible characters)";
    return std::nullopt;
  }
  if (name->size() > kMaxNameField) {
    error = "the name is too long (3 to 16 characters)";
    return std::nullopt;
  }
  std::optional<std::string> bytes = Base64UrlDecode(*replay);
  if (!bytes || bytes->empty()) {
    error = "the replay is not base64";
    return std::nullopt;
  }
  return Submission{std::move(*bytes), *player, *key, *name};
}

}  // namespace snipnet::board
