/*
 * Builds the theme catalogue from a JSON file or from JSON text; the two entry points differ just
 * in how they get the document and share ReadCatalog. That walks the themes in file order and
 * fills parallel lists, so a theme's position in the file is its identity. The first theme is the
 * free one and has no entry in the sales list.
 */
#include "scenes/content/theme_reader.h"

#include <array>

#include "scenes/content/content_reader.h"

namespace snipnet {
namespace {

struct NamedColour {
  const char* key;
  Color ColorsGame::*field;
};

// Serves as both the list of allowed keys and the list of colours to read. A new colour needs a
// row and a larger array size: a size above the number of rows would leave entries with a null
// key, which the string comparison in ReadColours cannot take.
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

ColorsGame ReadColours(const ContentEntry& colours) {
  if (!colours.value().is_object()) colours.Fail("expected an object of the nine theme colours");
  // Unknown keys are looked for before any colour is read, so a misspelt "colorLine" is reported
  // under that name rather than as a missing "colorLines".
  for (const std::string& key : colours.Keys()) {
    bool known = false;
    for (const NamedColour& c : kColours) known = known || key == c.key;
    if (!known) colours.Member(key).Fail("is not a theme colour");
  }
  ColorsGame theme;
  for (const NamedColour& c : kColours) theme.*c.field = colours.Member(c.key).AsColor();
  return theme;
}

// About 300 hours of play for a player who goes for the coins (5 a minute,
// content/README.md): no dearer theme would ever be bought.
constexpr int kDearestPrice = 100000;

int ReadPrice(const ContentEntry& theme, bool owned) {
  const ContentEntry price = theme.Member("price");
  // The type is checked before conversion, so 50.0 is refused although its value is whole.
  if (!price.value().is_number_integer()) price.Fail("expected a whole number of coins");
  const int value = price.AsInt();
  if (owned && value != 0) price.Fail("must be 0: the first theme is owned by everyone");
  // For a sold theme 1 and 100000 pass, while 0 and 100001 fail.
  if (!owned && (value <= 0 || value > kDearestPrice))
    price.Fail("expected a price above 0 (and at most " + std::to_string(kDearestPrice) + ")");
  return value;
}

ThemeCatalog ReadCatalog(const ContentEntry& top) {
  top.OnlyKeys({"themes"});
  const ContentEntry list = top.Member("themes");
  const std::vector<ContentEntry> themes = list.Items();
  if (themes.empty()) list.Fail("expected a list of at least one theme");
  ThemeCatalog catalog;
  for (size_t i = 0; i < themes.size(); ++i) {
    const ContentEntry& theme = themes[i];
    if (!theme.value().is_object()) theme.Fail("expected an object with name, price and colors");
    theme.OnlyKeys({"name", "price", "colors"});
    catalog.names.push_back(theme.Member("name").AsString());
    const ContentEntry colours = theme.Member("colors");
    const int price = ReadPrice(theme, i == 0);
    // Skipping the first theme shifts this list by one: the price of themes[i] is sales[i - 1],
    // while names and colors use i itself.
    if (i > 0) catalog.sales.push_back(price);
    catalog.colors.push_back(ReadColours(colours));
  }
  return catalog;
}

}  // namespace

ThemeCatalog ParseThemeCatalog(const std::string& text, const std::string& source) {
  const nlohmann::json doc = ParseJsonText(text, source);
  return ReadCatalog(ContentEntry(doc, source));
}

ThemeCatalog LoadThemeCatalog(const std::string& path) {
  const nlohmann::json doc = ReadJsonFile(path);
  return ReadCatalog(ContentEntry(doc, path));
}

}  // namespace snipnet
