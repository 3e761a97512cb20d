#pragma once
// The preference store kept in the prefs table of the store database. Every
// set and delete is committed before it returns; a failure throws StoreError.
#include <memory>
#include <optional>

#include "platform/prefs.h"

namespace snipnet {

class Database;

class SqlitePrefStore final : public PrefStore {
 public:
  explicit SqlitePrefStore(std::shared_ptr<Database> database);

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

  std::shared_ptr<Database> database_;
};

}  // namespace snipnet
