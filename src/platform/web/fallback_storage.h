#pragma once
// The browser storage the game keeps its preferences in, with the same
// "runs without saving" behaviour as an unwritable folder on the desktop: when
// the storage refuses a write (full, a private window, switched off), one line
// says so on `errors`, what was stored is copied into memory and the game goes
// on there, so nothing it set during the session is lost and nothing fails.
#include <memory>
#include <ostream>
#include <string>

#include "platform/web/key_value_storage.h"
#include "platform/web/memory_storage.h"

namespace snipnet {

class FallbackStorage : public KeyValueStorage {
 public:
  // `where` names the storage in the message; only keys under `prefix` are ours.
  FallbackStorage(std::unique_ptr<KeyValueStorage> storage, std::string where, std::string prefix,
                  std::ostream& errors);

  std::optional<std::string> Get(const std::string& key) const override;
  bool Set(const std::string& key, const std::string& value) override;  // always kept, in memory at worst
  void Remove(const std::string& key) override;
  std::vector<std::string> KeysWithPrefix(const std::string& prefix) const override;

  bool saving() const { return !memory_; }  // false once fallen back to memory

 private:
  void FallBack(const std::string& why);
  KeyValueStorage& active() const { return memory_ ? *memory_ : *storage_; }

  std::unique_ptr<KeyValueStorage> storage_;
  std::unique_ptr<MemoryStorage> memory_;
  std::string where_, prefix_;
  std::ostream& errors_;
};

}  // namespace snipnet
