#pragma once
// A synchronous text key-value storage, as the browser's localStorage is: every
// write is kept when it returns, or reports that it was refused (quota, private
// windows, storage switched off).
#include <optional>
#include <string>
#include <vector>

namespace snipnet {

class KeyValueStorage {
 public:
  virtual ~KeyValueStorage() = default;
  virtual std::optional<std::string> Get(const std::string& key) const = 0;
  // False when the storage refused to keep the value.
  virtual bool Set(const std::string& key, const std::string& value) = 0;
  virtual void Remove(const std::string& key) = 0;
  virtual std::vector<std::string> KeysWithPrefix(const std::string& prefix) const = 0;
};

}  // namespace snipnet
