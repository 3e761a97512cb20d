// The shipped theme catalogue and the loader's report of a bad file.
#include <gtest/gtest.h>

#include <cmath>
#include <stdexcept>
#include <string>
#include <vector>

#include "scenes/content/theme_reader.h"

namespace snipnet {
namespace {

// Relative luminance by the WCAG formula: each sRGB channel is made linear before the weighted
// sum, so black gives 0 and white 1. Alpha plays no part, so a translucent colour counts as if it
// were opaque.
double Luminance(Color c) {
  auto channel = [](float v) {
    return v <= 0.03928 ? v / 12.92 : std::pow((v + 0.055) / 1.055, 2.4);
  };
  return 0.2126 * channel(c.r) + 0.7152 * channel(c.g) + 0.0722 * channel(c.b);
}

double Contrast(Color a, Color b) {
  const double la = Luminance(a), lb = Luminance(b);
  // Lighter over darker, so the argument order does not matter; the 0.05 keeps the divisor above
  // zero. Black on white gives 1.05 / 0.05 = 21, equal colours give 1.
  return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

TEST(ThemeCatalogTest, ShippedThemesAreReadableAndPricedInRisingSteps) {
  const ThemeCatalog c = LoadThemeCatalog(SNIPNET_CONTENT_DIR "/themes.json");
  ASSERT_GE(c.colors.size(), 8u);
  // sales[i] is the price of theme i + 1, hence one entry fewer. The size check above has to come
  // first, as an empty list would make this unsigned subtraction wrap round.
  ASSERT_EQ(c.sales.size(), c.colors.size() - 1) << "every theme but the first is sold";
  ASSERT_EQ(c.names.size(), c.colors.size());
  for (size_t i = 1; i < c.sales.size(); ++i) EXPECT_GT(c.sales[i], c.sales[i - 1]) << "lock " << i;
  // With the strictly rising steps checked above, a first price over 0 puts every price over 0.
  EXPECT_GT(c.sales.front(), 0);

  for (size_t k = 0; k < c.colors.size(); ++k) {
    const ColorsGame& t = c.colors[k];
    SCOPED_TRACE(c.names[k]);
    // Text and buttons sit on the background plates; the playfield draws over the background.
    EXPECT_GE(Contrast(t.colorLinesBackground, t.colorBackGround), 4.5);
    EXPECT_GE(Contrast(t.colorLinesBackground, t.colorBackGroundBackGround), 4.5);
    // Icons and playfield shapes need only 3, the WCAG level for graphics and large text; 4.5 is
    // the level for ordinary text.
    EXPECT_GE(Contrast(t.colorInfoIcons, t.colorBackGround), 3.0);
    for (Color shown : {t.colorGraphs, t.colorLines, t.colorTouches, t.colorCutLine})
      EXPECT_GE(Contrast(shown, t.colorBackGround), 3.0);
    // Compares only with earlier themes, so each pair is checked once and no theme meets itself.
    for (size_t other = 0; other < k; ++other) EXPECT_NE(c.colors[other], t) << c.names[other];
  }
}

TEST(ThemeCatalogTest, ParsesColoursAndAlpha) {
  const ThemeCatalog c = ParseThemeCatalog(R"({"themes": [
      {"name": "a", "price": 0, "colors": {
        "colorBackGroundBackGround": "#000000", "colorBackGround": "#ff0000", "colorGraphs": "#00FF00",
        "colorLines": "#0000ff", "colorTouches": "#ffffff80", "colorCutLine": "#336699",
        "colorError": "#000000", "colorLinesBackground": "#ffffff", "colorInfoIcons": "#010203"}},
      {"name": "b", "price": 70, "colors": {
        "colorBackGroundBackGround": "#000000", "colorBackGround": "#000000", "colorGraphs": "#000000",
        "colorLines": "#000000", "colorTouches": "#000000", "colorCutLine": "#000000",
        "colorError": "#000000", "colorLinesBackground": "#000000", "colorInfoIcons": "#000000"}}]})",
                                           "t.json");
  ASSERT_EQ(c.colors.size(), 2u);
  // The free first theme has no lock, so its price of 0 is left out of sales.
  EXPECT_EQ(c.sales, std::vector<int>{70});
  EXPECT_EQ(c.colors[0].colorBackGround, (Color{1, 0, 0, 1}));
  EXPECT_EQ(c.colors[0].colorGraphs, (Color{0, 1, 0, 1}));
  // The last two digits are alpha: 0x80 is 128 of 255. Six-digit colours, as above, get alpha 1.
  EXPECT_FLOAT_EQ(c.colors[0].colorTouches.a, 128.0f / 255.0f);
  // 0x66 is 102, and 102 / 255 = 0.4.
  EXPECT_FLOAT_EQ(c.colors[0].colorCutLine.g, 0.4f);
}

