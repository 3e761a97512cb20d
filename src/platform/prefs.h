#pragma once
// The persistent key-value preference store. A missing key, or a key holding a
// value of another type, reads as 0, 0.0 or the empty text. Every set is
// durable when it returns.
#include <map>
#include <string>
#include <variant>

namespace snipnet {

enum class PrefType { Int, Float, String };

struct PrefValue {
  std::variant<int, float, std::string> value;
  PrefType type() const { return static_cast<PrefType>(value.index()); }
  bool operator==(const PrefValue&) const = default;
};

const char* PrefTypeName(PrefType t);  // "int", "float", "string"

class PrefStore {
 public:
  virtual ~PrefStore() = default;
  virtual bool HasKey(const std::string& key) const = 0;
  virtual int GetInt(const std::string& key) const = 0;
  virtual float GetFloat(const std::string& key) const = 0;
  virtual std::string GetString(const std::string& key) const = 0;
  virtual void SetInt(const std::string& key, int value) = 0;
  virtual void SetFloat(const std::string& key, float value) = 0;
  virtual void SetString(const std::string& key, const std::string& value) = 0;
  virtual void DeleteKey(const std::string& key) = 0;
  virtual std::map<std::string, PrefValue> All() const = 0;
};

}  // namespace snipnet
