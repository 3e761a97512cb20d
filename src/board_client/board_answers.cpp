/*
 * Turns the board's raw answer bodies into typed values, refusing whatever does not have the
 * expected shape. The two readers first go through ReadObject, which settles that the body is a
 * JSON object marked as a success, then pull fields out with Text and WholeNumber, where an absent
 * field and one of the wrong type both come back as nullopt. A placed run is taken whole or not at
 * all, while a board drops single bad entries. Nothing here throws on malformed JSON; failure is a
 * nullopt plus a line in `error`.
 */
#include "board_client/board_answers.h"

#include <limits>

#include <nlohmann/json.hpp>


namespace snipnet {
namespace {
using nlohmann::json;

constexpr size_t kLongestName = 64;
constexpr size_t kLongestId = 64;

bool IsIdCharacter(char c) {
  return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '-' || c == '_';
}

bool IsId(std::string_view id) {
  if (id.empty() || id.size() > kLongestId) return false;
  for (const char c : id)
    if (!IsIdCharacter(c)) return false;
  return true;
}

// Printable ASCII only, cut to `most` bytes: the board's texts end up on the game's labels.
std::string Printable(std::string_view text, size_t most) {
  std::string out;
  for (const char c : text) {
    if (out.size() >= most) break;
    out.push_back(c >= ' ' && c <= '~' ? c : '?');
  }
  return out;
}

// Parsed from a std::string, as the page's store parses its item: one copy of the parser in the page's code.
json Parse(std::string_view body) {
  const std::string text(body);
  // The false turns exceptions off: bad JSON gives a discarded value, which callers must test with
  // is_discarded before using it.
  return json::parse(text, nullptr, false);
}

std::optional<json> ReadObject(std::string_view body, std::string& error) {
  json doc = Parse(body);
  if (doc.is_discarded() || !doc.is_object()) {
    error = "the board's answer does not read";
    return std::nullopt;
  }
  // Only the JSON boolean true passes; 1 or "true" in "ok" counts as no success.
  if (!doc.contains("ok") || doc["ok"] != true) {
    error = "the board's answer is not a success";
    return std::nullopt;
  }
  return doc;
}

std::optional<int> WholeNumber(const json& object, const char* field, int lowest) {
  const auto it = object.find(field);
  if (it == object.end() || !it->is_number_integer()) return std::nullopt;
  const auto v = it->get<long long>();
  // The range is checked in long long before narrowing, so 2147483648 is refused rather than
  // wrapped. A JSON integer written as 5.0 was already refused above, being a float.
  if (v < lowest || v > std::numeric_limits<int>::max()) return std::nullopt;
  return int(v);
}

std::optional<std::string> Text(const json& object, const char* field) {
  const auto it = object.find(field);
  if (it == object.end() || !it->is_string()) return std::nullopt;
  return it->get<std::string>();
}

}  // namespace

bool IsRunId(std::string_view id) { return IsId(id); }

bool IsBoardName(std::string_view name) {
  // "daily/" and a date's shape: the board names its boards, the game only shows them.
  static constexpr std::string_view kDaily = "daily/", kDate = "dddd-dd-dd";
  if (name == "all") return true;
  if (name.size() != kDaily.size() + kDate.size() || name.substr(0, kDaily.size()) != kDaily) return false;
  // In kDate a 'd' stands for any digit and other characters must match themselves. It is the
  // shape that is tested, not the calendar: "daily/2024-99-99" passes.
  for (size_t i = 0; i < kDate.size(); ++i) {
    const char c = name[kDaily.size() + i];
    if (kDate[i] == 'd' ? !(c >= '0' && c <= '9') : c != kDate[i]) return false;
  }
  return true;
}

std::optional<PlacedRun> ReadPlacedRun(std::string_view body, std::string& error) {
  const auto doc = ReadObject(body, error);
  if (!doc) return std::nullopt;
  PlacedRun run;
  const auto id = Text(*doc, "id");
  const auto score = WholeNumber(*doc, "score", 0);
  const auto rank = WholeNumber(*doc, "rank", 1);
  const auto board = Text(*doc, "board");
  if (!id || !IsId(*id) || !score || !rank || !board || !IsBoardName(*board)) {
    error = "the board's answer lacks the run's place";
    return std::nullopt;
  }
  return PlacedRun{*id, *score, *rank, *board};
}

std::optional<ReadBoard> ReadBoardAnswer(std::string_view body, std::string& error) {
  const auto doc = ReadObject(body, error);
  if (!doc) return std::nullopt;
  const auto board = Text(*doc, "board");
  const auto entries = doc->find("entries");
  if (!board || !IsBoardName(*board) || entries == doc->end() || !entries->is_array()) {
    error = "the board's answer lacks its lines";
    return std::nullopt;
  }
  ReadBoard out{*board, {}};
  for (const json& entry : *entries) {
    // The cap counts lines kept, so skipped entries do not use it up.
    if (out.lines.size() >= kMostBoardLines) break;
    if (!entry.is_object()) continue;
    const auto rank = WholeNumber(entry, "rank", 1);
    const auto score = WholeNumber(entry, "score", 0);
    const auto name = Text(entry, "name");
    const auto run = Text(entry, "run");
    const auto player = Text(entry, "player");
    // A line that does not read is left out; the rest of the board still shows.
    if (!rank || !score || !name || !run || !IsId(*run)) continue;
    // A missing or malformed player does not cost the line its place; it is kept with an empty
    // player.
    out.lines.push_back({*rank, Printable(*name, kLongestName), *score, *run,
                         player && IsId(*player) ? *player : std::string()});
  }
  return out;
}

std::string RefusalLine(std::string_view body, int status) {
  const json doc = Parse(body);
  // The body may be anything here, such as a proxy's HTML page, so an unreadable one falls through
  // to the status line.
  if (!doc.is_discarded() && doc.is_object())
    if (const auto line = Text(doc, "error"); line && !line->empty()) return Printable(*line, kLongestErrorLine);
  return "The board answered HTTP " + std::to_string(status);
}

}  // namespace snipnet
