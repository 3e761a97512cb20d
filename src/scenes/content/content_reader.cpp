/*
 * Reads JSON content and hands it out as typed, checked values. The text is limited in size and
 * gone through twice: a checking pass that throws with the path of a faulty entry, then the parse
 * that builds the document. A ContentEntry is a view of one value in that document together with
 * its file and path, so the document must outlive it. The accessors report faults through Fail,
 * which throws, and the code after such a call relies on that.
 */
#include "scenes/content/content_reader.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>
#include <sstream>
#include <stdexcept>
#include <unordered_set>

#include "platform/regular_file.h"
#include "platform/text_escape.h"

namespace snipnet {

namespace {

// A first pass over the text that keeps the path of the entry being read, so
// that what only the parser sees (a number beyond double range, nesting too
// deep, broken syntax) is reported at its entry like every other fault. The
// parser itself keeps no recursion, so nothing here can exhaust the stack.
class TextCheck : public nlohmann::json_sax<nlohmann::json> {
 public:
  explicit TextCheck(const std::string& file) : file_(file) {}

  // Handlers return true to keep the parser going; faults leave by exception instead.
  bool null() override { return Value(); }
  bool boolean(bool) override { return Value(); }
  bool number_integer(number_integer_t) override { return Value(); }
  bool number_unsigned(number_unsigned_t) override { return Value(); }
  bool number_float(number_float_t, const string_t&) override { return Value(); }
  bool string(string_t&) override { return Value(); }
  bool binary(binary_t&) override { return Value(); }
  bool start_object(std::size_t) override { return Open(false); }
  bool key(string_t& k) override {
    Frame& f = frames_.back();
    if (++f.count > ContentLimits::kEntries) Fail(Path(), "more than " + std::to_string(ContentLimits::kEntries) + " members");
    // Stored before the test for repeats, so that the path names the repeated member itself.
    f.key = k;
    // The parser would keep the last of two values silently.
    if (!f.keys.insert(k).second) Fail(Path(), "given twice in the same object");
    return true;
  }
  bool end_object() override { return Close(); }
  bool start_array(std::size_t) override { return Open(true); }
  bool end_array() override { return Close(); }
  // 406 is the library's id for a number overflow. The faulty value has not been counted by Enter,
  // hence the pending path: in a list with two items read, a broken third is reported at [2].
  bool parse_error(std::size_t position, const std::string&, const nlohmann::detail::exception& e) override {
    const std::string what = e.id == 406 ? "number out of range" : "not valid JSON";
    // The parser's own text repeats the offending token; the byte offset is enough.
    Fail(Path(true), what + " (byte " + std::to_string(position) + ")");
  }

 private:
  // One object or list that is still open. The frames form a stack with the innermost last, and
  // its size is the current nesting depth.
  struct Frame {
    bool list;
    size_t count = 0;  // items so far, or members so far
    std::string key;
    std::unordered_set<std::string> keys;  // of an object, the members so far
  };

  bool Value() {
    Enter();
    return true;
  }
  // Counts a value as an item of the innermost list. Inside an object it does nothing, because
  // key() has already counted the member.
  void Enter() {
    if (frames_.empty() || !frames_.back().list) return;
    if (++frames_.back().count > ContentLimits::kEntries)
      Fail(Path(), "more than " + std::to_string(ContentLimits::kEntries) + " items");
  }
  bool Open(bool list) {
    // Counted in the enclosing list before the new frame is pushed; afterwards the innermost frame
    // would be the new one and the parent would miss an item.
    Enter();
    if (int(frames_.size()) >= ContentLimits::kDepth)
      Fail(Path(), "nested more than " + std::to_string(ContentLimits::kDepth) + " levels deep");
    frames_.push_back({list});
    return true;
  }
  bool Close() {
    frames_.pop_back();
    return true;
  }
  // `pending`: the entry is the next item of the innermost list, not yet counted.
  std::string Path(bool pending = false) const {
    // Joins the position in each open frame, outermost first: member "a", its third item and that
    // item's member "b" give a[2].b. A frame with nothing read yet adds nothing.
    std::string path;
    for (size_t i = 0; i < frames_.size(); ++i) {
      const Frame& f = frames_[i];
      const size_t items = f.count + (pending && i + 1 == frames_.size() ? 1 : 0);
      if (f.list) {
        if (items > 0) path += "[" + std::to_string(items - 1) + "]";
      } else if (f.count > 0) {
        path += (path.empty() ? "" : ".") + f.key;
      }
    }
    return path;
  }
  [[noreturn]] void Fail(const std::string& path, const std::string& what) const {
    throw std::runtime_error(
        EscapeControlCharacters("content file " + file_ + ": " + (path.empty() ? "top level" : path) + ": " + what));
  }

