/*
 * Turns the designer's JSON into a ThemeCatalog, or throws a runtime_error that names the source
 * and the faulty entry. Loading reads the whole file and hands its text to the parser, which walks
 * the theme list and checks each theme's keys, price and colours before storing them. The helpers
 * report a problem as BadEntry with the path of the entry, and ParseThemeCatalog alone turns that
 * into the final message. Nothing is returned from a partly valid document.
 */
#include "themes/theme_catalog.h"

#include <array>
#include <fstream>
#include <sstream>
#include <stdexcept>
#include <utility>

#include <nlohmann/json.hpp>

#include "platform/text_escape.h"

namespace snipnet {
namespace {
using nlohmann::json;

struct NamedColour {
  const char* key;
  Color ColorsGame::*field;
};

// This table drives both the check for unknown keys and the reading of values. A ColorsGame field
// without a row here would keep its default, and its key in the file would be refused.
constexpr std::array<NamedColour, 9> kColours{{
    {"colorBackGroundBackGround", &ColorsGame::colorBackGroundBackGround},
    {"colorBackGround", &ColorsGame::colorBackGround},
    {"colorGraphs", &ColorsGame::colorGraphs},
    {"colorLines", &ColorsGame::colorLines},
    {"colorTouches", &ColorsGame::colorTouches},
    {"colorCutLine", &ColorsGame::colorCutLine},
    {"colorError", &ColorsGame::colorError},
    {"colorLinesBackground", &ColorsGame::colorLinesBackground},
    {"colorInfoIcons", &ColorsGame::colorInfoIcons},
}};

// Carries the entry's path apart from the message, because the helpers do not know the source name
// that has to precede both.
class BadEntry : public std::runtime_error {
 public:
  BadEntry(std::string entry, const std::string& what)
      : std::runtime_error(what), entry_(std::move(entry)) {}
  const std::string& entry() const { return entry_; }

 private:
  std::string entry_;
};

int HexDigit(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

// "#rrggbb" or "#rrggbbaa".
Color ParseColour(const json& value, const std::string& entry) {
  const std::string expected = "expected a colour written \"#rrggbb\" or \"#rrggbbaa\"";
  if (!value.is_string()) throw BadEntry(entry, expected);
  const std::string text = value.get<std::string>();
  // Only the odd lengths 7 and 9 pass, so the digits after '#' form whole pairs and text[i + 1]
  // below stays inside the string.
  if ((text.size() != 7 && text.size() != 9) || text[0] != '#')
    throw BadEntry(entry, expected + ", found \"" + text + "\"");
  // Alpha starts at 1, which is what a six-digit colour keeps.
  std::array<float, 4> channels{0, 0, 0, 1};
  for (size_t i = 1, c = 0; i < text.size(); i += 2, ++c) {
    const int hi = HexDigit(text[i]), lo = HexDigit(text[i + 1]);
    if (hi < 0 || lo < 0) throw BadEntry(entry, expected + ", found \"" + text + "\"");
    // "#ff8000" gives 255, 128 and 0, stored as 1, about 0.502 and 0.
    channels[c] = float(hi * 16 + lo) / 255.0f;
  }
  return {channels[0], channels[1], channels[2], channels[3]};
}

ColorsGame ParseColours(const json& value, const std::string& entry) {
  if (!value.is_object()) throw BadEntry(entry, "expected an object of the nine theme colours");
  // Unknown keys are looked for first, so a misspelt "colorGraph" is reported under that spelling
  // instead of as a missing colorGraphs.
  for (const auto& [key, unused] : value.items()) {
    bool known = false;
    for (const NamedColour& c : kColours) known = known || key == c.key;
    if (!known) throw BadEntry(entry + "." + key, "is not a theme colour");
  }
  ColorsGame theme;
  for (const NamedColour& c : kColours) {
    const std::string at = entry + "." + c.key;
    if (!value.contains(c.key)) throw BadEntry(at, "is missing");
    theme.*c.field = ParseColour(value.at(c.key), at);
  }
  return theme;
}

int ParsePrice(const json& theme, const std::string& entry, bool owned) {
  const std::string at = entry + ".price";
  if (!theme.contains("price")) throw BadEntry(at, "is missing");
  const json& price = theme.at("price");
  // A price written 5.0 is a floating-point number in JSON and is refused, even though its value
  // is whole.
  if (!price.is_number_integer()) throw BadEntry(at, "expected a whole number of coins");
  const long long value = price.get<long long>();
  if (owned && value != 0) throw BadEntry(at, "must be 0: the first theme is owned by everyone");
  // The upper limit also keeps the narrowing to int below exact.
  if (!owned && (value <= 0 || value > 1000000000))
    throw BadEntry(at, "expected a price above 0 (and at most 1000000000)");
  return int(value);
}

ThemeCatalog ParseDocument(const json& doc) {
  // Other keys beside "themes" at the top level are ignored, unlike those inside a theme.
  if (!doc.is_object() || !doc.contains("themes")) throw BadEntry("themes", "is missing");
  const json& themes = doc.at("themes");
  if (!themes.is_array() || themes.empty())
    throw BadEntry("themes", "expected a list of at least one theme");
  ThemeCatalog catalog;
  for (size_t i = 0; i < themes.size(); ++i) {
    const std::string entry = "themes[" + std::to_string(i) + "]";
    const json& theme = themes[i];
    if (!theme.is_object()) throw BadEntry(entry, "expected an object with name, price and colors");
    for (const auto& [key, unused] : theme.items())
      if (key != "name" && key != "price" && key != "colors")
        throw BadEntry(entry + "." + key, "unknown setting (a theme has name, price and colors)");
    if (!theme.contains("name") || !theme.at("name").is_string())
      throw BadEntry(entry + ".name", "expected a text");
    if (!theme.contains("colors")) throw BadEntry(entry + ".colors", "is missing");
    catalog.names.push_back(theme.at("name").get<std::string>());
    const int price = ParsePrice(theme, entry, i == 0);
    // Theme 0 adds no sale, which shifts the list by one: prices 0, 200, 500 become sales {200,
    // 500}, so sales[0] belongs to theme 1. The names and colours thus stay one longer than the
    // sales.
    if (i > 0) catalog.sales.push_back(price);
    catalog.colors.push_back(ParseColours(theme.at("colors"), entry + ".colors"));
  }
  return catalog;
}
}  // namespace

ThemeCatalog ParseThemeCatalog(const std::string& text, const std::string& source) {
  json doc;
  try {
    doc = json::parse(text);
  } catch (const json::exception& e) {  // a number beyond double range too
    throw std::runtime_error(source + ": not valid JSON: " + e.what());
  }
  try {
    // ParseDocument tests type and presence before each read, because a json exception thrown here
    // would not match the catch below.
    return ParseDocument(doc);
  } catch (const BadEntry& e) {
    // The message can quote keys and colour texts straight from the file, hence the escaping.
    throw std::runtime_error(EscapeControlCharacters(source + ": " + e.entry() + ": " + e.what()));
  }
}

ThemeCatalog LoadThemeCatalog(const std::string& path) {
  // Binary mode hands the parser the file's bytes without newline translation. An empty file opens
  // normally and is then refused as invalid JSON.
  std::ifstream in(path, std::ios::binary);
  if (!in) throw std::runtime_error(path + ": cannot be read");
  std::ostringstream text;
  text << in.rdbuf();
  return ParseThemeCatalog(text.str(), path);
}

}  // namespace snipnet
