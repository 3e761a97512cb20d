#include "scenes/content/content_reader.h"

#include <algorithm>
#include <cmath>
#include <fstream>
#include <sstream>
#include <stdexcept>

namespace snipnet {

nlohmann::json ReadJsonFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) throw std::runtime_error("content file " + path + ": cannot be read");
  std::stringstream text;
  text << in.rdbuf();
  try {
    return nlohmann::json::parse(text.str());
  } catch (const nlohmann::json::parse_error& e) {
    throw std::runtime_error("content file " + path + ": not valid JSON (" + e.what() + ")");
  }
}

ContentEntry::ContentEntry(const nlohmann::json& value, std::string file, std::string path)
    : value_(&value), file_(std::move(file)), path_(std::move(path)) {}

void ContentEntry::Fail(const std::string& what) const {
  throw std::runtime_error("content file " + file_ + ": " + (path_.empty() ? "top level" : path_) +
                           ": " + what);
}

std::string ContentEntry::Child(const std::string& key) const {
  return path_.empty() ? key : path_ + "." + key;
}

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
  if (!Has(key)) return std::nullopt;
  return Member(key);
}

std::vector<ContentEntry> ContentEntry::Items() const {
  if (!value_->is_array()) Fail("expected a list");
  std::vector<ContentEntry> items;
  for (size_t i = 0; i < value_->size(); ++i)
    items.emplace_back((*value_)[i], file_, path_ + "[" + std::to_string(i) + "]");
  return items;
}

std::vector<std::string> ContentEntry::Keys() const {
  if (!value_->is_object()) Fail("expected an object");
  std::vector<std::string> keys;
  for (auto it = value_->begin(); it != value_->end(); ++it) keys.push_back(it.key());
  return keys;
}

float ContentEntry::AsFloat() const {
  if (!value_->is_number()) Fail("expected a number");
  const double v = value_->get<double>();
  if (!std::isfinite(v)) Fail("expected a finite number");
  return float(v);
}

int ContentEntry::AsInt() const {
  if (!value_->is_number_integer()) Fail("expected a whole number");
  return value_->get<int>();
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
  if (!value_->is_array() || value_->size() != 2 || !(*value_)[0].is_number() ||
      !(*value_)[1].is_number())
    Fail("expected two numbers [x, y]");
  return {(*value_)[0].get<float>(), (*value_)[1].get<float>()};
}

namespace {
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
    if (!c.is_number() || c.get<double>() < 0 || c.get<double>() > 1)
      Fail("expected colour channels between 0 and 1");
    ch[i] = c.get<float>();
  }
  return {ch[0], ch[1], ch[2], ch[3]};
}

float ContentEntry::Float(const std::string& key, float fallback) const {
  return Has(key) ? Member(key).AsFloat() : fallback;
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

void ContentEntry::OnlyKeys(const std::vector<std::string>& allowed) const {
  for (const auto& k : Keys())
    if (std::find(allowed.begin(), allowed.end(), k) == allowed.end())
      ContentEntry(value_->at(k), file_, Child(k)).Fail("unknown setting \"" + k + "\"");
}

}  // namespace snipnet