  const std::string& file_;
  std::vector<Frame> frames_;
};

}  // namespace

nlohmann::json ParseJsonText(const std::string& text, const std::string& file) {
  if (text.size() > ContentLimits::kFileBytes)
    throw std::runtime_error("content file " + file + ": larger than " +
                             std::to_string(ContentLimits::kFileBytes >> 20) + " MB");
  // The parser takes a NUL for the end of the text and would ignore what follows
  // it; JSON holds no raw NUL anywhere, so one is a fault wherever it stands.
  if (const size_t nul = text.find('\0'); nul != std::string::npos)
    throw std::runtime_error("content file " + file + ": not valid JSON (a NUL byte at byte " +
                             std::to_string(nul) + ")");
  TextCheck check(file);
  // The result can be ignored, since the check throws on a fault rather than returning false.
  nlohmann::json::sax_parse(text, &check);
  try {
    return nlohmann::json::parse(text);
  } catch (const nlohmann::json::exception& e) {  // the check above lets nothing through that fails here
    throw std::runtime_error("content file " + file + ": not valid JSON (" + e.what() + ")");
  }
}

std::string ReadContentText(const std::string& path) {
  // A read failure comes back as text in the result and becomes an exception here, like the other
  // content faults.
  RegularFileText file = ReadRegularFile(path, ContentLimits::kFileBytes);
  if (!file.error.empty()) throw std::runtime_error(EscapeControlCharacters("content file " + path + ": " + file.error));
  // The explicit move avoids a copy: a member of a local is not moved from by a plain return.
  return std::move(file.text);
}

nlohmann::json ReadJsonFile(const std::string& path) { return ParseJsonText(ReadContentText(path), path); }

// Keeps the address of the value, not a copy, so a temporary must not be passed for an entry that
// is used later.
ContentEntry::ContentEntry(const nlohmann::json& value, std::string file, std::string path)
    : value_(&value), file_(std::move(file)), path_(std::move(path)) {}

void ContentEntry::Fail(const std::string& what) const {
  // The entry's keys and the quoted values come from the file: keep the message one line.
  throw std::runtime_error(EscapeControlCharacters("content file " + file_ + ": " +
                                                   (path_.empty() ? "top level" : path_) + ": " + what));
}

std::string ContentEntry::Child(const std::string& key) const {
  return path_.empty() ? key : path_ + "." + key;
}

// Gives false for a value that is no object, where Member would fail.
bool ContentEntry::Has(const std::string& key) const {
  return value_->is_object() && value_->contains(key);
}

ContentEntry ContentEntry::Member(const std::string& key) const {
  if (!value_->is_object()) Fail("expected an object");
  auto it = value_->find(key);
  if (it == value_->end()) Fail("missing \"" + key + "\"");
  return ContentEntry(*it, file_, Child(key));
}

std::optional<ContentEntry> ContentEntry::OptionalMember(const std::string& key) const {
  // Just a missing key counts as absent. A member given as null is returned, and fails later when
  // it is read as some type.
  if (!Has(key)) return std::nullopt;
  return Member(key);
}

// Each item carries its index in its path, as in states[2], so that a fault found later still
// names its place.
std::vector<ContentEntry> ContentEntry::Items(size_t most) const {
  if (!value_->is_array()) Fail("expected a list");
  if (value_->size() > most) Fail("more than " + std::to_string(most) + " items");
  std::vector<ContentEntry> items;
  for (size_t i = 0; i < value_->size(); ++i)
    items.emplace_back((*value_)[i], file_, path_ + "[" + std::to_string(i) + "]");
  return items;
}

// The order is that of nlohmann::json's own iteration, sorted by key, not the order in the file.
std::vector<std::string> ContentEntry::Keys() const {
  if (!value_->is_object()) Fail("expected an object");
  std::vector<std::string> keys;
  for (auto it = value_->begin(); it != value_->end(); ++it) keys.push_back(it.key());
  return keys;
}

float ContentEntry::AsFloat() const {
  if (!value_->is_number()) Fail("expected a number");
  const double v = value_->get<double>();
  // Checked while still a double, because converting a value beyond float range is undefined.
  // 1e300 is a valid double and is refused here.
  if (!std::isfinite(v) || std::fabs(v) > double(std::numeric_limits<float>::max()))
    Fail("expected a number within float range");
  return float(v);
}

float ContentEntry::AsFloatIn(float lo, float hi) const {
  const float v = AsFloat();
  // Both bounds are allowed values.
  if (v < lo || v > hi) {
    std::ostringstream m;
    m << "must lie between " << lo << " and " << hi;
    Fail(m.str());
  }
  return v;
}

Vec2 ContentEntry::AsVec2In(float lo, float hi) const {
  AsVec2();  // the shape of the entry first
  const auto items = Items();
  // Each number is checked through its own entry, so a fault names the one at fault, such as
  // pos[1].
  return {items[0].AsFloatIn(lo, hi), items[1].AsFloatIn(lo, hi)};
}

int ContentEntry::AsInt() const {
  // True for signed and unsigned values alike, but not for 3.0, which the parser stores as a
  // floating-point number.
  if (!value_->is_number_integer()) Fail("expected a whole number");
  // Read wide first: a narrowing read would wrap 4294967298 round to 2.
  if (value_->is_number_unsigned()) {
    // The parser stores whole numbers without a minus sign as unsigned. Comparing them as such
    // keeps huge ones from turning negative: 2147483648 is refused, 2147483647 passes.
    if (value_->get<uint64_t>() > uint64_t(std::numeric_limits<int>::max())) Fail("whole number out of range");
    return int(value_->get<uint64_t>());
  }
  const int64_t v = value_->get<int64_t>();
  if (v < std::numeric_limits<int>::min() || v > std::numeric_limits<int>::max()) Fail("whole number out of range");
  return int(v);
}

bool ContentEntry::AsBool() const {
  if (!value_->is_boolean()) Fail("expected true or false");
  return value_->get<bool>();
}

std::string ContentEntry::AsString() const {
  if (!value_->is_string()) Fail("expected a text");
  return value_->get<std::string>();
}

Vec2 ContentEntry::AsVec2() const {
  // The size is tested before the two elements are touched, so a shorter list is never indexed
  // past its end.
  if (!value_->is_array() || value_->size() != 2 || !(*value_)[0].is_number() ||
      !(*value_)[1].is_number())
    Fail("expected two numbers [x, y]");
  const auto items = Items();
  return {items[0].AsFloat(), items[1].AsFloat()};
}

namespace {
// Gives 0 to 15 for a digit of either case and -1 for other characters, which the caller must test
// before combining two digits.
int HexDigit(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}
}  // namespace

Color ContentEntry::AsColor() const {
  if (value_->is_string()) {
    const std::string s = value_->get<std::string>();
    if ((s.size() != 7 && s.size() != 9) || s[0] != '#') Fail("expected a colour \"#rrggbb\" or \"#rrggbbaa\"");
    float ch[4] = {1, 1, 1, 1};
    // Takes two digits at a time after the '#'. "#ff8000" gives 255/255 = 1, 128/255 = about 0.5
    // and 0; i = 6 ends the loop and alpha keeps its initial 1. The length test above ensures
    // whole pairs.
    for (size_t i = 0; i + 1 < s.size(); i += 2) {
      const int hi = HexDigit(s[i + 1]), lo = HexDigit(s[i + 2]);
      if (hi < 0 || lo < 0) Fail("expected a colour \"#rrggbb\" or \"#rrggbbaa\"");
      ch[i / 2] = float(hi * 16 + lo) / 255.0f;
    }
    return {ch[0], ch[1], ch[2], ch[3]};
  }
  if (!value_->is_array() || (value_->size() != 3 && value_->size() != 4))
    Fail("expected a colour [r, g, b] or [r, g, b, a]");
  float ch[4] = {1, 1, 1, 1};
  for (size_t i = 0; i < value_->size(); ++i) {
    const auto& c = (*value_)[i];
    // Written as a negated range so that a NaN, which fails every comparison, is refused too.
    if (!c.is_number() || !(c.get<double>() >= 0 && c.get<double>() <= 1))
      Fail("expected colour channels between 0 and 1");
    ch[i] = c.get<float>();
  }
  return {ch[0], ch[1], ch[2], ch[3]};
}

// Here and in the readers below, the fallback stands in for a missing key alone: a value of the
// wrong type or out of range still fails. The fallback itself is not checked against the limits.
float ContentEntry::Float(const std::string& key, float fallback) const {
  return Has(key) ? Member(key).AsFloat() : fallback;
}
float ContentEntry::FloatIn(const std::string& key, float fallback, float lo, float hi) const {
  return Has(key) ? Member(key).AsFloatIn(lo, hi) : fallback;
}
Vec2 ContentEntry::Vec2In(const std::string& key, Vec2 fallback, float lo, float hi) const {
  return Has(key) ? Member(key).AsVec2In(lo, hi) : fallback;
}
int ContentEntry::Int(const std::string& key, int fallback) const {
  return Has(key) ? Member(key).AsInt() : fallback;
}
bool ContentEntry::Bool(const std::string& key, bool fallback) const {
  return Has(key) ? Member(key).AsBool() : fallback;
}
std::string ContentEntry::String(const std::string& key, const std::string& fallback) const {
  return Has(key) ? Member(key).AsString() : fallback;
}
Vec2 ContentEntry::Vec2Of(const std::string& key, Vec2 fallback) const {
  return Has(key) ? Member(key).AsVec2() : fallback;
}
Color ContentEntry::ColorOf(const std::string& key, Color fallback) const {
  return Has(key) ? Member(key).AsColor() : fallback;
}

// Also fails when the value is no object, through Keys. The fault is raised on an entry made for
// the unknown key, so the message points at that key rather than at the object around it.
void ContentEntry::OnlyKeys(const std::vector<std::string>& allowed) const {
  for (const auto& k : Keys())
    if (std::find(allowed.begin(), allowed.end(), k) == allowed.end())
      ContentEntry(value_->at(k), file_, Child(k)).Fail("unknown setting \"" + k + "\"");
}

}  // namespace snipnet
