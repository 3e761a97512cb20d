// The page's UI fonts are cut down to the glyphs of the game's texts: every
// text the scenes show, and everything the code prints, must still find its
// glyph there, drawn and spaced as the full face would.
#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <set>
#include <string>
#include <vector>

#include "backends/gl/text_layout.h"
#include "backends/headless/headless_services.h"
#include "platform/ui.h"
#include "scenes/scenes.h"

#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wshadow"
#pragma GCC diagnostic ignored "-Wunused-function"
#pragma GCC diagnostic ignored "-Wmissing-field-initializers"
#pragma GCC diagnostic ignored "-Wsign-compare"
#define STBTT_STATIC
#define STB_TRUETYPE_IMPLEMENTATION
#include <stb_truetype.h>
#pragma GCC diagnostic pop

namespace snipnet {
namespace {

class Face {
 public:
  explicit Face(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    bytes_.assign(std::istreambuf_iterator<char>(in), {});
    ok_ = !bytes_.empty() && stbtt_InitFont(&info_, bytes_.data(), stbtt_GetFontOffsetForIndex(bytes_.data(), 0));
  }
  bool ok() const { return ok_; }
  size_t size() const { return bytes_.size(); }
  bool Has(char32_t c) const { return stbtt_FindGlyphIndex(&info_, int(c)) != 0; }
  int Advance(char32_t c) const {
    int advance = 0, bearing = 0;
    stbtt_GetCodepointHMetrics(&info_, int(c), &advance, &bearing);
    return advance;
  }
  int Kerning(char32_t a, char32_t b) const { return stbtt_GetCodepointKernAdvance(&info_, int(a), int(b)); }
  std::vector<int> VerticalMetrics() const {
    int ascent = 0, descent = 0, gap = 0;
    stbtt_GetFontVMetrics(&info_, &ascent, &descent, &gap);
    return {ascent, descent, gap};
  }

 private:
  std::vector<unsigned char> bytes_;
  stbtt_fontinfo info_{};
  bool ok_ = false;
};

struct FacePair {
  const char* name;
  std::string full, subset;
  bool bold;
};

void PrintTo(const FacePair& face, std::ostream* out) { *out << face.name; }

const std::vector<FacePair>& Faces() {
  static const std::vector<FacePair> faces{
      {"regular", SNIPNET_FONT_SOURCE, SNIPNET_UI_FONT_DIR "/DejaVuSans.ttf", false},
      {"bold", SNIPNET_FONT_BOLD_SOURCE, SNIPNET_UI_FONT_DIR "/DejaVuSans-Bold.ttf", true},
  };
  return faces;
}

// Every text label of a scene as it stands after its first frames: the
// content's texts, the theme cards built from templates, the numbers and
// version the code fills in.
std::vector<const Text*> SceneTexts(Engine& engine) {
  std::vector<const Text*> texts;
  engine.ForEachObject([&](GameObject& o) {
    if (const Text* t = o.Get<Text>()) texts.push_back(t);
  });
  return texts;
}

class UiFontSubset : public ::testing::TestWithParam<FacePair> {};

TEST_P(UiFontSubset, HoldsEveryGlyphOfTheScenesTexts) {
  const Face subset(GetParam().subset);
  ASSERT_TRUE(subset.ok()) << GetParam().subset;
  EngineHost engine{MemoryServices()};
  RegisterScenes(engine, SNIPNET_CONTENT_DIR);
  size_t checked = 0;
  for (int scene : {0, 1}) {
    engine.LoadScene(scene);
    for (int i = 0; i < 3; ++i) engine.Frame(0.05);
    ASSERT_EQ(engine.activeScene(), scene);
    for (const Text* text : SceneTexts(engine)) {
      if (text->bold != GetParam().bold) continue;
      for (char32_t c : DecodeUtf8(text->text)) {
        ++checked;
        if (c != U'\n')
          EXPECT_TRUE(subset.Has(c)) << "U+" << std::hex << uint32_t(c) << " of \"" << text->text << "\"";
      }
    }
  }
  EXPECT_GT(checked, 50u) << "the scenes show texts in this face";
}

// Scores, levels, prices, the version and error messages come from the code
// at run time: every printable ASCII character is kept for them.
TEST_P(UiFontSubset, HoldsPrintableAsciiForWhatTheCodePrints) {
  const Face subset(GetParam().subset);
  ASSERT_TRUE(subset.ok());
  for (char32_t c = U' '; c <= U'~'; ++c) EXPECT_TRUE(subset.Has(c)) << "'" << char(c) << "'";
}

// The atlas scales by the vertical metrics and spaces by advances and kerning.
TEST_P(UiFontSubset, DrawsAndSpacesAsTheFullFace) {
  const Face full(GetParam().full), subset(GetParam().subset);
  ASSERT_TRUE(full.ok() && subset.ok());
  EXPECT_EQ(subset.VerticalMetrics(), full.VerticalMetrics());
  const std::u32string sample = U"AVTo Ty Wa LT P. F, Yo rv 0123456789 ©";
  int kerned = 0;
  for (char32_t a : sample) {
    EXPECT_EQ(subset.Advance(a), full.Advance(a)) << char(a);
    for (char32_t b : sample) {
      EXPECT_EQ(subset.Kerning(a, b), full.Kerning(a, b)) << char(a) << char(b);
      kerned += full.Kerning(a, b) != 0;
    }
  }
  EXPECT_GT(kerned, 0) << "the sample has kerned pairs";
}

// What no text uses is left out, which is the point.
TEST_P(UiFontSubset, LeavesOutWhatNoTextUses) {
  const Face full(GetParam().full), subset(GetParam().subset);
  ASSERT_TRUE(full.ok() && subset.ok());
  for (char32_t c : std::u32string(U"Ω€→")) {
    EXPECT_TRUE(full.Has(c));
    EXPECT_FALSE(subset.Has(c)) << "U+" << std::hex << uint32_t(c);
  }
  EXPECT_LT(subset.size() * 10, full.size());
}

INSTANTIATE_TEST_SUITE_P(Faces, UiFontSubset, ::testing::ValuesIn(Faces()),
                         [](const ::testing::TestParamInfo<FacePair>& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace snipnet