TEST(ThemeCatalogTest, BadFilesNameTheFileAndTheEntry) {
  const std::string nine =
      R"("colorBackGroundBackGround": "#000000", "colorBackGround": "#000000", "colorGraphs": "#000000",
         "colorLines": "#000000", "colorTouches": "#000000", "colorCutLine": "#000000",
         "colorError": "#000000", "colorLinesBackground": "#000000", "colorInfoIcons": "#000000")";
  // Puts a valid free theme before the entry under test, so the faulty one is themes[1] in the
  // messages and the rule that the first theme costs 0 does not apply to it.
  auto withFirst = [&](const std::string& first) {
    return R"({"themes": [{"name": "a", "price": 0, "colors": {)" + nine + "}}, " + first + "]}";
  };
  struct Case { std::string text, message; };
  // The two bad colours are put into a copy of nine. The 23 characters replaced are a whole key
  // and value, 12 + 2 + 9 for "colorLines": "#000000", and the quote that closes the key keeps the
  // search from matching colorLinesBackground.
  const std::vector<Case> cases = {
      {"{", "content file bad.json: top level: not valid JSON"},
      {"{}", "content file bad.json: top level: missing \"themes\""},
      {R"({"themes": []})", "content file bad.json: themes: expected a list"},
      {withFirst(R"({"name": "b", "price": 10})"), "content file bad.json: themes[1]: missing \"colors\""},
      {withFirst(R"({"name": "b", "colors": {)" + nine + "}}"), "content file bad.json: themes[1]: missing \"price\""},
      {withFirst(R"({"name": "b", "price": 0, "colors": {)" + nine + "}}"),
       "content file bad.json: themes[1].price: expected a price above 0"},
      {withFirst(R"({"name": "b", "price": 1.5, "colors": {)" + nine + "}}"),
       "content file bad.json: themes[1].price: expected a whole number"},
      {withFirst(R"({"price": 5, "colors": {)" + nine + "}}"), "content file bad.json: themes[1]: missing \"name\""},
      {withFirst(R"({"name": "b", "price": 5, "colors": {"colorGraphs": "#000000"}})"),
       "content file bad.json: themes[1].colors: missing \"colorBackGroundBackGround\""},
      {withFirst(R"({"name": "b", "price": 5, "colors": {)" + nine + R"(, "colourLines": "#000000"}})"),
       "content file bad.json: themes[1].colors.colourLines: is not a theme colour"},
      {withFirst(R"({"name": "b", "price": 5, "colors": {)" +
                 std::string(nine).replace(nine.find("\"colorLines\": \"#000000\""), 23,
                                           "\"colorLines\": \"#12345\"") +
                 "}}"),
       "content file bad.json: themes[1].colors.colorLines: expected a colour"},
      {withFirst(R"({"name": "b", "price": 5, "colors": {)" +
                 std::string(nine).replace(nine.find("\"colorError\": \"#000000\""), 23,
                                           "\"colorError\": \"#00zz00\"") +
                 "}}"),
       "content file bad.json: themes[1].colors.colorError: expected a colour"},
      {R"({"themes": [{"name": "a", "price": 5, "colors": {)" + nine + "}}]}",
       "content file bad.json: themes[0].price: must be 0"},
  };
  for (const Case& c : cases) {
    try {
      ParseThemeCatalog(c.text, "bad.json");
      ADD_FAILURE() << "accepted: " << c.message;
    } catch (const std::runtime_error& e) {
      // rfind from position 0 can match only at the start, so this is a prefix test: the message
      // may go on after the expected text.
      EXPECT_EQ(std::string(e.what()).rfind(c.message, 0), 0u) << e.what();
    }
  }
  EXPECT_THROW(LoadThemeCatalog("/nonexistent/themes.json"), std::runtime_error);
}

}  // namespace
}  // namespace snipnet
