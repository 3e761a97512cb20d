#pragma once
// The preference store on a text key-value storage (localStorage in the
// browser): one item per key, "snipnet.pref.<key>", holding the type and the
// value as "int:12", "float:0.5" or "string:text". An item that does not read
// as one of these counts as missing. Every set is in the storage when it returns.
#include <memory>

#include "platform/prefs.h"
#include "platform/web/key_value_storage.h"

namespace snipnet {

class StoragePrefStore final : public PrefStore {
 public:
  static constexpr const char* kPrefix = "snipnet.pref.";
  explicit StoragePrefStore(std::shared_ptr<KeyValueStorage> storage);

  bool HasKey(const std::string& key) const override;
  int GetInt(const std::string& key) const override;
  float GetFloat(const std::string& key) const override;
  std::string GetString(const std::string& key) const override;
  void SetInt(const std::string& key, int value) override;
  void SetFloat(const std::string& key, float value) override;
  void SetString(const std::string& key, const std::string& value) override;
  void DeleteKey(const std::string& key) override;
  std::map<std::string, PrefValue> All() const override;

 private:
  std::optional<PrefValue> Read(const std::string& key) const;
  void Write(const std::string& key, const PrefValue& value);
  std::shared_ptr<KeyValueStorage> storage_;
};

// The stored text of a value and back; nullopt for text that is not one.
std::string EncodePrefValue(const PrefValue& value);
std::optional<PrefValue> DecodePrefValue(const std::string& text);

}  // namespace snipnet
