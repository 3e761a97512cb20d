// Synthesised clips: clean at both ends, at their peak level, of a sensible
// length, and each recognisable for its event; the two note sets rise in
// equal semitone steps.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <map>

#include "audio/sound_effects.h"
#include "scenes/content/sound_content.h"

namespace snipnet {
namespace {

const SoundContent& GameSounds() {
  static const SoundContent sounds = LoadSounds(std::string(SNIPNET_CONTENT_DIR) + "/sounds.json");
  return sounds;
}

const AudioClip& Effect(const std::string& name) { return *GameSounds().clips.at(name); }

float Peak(const std::vector<float>& s, size_t from = 0, size_t to = SIZE_MAX) {
  float p = 0;
  for (size_t i = from; i < std::min(to, s.size()); ++i) p = std::max(p, std::fabs(s[i]));
  return p;
}

size_t At(const AudioClip& c, double seconds) { return std::min(c.samples.size(), size_t(seconds * c.sampleRate)); }

// Energy at one frequency over a window (a single-bin Fourier sum).
double EnergyAt(const AudioClip& c, double hz, double from, double to) {
  double re = 0, im = 0;
  for (size_t i = At(c, from); i < At(c, to); ++i) {
    const double w = 2 * M_PI * hz * double(i) / c.sampleRate;
    re += c.samples[i] * std::cos(w);
    im += c.samples[i] * std::sin(w);
  }
  return re * re + im * im;
}

double Strongest(const AudioClip& c, const std::vector<double>& candidates, double from, double to) {
  return *std::max_element(candidates.begin(), candidates.end(), [&](double a, double b) {
    return EnergyAt(c, a, from, to) < EnergyAt(c, b, from, to);
  });
}

double CrossingsPerSecond(const AudioClip& c, double from, double to) {
  int n = 0;
  for (size_t i = At(c, from) + 1; i < At(c, to); ++i) n += (c.samples[i - 1] < 0) != (c.samples[i] < 0);
  return n / (to - from);
}

void ExpectCleanEnds(const AudioClip& c, float peak) {
  ASSERT_GT(c.samples.size(), 100u) << c.name;
  EXPECT_EQ(c.sampleRate, 44100) << c.name;
  EXPECT_EQ(c.samples.front(), 0.0f) << c.name;
  EXPECT_EQ(c.samples.back(), 0.0f) << c.name;
  // The first and last 0.2 ms stay near silence: the clip fades, it does not jump.
  const size_t edge = At(c, 0.0002);
  EXPECT_LT(Peak(c.samples, 0, edge), 0.25f * peak) << c.name << " starts with a click";
  EXPECT_LT(Peak(c.samples, c.samples.size() - edge), 0.25f * peak) << c.name << " ends with a click";
  EXPECT_NEAR(Peak(c.samples), peak, 1e-4) << c.name << " is normalised to its peak";
  EXPECT_LE(Peak(c.samples), 1.0f);
}

TEST(EffectClips, EveryEffectIsCleanShortAndAtItsRecipesPeak) {
  const SoundRecipes recipes = ReadSoundRecipes(std::string(SNIPNET_CONTENT_DIR) + "/sounds.json");
  // The shipped mix: changing one of these levels is a designer's decision, not a slip.
  const std::map<std::string, float> shippedPeaks{
      {"changeSound", 0.6f}, {"errorEndGame", 0.75f}, {"cutSound", 0.8f}, {"coinCollectSound", 0.7f},
      {"butActive", 0.45f},  {"buy", 0.7f},           {"newLevel", 0.7f}, {"prlose", 0.65f}};
  for (const SoundEffect& effect : kSoundEffects) {
    const std::string name(effect.clip);
    ASSERT_TRUE(GameSounds().clips.count(name)) << name;
    const auto recipe = std::find_if(recipes.clips.begin(), recipes.clips.end(),
                                     [&name](const ClipRecipe& r) { return r.name == name; });
    ASSERT_NE(recipe, recipes.clips.end()) << name;
    const AudioClip& c = Effect(name);
    EXPECT_EQ(c.name, name);
    if (const auto shipped = shippedPeaks.find(name); shipped != shippedPeaks.end()) {
      EXPECT_FLOAT_EQ(recipe->peak, shipped->second) << name;
    }
    ExpectCleanEnds(c, recipe->peak);
    EXPECT_GE(c.seconds(), 0.04) << name;
    EXPECT_LE(c.seconds(), 1.0) << name;
  }
}

TEST(EffectClips, EachSoundsLikeItsEvent) {
  // The snip is short and bright: noise-like, many zero crossings.
  const AudioClip& cut = Effect("cutSound");
  EXPECT_LE(cut.seconds(), 0.2);
  EXPECT_GT(CrossingsPerSecond(cut, 0, 0.03), 4000);
  // The button tick is the shortest and quietest.
  for (const SoundEffect& effect : kSoundEffects)
    if (const std::string name(effect.clip); name != "butActive") {
      EXPECT_LT(Effect("butActive").seconds(), Effect(name).seconds()) << name;
      EXPECT_LT(Peak(Effect("butActive").samples), Peak(Effect(name).samples)) << name;
    }
  // The coin chime: two notes, the higher one second.
  const AudioClip& coin = Effect("coinCollectSound");
  EXPECT_EQ(Strongest(coin, {987.77, 1318.5}, 0.01, 0.07), 987.77);
  EXPECT_EQ(Strongest(coin, {987.77, 1318.5}, 0.2, 0.35), 1318.5);
  // The lost game buzzes downward.
  const AudioClip& lose = Effect("errorEndGame");
  EXPECT_GT(CrossingsPerSecond(lose, 0.0, 0.15), 1.5 * CrossingsPerSecond(lose, 0.45, 0.6));
  // The new level climbs C E G C.
  const AudioClip& level = Effect("newLevel");
  const std::vector<double> arpeggio{523.25, 659.25, 783.99, 1046.5};
  EXPECT_EQ(Strongest(level, arpeggio, 0.02, 0.08), 523.25);
  EXPECT_EQ(Strongest(level, arpeggio, 0.11, 0.17), 659.25);
  EXPECT_EQ(Strongest(level, arpeggio, 0.2, 0.26), 783.99);
  EXPECT_EQ(Strongest(level, arpeggio, 0.3, 0.5), 1046.5);
  // The purchase rings on: its bell is still sounding long after the click.
  const AudioClip& buy = Effect("buy");
  EXPECT_GT(Peak(buy.samples, At(buy, 0.4), At(buy, 0.5)), 0.05f);
}

TEST(NoteSets, TwentyFourCleanClipsRisingBySemitones) {
  const std::map<std::string, double> base{{"notes", 261.63}, {"notesBackground", 130.81}};
  for (const auto& [set, pitch] : base) {
    const auto& clips = GameSounds().noteSets.at(set);
    ASSERT_EQ(clips.size(), 24u) << set;
    const double semitone = std::pow(2.0, 1.0 / 12);
    for (size_t n = 0; n < clips.size(); ++n) {
      const AudioClip& c = *clips[n];
      EXPECT_EQ(c.name, set + std::to_string(n + 1));
      ExpectCleanEnds(c, set == "notes" ? 0.5f : 0.35f);
      EXPECT_LE(c.seconds(), 1.5) << c.name;
      // Each clip sounds its own semitone, louder than either neighbour.
      const double f = pitch * std::pow(semitone, double(n));
      EXPECT_EQ(Strongest(c, {f / semitone, f, f * semitone}, 0.05, 0.5), f) << c.name;
    }
  }
}

}  // namespace
}  // namespace snipnet
