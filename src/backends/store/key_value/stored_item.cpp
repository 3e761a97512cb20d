#include "backends/store/key_value/stored_item.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <cmath>
#include <limits>
#include <set>
#include <vector>

#include "platform/text_escape.h"

namespace snipnet {
namespace {

using Json = nlohmann::json;

// A key from the item as a line names it: quoted, on one line, and short.
std::string Named(const std::string& key) {
  constexpr size_t kLongest = 40;
  size_t end = std::min(key.size(), kLongest);
  while (end > 0 && end < key.size() && (static_cast<unsigned char>(key[end]) & 0xc0) == 0x80) --end;
  return "\"" + EscapeControlCharacters(key.substr(0, end)) + (end < key.size() ? "...\"" : "\"");
}

// The parser keeps the last of two values under one key silently: a key given
// twice in any object of the item is named in `twin` instead.
Json ParseRefusingTwins(const std::string& text, std::string& twin) {
  std::vector<std::set<std::string>> objects;  // the keys of each open object so far, innermost last
  std::string entry;                           // the item's key being read
  const Json::parser_callback_t check = [&](int depth, Json::parse_event_t event, Json& parsed) {
    if (event == Json::parse_event_t::object_start) objects.emplace_back();
    if (event == Json::parse_event_t::object_end) objects.pop_back();
    if (event != Json::parse_event_t::key) return true;
    const auto& key = parsed.get_ref<const std::string&>();
    if (depth == 1) entry = key;
    if (!objects.back().insert(key).second && twin.empty())
      twin = "it gives " + Named(key) + " twice" + (depth == 1 ? "" : " in " + Named(entry));
    return true;
  };
  return Json::parse(text, check, false);
}

// An entry of the item is one of three:
// - a value: {"type": "int" | "float" | "string", "value": one of that type};
// - a later version's: {"type": a name this version does not know, ...}. A
//   later version adds types in the same shape, so such an entry reads as
//   missing and stays in the item as it is: no sign of damage;
// - wrongly shaped: anything else (not an object, no type name, or a type
//   this version knows with a value it never writes). No version writes one,
//   so an item holding one is copied aside before the store writes on
//   without it: whatever the player's data was, it is kept.
struct Entry {
  std::optional<PrefValue> value;
  const char* wrong = nullptr;  // why it is wrongly shaped; null for a value or a later version's entry
};

Entry ReadEntry(const Json& entry) {
  constexpr const char* kShapeless = "is not a type and a value";
  if (!entry.is_object()) return {.wrong = kShapeless};
  const auto type = entry.find("type");
  if (type == entry.end() || !type->is_string()) return {.wrong = kShapeless};
  const auto& name = type->get_ref<const std::string&>();
  if (name != "int" && name != "float" && name != "string") return {};
  const auto value = entry.find("value");
  if (value == entry.end()) return {.wrong = kShapeless};
  if (name == "string") {
    if (value->is_string()) return {.value = PrefValue{value->get<std::string>()}};
    return {.wrong = "is not a string"};
  }
  if (name == "int") {
    // The parser keeps a non-negative integer unsigned: one past int64, read as signed, would wrap into range.
    constexpr int kLeast = std::numeric_limits<int>::min(), kMost = std::numeric_limits<int>::max();
    const bool fits = value->is_number_unsigned() ? value->get<uint64_t>() <= uint64_t(kMost)
                      : value->is_number_integer() && value->get<int64_t>() >= kLeast && value->get<int64_t>() <= kMost;
    if (fits) return {.value = PrefValue{value->get<int>()}};
    return {.wrong = "is not an int"};
  }
  if (value->is_number() && std::isfinite(float(value->get<double>())))
    return {.value = PrefValue{float(value->get<double>())}};
  return {.wrong = "is not a float"};
}

// The int under the "version" key, or nothing.
std::optional<int> VersionOf(const Json& all) {
  const auto entry = all.find(kLayoutVersionKey);
  if (entry == all.end()) return std::nullopt;
  const auto value = ReadEntry(*entry).value;
  if (!value || value->type() != PrefType::Int) return std::nullopt;
  return std::get<int>(value->value);
}

}  // namespace

StoredItem ReadStoredItem(const std::optional<std::string>& text) {
  using Kind = StoredItem::Kind;
  if (!text) return {.kept = "{}"};
  std::string twin;
  Json all = ParseRefusingTwins(*text, twin);
  if (all.is_discarded()) return {Kind::Damaged, "it is not JSON", {}, "{}"};
  if (!all.is_object()) return {Kind::Damaged, "it is not a JSON object", {}, "{}"};
  if (!twin.empty()) return {Kind::Damaged, twin, {}, "{}"};

  StoredItem item;
  const auto version = VersionOf(all);
  if (version && *version > kLayoutVersion) {
    // A newer layout may shape its entries otherwise: none of them is damage.
    item.kind = Kind::Newer;
    item.why = "its version is " + std::to_string(*version);
  }
  int wrongEntries = 0;
  for (auto at = all.begin(); at != all.end();) {
    const std::string key = at.key();
    Entry entry = ReadEntry(*at++);
    if (entry.value) item.values.emplace(key, std::move(*entry.value));
    if (!entry.wrong || item.kind == Kind::Newer) continue;
    if (wrongEntries++ == 0) item.why = Named(key) + " " + entry.wrong;
    all.erase(key);  // by key: `at` is already past it, and stays valid
  }
  if (wrongEntries > 0) item.kind = Kind::WrongEntries;
  if (wrongEntries > 1) item.why += ", and " + std::to_string(wrongEntries - 1) + " more";
  item.kept = all.dump();
  return item;
}

}  // namespace snipnet
