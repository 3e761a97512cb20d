/*
 * Keeps all preferences as one JSON text. Reading goes through TakeInItem, whose values go to the
 * PrefStore base while the kept text and any refusal stay here; Keep edits that text and writes it
 * back whole. Without a refusal, storedItem_ must therefore parse as a JSON object.
 */
#include "backends/store/key_value/storage_pref_store.h"

#include <nlohmann/json.hpp>

namespace snipnet {
namespace {

using Json = nlohmann::json;

Json EncodeEntry(const PrefValue& v) {
  Json value;
  switch (v.type()) {
    case PrefType::Int: value = std::get<int>(v.value); break;
    case PrefType::Float: value = std::get<float>(v.value); break;  // written so that it reads back as the same float
    case PrefType::String: value = std::get<std::string>(v.value); break;
  }
  return {{"type", PrefTypeName(v.type())}, {"value", value}};
}

}  // namespace

std::string EncodePrefValues(const std::map<std::string, PrefValue>& values) {
  Json all = Json::object();
  for (const auto& [key, v] : values) all[key] = EncodeEntry(v);
  return all.dump();
}

// The intake is made before delegating because the base needs its values first. `storage` is
// copied, not moved: TakeInItem dereferences it in the same argument list, whose evaluation order
// is not fixed.
StoragePrefStore::StoragePrefStore(std::shared_ptr<KeyValueStorage> storage, std::string where,
                                   std::ostream& errors)
    : StoragePrefStore(storage, where, errors, TakeInItem(*storage, where, errors)) {}

StoragePrefStore::StoragePrefStore(std::shared_ptr<KeyValueStorage> storage, std::string where,
                                   std::ostream& errors, ItemIntake intake)
    : PrefStore(std::move(intake.values)),
      storage_(std::move(storage)),
      where_(std::move(where)),
      errors_(errors),
      storedItem_(std::move(intake.kept)),
      refusal_(std::move(intake.refusal)) {}

std::optional<std::map<std::string, PrefValue>> StoragePrefStore::ReadKept() {
  ItemIntake intake = TakeInItem(*storage_, where_, errors_);
  storedItem_ = std::move(intake.kept);
  refusal_ = std::move(intake.refusal);
  return std::move(intake.values);
}

std::optional<std::string> StoragePrefStore::Keep(const PrefChanges& changes) {
  // A refusal from the intake blocks each write until ReadKept replaces it.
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
  // Updated only once Set succeeds, so after a refused write the next call starts from the text
  // last stored.
  storedItem_ = std::move(text);
  return std::nullopt;
}

}  // namespace snipnet
