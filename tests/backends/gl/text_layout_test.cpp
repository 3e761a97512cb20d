// UTF-8 decoding and label placement.
#include "backends/desktop/ui_fonts.h"
#include "backends/gl/text_layout.h"

#include <algorithm>

#include "backends/desktop/desktop_test_support.h"

namespace snipnet::test {
namespace {

// A malformed sequence becomes a single U+FFFD, not one for each byte. The byte that cuts a
// sequence short is not swallowed: E2 followed by "A" still yields the "A".
TEST(DecodeUtf8, ReadsValidTextAndReplacesMalformedSequences) {
  struct Case {
    const char* name;
    std::string bytes;
    std::u32string want;
  };
  // Some literals are split because a hex escape takes in every hex digit after it: "\x80b" would
  // be read as one oversized escape instead of a byte and the letter b.
  const Case cases[] = {
      {"ascii", "Hi 7", U"Hi 7"},
      {"two, three and four bytes", "\xC3\xA9\xE2\x82\xAC\xF0\x9F\x8E\xB5", U"\u00E9\u20AC\U0001F3B5"},
      {"stray continuation byte", "a\x80" "b", U"a\uFFFDb"},
      {"truncated at the end", "a\xE2\x82", U"a\uFFFD"},
      {"cut short by an ascii byte", "\xE2" "A", U"\uFFFDA"},
      {"overlong slash", "\xC0\xAF", U"\uFFFD"},
      {"surrogate half", "\xED\xA0\x80", U"\uFFFD"},
      {"beyond Unicode", "\xF4\x90\x80\x80", U"\uFFFD"},
      {"invalid lead byte", "\xFF" "z", U"\uFFFDz"},
  };
  for (const Case& c : cases) EXPECT_EQ(DecodeUtf8(c.bytes), c.want) << c.name;
}

class TextLayout : public ::testing::Test {
 protected:
  // Only the centre and half size come from the shared box; size, alignment and face are taken
  // from the arguments, so runs laid out by different calls can be compared directly.
  std::vector<GlyphQuad> Lay(std::string_view text, TextAlign align, float fontSize = 1,
                             FontFace face = FontFace::Regular) {
    std::vector<GlyphQuad> quads;
    LayoutText(atlas, {box.center, box.halfSize, fontSize, align, face}, text, quads);
    return quads;
  }
  // Distance-field padding around every glyph, in world units, at font size 1.
  static float Padding(float fontSize = 1) { return FontAtlas::kSpread * fontSize / FontAtlas::kBakeHeight; }

  FontAtlas atlas{FindUiFonts()};
  // The box spans x from -3 to 5 and y from 1 to 3. Being off the origin, it exposes a layout that
  // forgets the centre.
  TextBox box{{1, 2}, {4, 1}, 1};
};

TEST_F(TextLayout, AlignsEachLineWithinTheBox) {
  const auto left = Lay("Wave", TextAlign::Left);
  const auto center = Lay("Wave", TextAlign::Center);
  const auto right = Lay("Wave", TextAlign::Right);
  ASSERT_EQ(left.size(), 4u);
  ASSERT_EQ(center.size(), 4u);
  ASSERT_EQ(right.size(), 4u);
  const float boxLeft = box.center.x - box.halfSize.x, boxRight = box.center.x + box.halfSize.x;
  // A quad includes the distance-field padding, so it may reach past the box edge by that much
  // while the ink stays inside. The 0.15 leaves room for the glyph's own side bearing.
  EXPECT_GE(left.front().left, boxLeft - Padding());
  EXPECT_LE(left.front().left, boxLeft + 0.15f);
  EXPECT_LE(right.back().right, boxRight + Padding());
  EXPECT_GE(right.back().right, boxRight - 0.15f);
  // The same run of glyphs, shifted: centred lies halfway between the other two.
  for (size_t i = 0; i < 4; ++i) {
    EXPECT_NEAR(center[i].left - left[i].left, (right[i].left - left[i].left) / 2, 1e-4f);
    EXPECT_NEAR(center[i].bottom, left[i].bottom, 1e-6f);
  }
  // The padding is equal on both outer edges and cancels out in the middle. What remains is the
  // difference between the side bearings of "W" and "e", which the tolerance covers.
  const float inkMiddle = (center.front().left + center.back().right) / 2;
  EXPECT_NEAR(inkMiddle, box.center.x, 0.06f);
}

TEST_F(TextLayout, FontSizeIsTheLineHeightAndTheLineIsCentredVertically) {
  // Padding grows with the font size and has to be taken off twice, above and below. At size 3 the
  // capital should then be 1.878 high, give or take 0.06.
  for (const float size : {0.5f, 1.0f, 3.0f}) {
    const auto quads = Lay("H", TextAlign::Center, size);
    ASSERT_EQ(quads.size(), 1u);
    // DejaVu's capitals are 0.626 of its ascent-to-descent height.
    const float capital = quads[0].top - quads[0].bottom - 2 * Padding(size);
    EXPECT_NEAR(capital, 0.626f * size, 0.02f * size) << size;
    EXPECT_NEAR((quads[0].top + quads[0].bottom) / 2, box.center.y, 0.05f * size) << size;
    EXPECT_LT(quads[0].u0, quads[0].u1);
    EXPECT_LT(quads[0].v0, quads[0].v1);  // the glyph's top row comes first in the atlas
  }
}

TEST_F(TextLayout, StacksLinesAroundTheCentre) {
  const auto quads = Lay("H\nH", TextAlign::Center);
  ASSERT_EQ(quads.size(), 2u);
  // Both lines hold the same glyph, so padding and glyph shape cancel and the difference is the
  // line step alone.
  const float step = quads[0].bottom - quads[1].bottom;
  EXPECT_GE(step, 0.999f);  // the font size plus the font's line gap (none in DejaVu)
  EXPECT_LT(step, 1.3f);
  EXPECT_NEAR(quads[0].left, quads[1].left, 1e-5f);
  EXPECT_NEAR((quads[0].top + quads[1].bottom) / 2, box.center.y, 0.05f);
}

TEST_F(TextLayout, BlanksTakeRoomWithoutQuadsAndBoldIsWider) {
  EXPECT_TRUE(Lay("   ", TextAlign::Center).empty());
  const auto spaced = Lay("a b", TextAlign::Left);
  const auto tight = Lay("ab", TextAlign::Left);
  ASSERT_EQ(spaced.size(), 2u);
  ASSERT_EQ(tight.size(), 2u);
  // Blanks make no quads, so index 1 is the "b" in both runs and the difference is the room the
  // space takes.
  EXPECT_GT(spaced[1].left - tight[1].left, 0.2f);
  const auto regular = Lay("Snipnet", TextAlign::Left);
  const auto bold = Lay("Snipnet", TextAlign::Left, 1, FontFace::Bold);
  // Both runs start at the left edge of the box, so the right edge of the last glyph is enough to
  // compare their widths.
  EXPECT_GT(bold.back().right, regular.back().right);
  // A code point the font lacks still shows (as the missing-glyph box).
  EXPECT_EQ(Lay("\xEE\x80\x80", TextAlign::Center).size(), 1u);
}

}  // namespace
}  // namespace snipnet::test
