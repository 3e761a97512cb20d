#pragma once
// Reading designer content: a JSON file and a cursor into it that knows its
// path ("screens[2].children[0].size"), so that every complaint about a bad
// entry names the file and the entry in one message.
#include <optional>
#include <string>
#include <type_traits>
#include <vector>

#include <nlohmann/json.hpp>

#include "platform/math.h"

namespace snipnet {

// Limits every content file keeps: the shipped files stay far inside them,
// and they keep a damaged or hostile file from exhausting the stack, memory
// or start-up time.
struct ContentLimits {
  static constexpr size_t kFileBytes = 4u << 20;
  static constexpr int kDepth = 64;        // nested lists and objects
  static constexpr size_t kEntries = 1024;  // items of one list, members of one object
};

// The whole text of a content file: a regular file of at most kFileBytes, or
// std::runtime_error naming the file.
std::string ReadContentText(const std::string& path);
// Reads and parses a JSON file; throws std::runtime_error naming the file and,
// where the text is at fault, the entry (a number out of range, nesting too
// deep, a key given twice, text after the document).
nlohmann::json ReadJsonFile(const std::string& path);
// The same for text already read; `file` names it in messages.
nlohmann::json ParseJsonText(const std::string& text, const std::string& file);

class ContentEntry {
 public:
  ContentEntry(const nlohmann::json& value, std::string file, std::string path = "");

  const nlohmann::json& value() const { return *value_; }
  const std::string& file() const { return file_; }
  const std::string& path() const { return path_; }

  bool Has(const std::string& key) const;
  ContentEntry Member(const std::string& key) const;  // required
  std::optional<ContentEntry> OptionalMember(const std::string& key) const;
  // This entry must be an array of at most `most` items.
  std::vector<ContentEntry> Items(size_t most = ContentLimits::kEntries) const;
  std::vector<std::string> Keys() const;    // this entry must be an object

  // Typed reads of this entry. A number must fit the type read: a float is
  // finite and within float range, an int within int range.
  float AsFloat() const;
  int AsInt() const;
  float AsFloatIn(float lo, float hi) const;  // within [lo, hi]
  Vec2 AsVec2In(float lo, float hi) const;    // both within [lo, hi]
  bool AsBool() const;
  std::string AsString() const;
  Vec2 AsVec2() const;
  Color AsColor() const;  // [r, g, b] or [r, g, b, a] in 0..1, or "#rrggbb" / "#rrggbbaa"

  // Typed reads of a member, with a default when it is absent.
  float Float(const std::string& key, float fallback) const;
  float FloatIn(const std::string& key, float fallback, float lo, float hi) const;
  Vec2 Vec2In(const std::string& key, Vec2 fallback, float lo, float hi) const;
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

// One number (or pair [x, y]) an entry may set and the range the game can
// play it in: a reader keeps a table of these for each kind of entry, so
// that a number added is a row added (and its line in content/README.md).
template <class Spec, class Number = float>
struct NumberRow {
  const char* key;
  Number Spec::*field;
  float lowest, highest;  // of each of a pair's two numbers
  bool required = false;  // else an absent number keeps the value `spec` holds
};

// Reads the numbers of `rows` from `entry` into `spec`; one outside its range
// is a bad entry ("must lie between <lowest> and <highest>").
template <class Spec, class Number, size_t N>
void ReadNumbers(const ContentEntry& entry, const NumberRow<Spec, Number> (&rows)[N], Spec& spec) {
  for (const NumberRow<Spec, Number>& row : rows) {
    if (!row.required && !entry.Has(row.key)) continue;
    const ContentEntry number = entry.Member(row.key);
    if constexpr (std::is_same_v<Number, Vec2>)
      spec.*row.field = number.AsVec2In(row.lowest, row.highest);
    else
      spec.*row.field = number.AsFloatIn(row.lowest, row.highest);
  }
}

// The keys of `rows` after `others`: what OnlyKeys allows.
template <class Spec, class Number, size_t N>
std::vector<std::string> KeysOf(const NumberRow<Spec, Number> (&rows)[N], std::vector<std::string> others) {
  for (const NumberRow<Spec, Number>& row : rows) others.push_back(row.key);
  return others;
}

}  // namespace snipnet
