// The note clip sets: 24 clips per voice group rising in semitone steps,
// from the shipped recipes.
#include <gtest/gtest.h>

#include <cmath>
#include <stdexcept>

#include "audio/note_clips.h"

namespace snipnet {
namespace {

// Pitch from upward zero crossings over the first half second.
double Pitch(const AudioClip& clip) {
  // A clip shorter than half a second is measured over its whole length, and the division below
  // uses the length actually read. For example, 220 crossings in 22050 samples at 44100 Hz give
  // 440 Hz.
  const size_t n = std::min(clip.samples.size(), size_t(clip.sampleRate / 2));
  int crossings = 0;
  for (size_t i = 1; i < n; ++i) crossings += clip.samples[i - 1] < 0 && clip.samples[i] >= 0;
  return crossings / (double(n) / clip.sampleRate);
}

TEST(MusicClipsTest, ShippedRecipesGiveTwoRisingSetsOf24Notes) {
  const MusicRecipes recipes = LoadMusicRecipes(SNIPNET_CONTENT_DIR "/music.json");
  for (const NoteRecipe& recipe : {recipes.notes, recipes.notesBackground}) {
    SCOPED_TRACE(recipe.name);
    const auto clips = MakeNoteClips(recipe);
    // Must stop on a wrong count, since fixed indices up to 23 follow.
    ASSERT_EQ(clips.size(), 24u);
    EXPECT_EQ(clips[0]->name, recipe.name + "1");
    EXPECT_EQ(clips[23]->name, recipe.name + "24");
    // A semitone is a ratio of about 1.059, so the 0.02 tolerance rejects both a repeated note
    // (1.0) and a whole tone (1.122).
    for (size_t k = 1; k < clips.size(); ++k)
      EXPECT_NEAR(Pitch(*clips[k]) / Pitch(*clips[k - 1]), std::pow(2.0, 1.0 / 12), 0.02) << k;
    // Catches small errors that pass each single step but add up over twelve.
    EXPECT_NEAR(Pitch(*clips[12]) / Pitch(*clips[0]), 2.0, 0.03) << "an octave over 12 clips";
    for (const auto& clip : clips) {
      float peak = 0;
      for (float v : clip->samples) peak = std::max(peak, std::fabs(v));
      // Rules out silent clips, and the next check rules out samples beyond full scale.
      EXPECT_GT(peak, 0.05f);
      EXPECT_LE(peak, 1.0f);
      EXPECT_NEAR(clip->samples.back(), 0, 1e-3) << "ends without a click";
    }
  }
  EXPECT_THROW(LoadMusicRecipes("/nonexistent/music.json"), std::runtime_error);
}

}  // namespace
}  // namespace snipnet
