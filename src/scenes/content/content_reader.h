#pragma once
// Reading designer content: a JSON file and a cursor into it that knows its
// path ("screens[2].children[0].size"), so that every complaint about a bad
// entry names the file and the entry in one message.
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "platform/math.h"

namespace snipnet {

// Reads and parses a JSON file; throws std::runtime_error naming the file.
nlohmann::json ReadJsonFile(const std::string& path);

class ContentEntry {
 public:
  ContentEntry(const nlohmann::json& value, std::string file, std::string path = "");

  const nlohmann::json& value() const { return *value_; }
  const std::string& file() const { return file_; }
  const std::string& path() const { return path_; }

  bool Has(const std::string& key) const;
  ContentEntry Member(const std::string& key) const;  // required
  std::optional<ContentEntry> OptionalMember(const std::string& key) const;
  std::vector<ContentEntry> Items() const;  // this entry must be an array
  std::vector<std::string> Keys() const;    // this entry must be an object

  // Typed reads of this entry.
  float AsFloat() const;
  int AsInt() const;
  bool AsBool() const;
  std::string AsString() const;
  Vec2 AsVec2() const;
  Color AsColor() const;  // [r, g, b] or [r, g, b, a] in 0..1, or "#rrggbb" / "#rrggbbaa"

  // Typed reads of a member, with a default when it is absent.
  float Float(const std::string& key, float fallback) const;
  int Int(const std::string& key, int fallback) const;
  bool Bool(const std::string& key, bool fallback) const;
  std::string String(const std::string& key, const std::string& fallback) const;
  Vec2 Vec2Of(const std::string& key, Vec2 fallback) const;
  Color ColorOf(const std::string& key, Color fallback) const;

  // Rejects members this reader does not know (a misspelt key is a bad entry).
  void OnlyKeys(const std::vector<std::string>& allowed) const;

  // Throws the one start-up message: "<file>: <entry>: <what>".
  [[noreturn]] void Fail(const std::string& what) const;

 private:
  std::string Child(const std::string& key) const;
  const nlohmann::json* value_;
  std::string file_;
  std::string path_;
};

}  // namespace snipnet
