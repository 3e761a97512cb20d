/*
 * Turns typed preference values into one JSON text and back, and saves them through a key-value
 * storage. Construction decodes the stored item into both the base store and stored_. Keep applies
 * a group of changes to a copy of stored_, writes the whole text, and adopts the copy once the
 * write has succeeded.
 */
#include "platform/web/storage_pref_store.h"

#include <nlohmann/json.hpp>

#include <cmath>
#include <limits>

namespace snipnet {
namespace {

using Json = nlohmann::json;

// The named type and the JSON value must agree. A mismatch gives nullopt, so the caller drops this
// entry and keeps the others.
std::optional<PrefValue> DecodeEntry(const Json& entry) {
  if (!entry.is_object() || !entry.contains("type") || !entry.contains("value")) return std::nullopt;
  const Json& type = entry["type"];
  const Json& value = entry["value"];
  if (type == "string" && value.is_string()) return PrefValue{value.get<std::string>()};
  if (type == "int" && value.is_number_integer()) {
    // Read as 64 bits first, so that 3000000000 is turned down instead of being narrowed to a
    // wrong int.
    const auto v = value.get<int64_t>();
    if (v < std::numeric_limits<int>::min() || v > std::numeric_limits<int>::max()) return std::nullopt;
    return PrefValue{int(v)};
  }
  if (type == "float" && value.is_number()) {
    const double v = value.get<double>();
    // Tested after narrowing: 1e39 is finite as a double but too large for a float.
    if (!std::isfinite(float(v))) return std::nullopt;
    return PrefValue{float(v)};
  }
  return std::nullopt;
}

}  // namespace

std::string EncodePrefValues(const std::map<std::string, PrefValue>& values) {
  Json all = Json::object();
  for (const auto& [key, v] : values) {
    Json value;
    switch (v.type()) {
      case PrefType::Int: value = std::get<int>(v.value); break;
      case PrefType::Float: value = std::get<float>(v.value); break;  // written so that it reads back as the same float
      case PrefType::String: value = std::get<std::string>(v.value); break;
    }
    all[key] = {{"type", PrefTypeName(v.type())}, {"value", value}};
  }
  return all.dump();
}

std::map<std::string, PrefValue> DecodePrefValues(const std::string& text) {
  std::map<std::string, PrefValue> values;
  // With false as the last argument, bad text gives a discarded value instead of an exception;
  // that is no object, so the result is an empty map.
  const Json all = Json::parse(text, nullptr, false);
  if (!all.is_object()) return values;
  for (const auto& [key, entry] : all.items())
    if (auto v = DecodeEntry(entry)) values.emplace(key, std::move(*v));
  return values;
}

// The pointer is copied, not moved, into the other constructor, because the lambda beside it also
// reads it and the order of arguments is not fixed.
StoragePrefStore::StoragePrefStore(std::shared_ptr<KeyValueStorage> storage)
    : StoragePrefStore(storage, [&] {
        const auto text = storage->Get(kItem);
        return text ? DecodePrefValues(*text) : std::map<std::string, PrefValue>{};
      }()) {}

StoragePrefStore::StoragePrefStore(std::shared_ptr<KeyValueStorage> storage, std::map<std::string, PrefValue> stored)
    : PrefStore(stored), storage_(std::move(storage)), stored_(std::move(stored)) {}

std::optional<std::string> StoragePrefStore::Keep(const PrefChanges& changes) {
  auto next = stored_;
  for (const auto& [key, value] : changes) {
    // A change without a value removes the key.
    if (value)
      next.insert_or_assign(key, *value);
    else
      next.erase(key);
  }
  if (!storage_->Set(kItem, EncodePrefValues(next))) return "the browser's storage is full or switched off";
  stored_ = std::move(next);
  return std::nullopt;
}

}  // namespace snipnet
