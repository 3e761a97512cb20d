#include "backends/store/key_value/storage_pref_store.h"

#include <nlohmann/json.hpp>

#include <cmath>
#include <limits>

namespace snipnet {
namespace {

using Json = nlohmann::json;

std::optional<PrefValue> DecodeEntry(const Json& entry) {
  if (!entry.is_object() || !entry.contains("type") || !entry.contains("value")) return std::nullopt;
  const Json& type = entry["type"];
  const Json& value = entry["value"];
  if (type == "string" && value.is_string()) return PrefValue{value.get<std::string>()};
  if (type == "int" && value.is_number_integer()) {
    const auto v = value.get<int64_t>();
    if (v < std::numeric_limits<int>::min() || v > std::numeric_limits<int>::max()) return std::nullopt;
    return PrefValue{int(v)};
  }
  if (type == "float" && value.is_number()) {
    const double v = value.get<double>();
    if (!std::isfinite(float(v))) return std::nullopt;
    return PrefValue{float(v)};
  }
  return std::nullopt;
}

Json EncodeEntry(const PrefValue& v) {
  Json value;
  switch (v.type()) {
    case PrefType::Int: value = std::get<int>(v.value); break;
    case PrefType::Float: value = std::get<float>(v.value); break;  // written so that it reads back as the same float
    case PrefType::String: value = std::get<std::string>(v.value); break;
  }
  return {{"type", PrefTypeName(v.type())}, {"value", value}};
}

// The item's object, or an empty one for an item that is missing or not an object.
Json ParseItem(const std::optional<std::string>& text) {
  if (!text) return Json::object();
  Json all = Json::parse(*text, nullptr, false);
  return all.is_object() ? all : Json::object();
}

}  // namespace

std::string EncodePrefValues(const std::map<std::string, PrefValue>& values) {
  Json all = Json::object();
  for (const auto& [key, v] : values) all[key] = EncodeEntry(v);
  return all.dump();
}

std::map<std::string, PrefValue> DecodePrefValues(const std::string& text) {
  std::map<std::string, PrefValue> values;
  const Json all = ParseItem(text);
  for (const auto& [key, entry] : all.items())
    if (auto v = DecodeEntry(entry)) values.emplace(key, std::move(*v));
  return values;
}

std::optional<std::string> FindItemDamage(const std::string& text) {
  const Json all = Json::parse(text, nullptr, false);
  if (all.is_discarded()) return "it is not JSON";
  if (!all.is_object()) return "it is not a JSON object";
  return std::nullopt;
}

std::optional<std::string> SetDamagedItemAside(KeyValueStorage& storage) {
  const auto text = storage.Get(StoragePrefStore::kItem);
  if (!text) return std::nullopt;
  std::string aside;
  for (int n = 1; aside.empty() || storage.Get(aside); ++n) {
    aside = std::string(StoragePrefStore::kItem) + ".corrupt-" + std::to_string(n);
  }
  if (!storage.Set(aside, *text)) return std::nullopt;
  storage.Remove(StoragePrefStore::kItem);
  return aside;
}

StoragePrefStore::StoragePrefStore(std::shared_ptr<KeyValueStorage> storage, std::optional<std::string> refusal)
    : StoragePrefStore(storage, storage->Get(kItem), std::move(refusal)) {}

StoragePrefStore::StoragePrefStore(std::shared_ptr<KeyValueStorage> storage, std::optional<std::string> item,
                                   std::optional<std::string> refusal)
    : PrefStore(item ? DecodePrefValues(*item) : std::map<std::string, PrefValue>{}),
      storage_(std::move(storage)),
      storedItem_(ParseItem(item).dump()),
      refusal_(std::move(refusal)) {}

std::optional<std::map<std::string, PrefValue>> StoragePrefStore::ReadKept() {
  const auto item = storage_->Get(kItem);
  storedItem_ = ParseItem(item).dump();
  return item ? DecodePrefValues(*item) : std::map<std::string, PrefValue>{};
}

std::optional<std::string> StoragePrefStore::Keep(const PrefChanges& changes) {
  if (refusal_) return refusal_;
  // Applied to the item as stored, so entries this version cannot read stay as they are.
  Json next = Json::parse(storedItem_);
  for (const auto& [key, value] : changes) {
    if (value)
      next[key] = EncodeEntry(*value);
    else
      next.erase(key);
  }
  std::string text = next.dump();
  if (!storage_->Set(kItem, text)) return "the browser's storage is full or switched off";
  storedItem_ = std::move(text);
  return std::nullopt;
}

}  // namespace snipnet
