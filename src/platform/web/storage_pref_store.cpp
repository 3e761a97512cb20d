#include "platform/web/storage_pref_store.h"

#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <limits>
#include <string_view>

namespace snipnet {

std::string EncodePrefValue(const PrefValue& value) {
  switch (value.type()) {
    case PrefType::Int: return "int:" + std::to_string(std::get<int>(value.value));
    case PrefType::Float: {
      char text[32];
      // Nine significant digits read back as the same float.
      std::snprintf(text, sizeof text, "%.9g", double(std::get<float>(value.value)));
      return std::string("float:") + text;
    }
    case PrefType::String: return "string:" + std::get<std::string>(value.value);
  }
  return {};
}

std::optional<PrefValue> DecodePrefValue(const std::string& text) {
  const auto colon = text.find(':');
  if (colon == std::string::npos) return std::nullopt;
  const std::string_view type(text.data(), colon);
  const std::string body = text.substr(colon + 1);
  if (type == "string") return PrefValue{body};
  if (body.empty()) return std::nullopt;
  char* end = nullptr;
  errno = 0;
  if (type == "int") {
    const long long v = std::strtoll(body.c_str(), &end, 10);
    if (*end || errno || v < std::numeric_limits<int>::min() || v > std::numeric_limits<int>::max())
      return std::nullopt;
    return PrefValue{int(v)};
  }
  if (type == "float") {
    const float v = std::strtof(body.c_str(), &end);
    if (*end || (errno && std::isinf(v))) return std::nullopt;
    return PrefValue{v};
  }
  return std::nullopt;
}

StoragePrefStore::StoragePrefStore(std::shared_ptr<KeyValueStorage> storage) : storage_(std::move(storage)) {}

std::optional<PrefValue> StoragePrefStore::Read(const std::string& key) const {
  const auto text = storage_->Get(kPrefix + key);
  if (!text) return std::nullopt;
  return DecodePrefValue(*text);
}

void StoragePrefStore::Write(const std::string& key, const PrefValue& value) {
  storage_->Set(kPrefix + key, EncodePrefValue(value));
}

bool StoragePrefStore::HasKey(const std::string& key) const { return Read(key).has_value(); }

int StoragePrefStore::GetInt(const std::string& key) const {
  const auto v = Read(key);
  return v && v->type() == PrefType::Int ? std::get<int>(v->value) : 0;
}

float StoragePrefStore::GetFloat(const std::string& key) const {
  const auto v = Read(key);
  return v && v->type() == PrefType::Float ? std::get<float>(v->value) : 0.0f;
}

std::string StoragePrefStore::GetString(const std::string& key) const {
  const auto v = Read(key);
  return v && v->type() == PrefType::String ? std::get<std::string>(v->value) : std::string();
}

void StoragePrefStore::SetInt(const std::string& key, int value) { Write(key, PrefValue{value}); }
void StoragePrefStore::SetFloat(const std::string& key, float value) { Write(key, PrefValue{value}); }
void StoragePrefStore::SetString(const std::string& key, const std::string& value) { Write(key, PrefValue{value}); }
void StoragePrefStore::DeleteKey(const std::string& key) { storage_->Remove(kPrefix + key); }

std::map<std::string, PrefValue> StoragePrefStore::All() const {
  std::map<std::string, PrefValue> all;
  const std::string prefix = kPrefix;
  for (const std::string& item : storage_->KeysWithPrefix(prefix)) {
    const std::string key = item.substr(prefix.size());
    if (auto v = Read(key)) all.emplace(key, std::move(*v));
  }
  return all;
}

}  // namespace snipnet
