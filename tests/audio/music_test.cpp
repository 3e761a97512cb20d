// The generative music: which chord rows a beat may draw, the beat's cadence
// against the music activity, the decay of that activity and the slider gate.
#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "audio/music.h"
#include "backends/headless/headless_services.h"
#include "game/menu.h"
#include "platform/engine_host.h"
#include "scenes/wiring/controller_tables.h"

namespace snipnet {
namespace {

constexpr double kFrame = 0.01;
constexpr uint32_t kSeed = 7;

std::vector<AudioClipPtr> Clips(const std::string& prefix) {
  std::vector<AudioClipPtr> clips;
  for (int n = 1; n <= 24; ++n) {
    auto clip = std::make_shared<AudioClip>();
    clip->name = prefix + std::to_string(n);
    clips.push_back(std::move(clip));
  }
  return clips;
}

// A music object with its six voices and a menu (never started) holding the music slider.
struct MusicScene {
  std::unique_ptr<EngineHost> engine = std::make_unique<EngineHost>(MemoryServices(), kSeed);
  Slider* slider = nullptr;
  Music* music = nullptr;

  explicit MusicScene(float sliderValue = 0.5f, float activity = 0) {
    GameObject& menuObject = engine->AddRoot(engine->NewObject("canvas"));
    menuObject.SetActive(false);
    Menu& menu = menuObject.Add<Menu>();
    slider = &engine->AddRoot(engine->NewObject("sliderMusic")).Add<Slider>();
    slider->SetValue(sliderValue);
    menu.sliderMusic = slider;

    GameObject& object = engine->AddRoot(engine->NewObject("music"));
    music = &object.Add<Music>();
    music->menu = &menuObject.Add<MusicLevel>();
    FillMusicLevel(*music->menu, &menu);
    music->activity = activity;
    music->notes = Clips("n");
    music->notesBackground = Clips("b");
    const char* names[] = {"musicSource1", "musicSource2", "musicSource3",
                           "musicSourceBackground1", "musicSourceBackground2",
                           "musicSourceBackground3"};
    Ref<AudioSource>* voices[] = {&music->musicSource1, &music->musicSource2,
                                  &music->musicSource3, &music->musicSourceBackground1,
                                  &music->musicSourceBackground2, &music->musicSourceBackground3};
    for (int i = 0; i < 6; ++i) *voices[i] = &object.Add<AudioSource>(names[i]);
    engine->RecordSounds(true);
  }

  void Run(double seconds) {
    for (int i = 0, n = int(seconds / kFrame + 0.5); i < n; ++i) engine->Frame(kFrame);
  }
};

struct Beat {
  double time;
  std::vector<std::string> melody, background;  // clip names in voice order
};

// Groups the recorded plays into beats; a beat plays all six voices in one frame.
std::vector<Beat> Beats(const std::vector<SoundEvent>& sounds) {
  std::vector<Beat> beats;
  for (const SoundEvent& s : sounds) {
    if (beats.empty() || s.realTime != beats.back().time) beats.push_back({s.realTime, {}, {}});
    const bool background = s.source.find("Background") != std::string::npos;
    (background ? beats.back().background : beats.back().melody).push_back(s.clip);
  }
  return beats;
}

std::vector<std::string> RowClips(int row, const std::string& prefix) {
  const std::vector<int>& table = Music::ChordTable();
  return {prefix + std::to_string(table[size_t(3 * row)]),
          prefix + std::to_string(table[size_t(3 * row + 1)]),
          prefix + std::to_string(table[size_t(3 * row + 2)])};
}

TEST(MusicTest, EachBeatPlaysTwoRowsDrawnFromTheFirstFortySeven) {
  MusicScene scene;
  scene.Run(400.5);
  const std::vector<Beat> beats = Beats(scene.engine->TakeSounds().entries);
  ASSERT_EQ(beats.size(), 400u);

  // The same generator, drawn as the music must: two rows per beat from [0, 47).
  Random twin(kSeed);
  std::set<int> melodyRows, backgroundRows;
  for (const Beat& beat : beats) {
    const int i = twin.Range(0, 47);
    const int j = twin.Range(0, 47);
    ASSERT_EQ(beat.melody, RowClips(i, "n")) << "at " << beat.time;
    ASSERT_EQ(beat.background, RowClips(j, "b")) << "at " << beat.time;
    melodyRows.insert(i);
    backgroundRows.insert(j);
  }
  EXPECT_EQ(melodyRows.size(), 47u);
  EXPECT_EQ(backgroundRows.size(), 47u);
  EXPECT_EQ(scene.music->ChoosableRows(), 47);
}

TEST(MusicTest, BeatFollowsTheActivity) {
  {
    MusicScene rest;
    rest.Run(5.5);
    const std::vector<Beat> beats = Beats(rest.engine->TakeSounds().entries);
    ASSERT_EQ(beats.size(), 5u);
    for (size_t k = 0; k < beats.size(); ++k) EXPECT_NEAR(beats[k].time, 1.0 * double(k + 1), 0.011);
  }
  {
    // Above the top of the range when the beat begins: held at 1.5, next chord after 0.25 s.
    MusicScene busy(0.5f, 1.6f);
    busy.engine->Frame(kFrame);
    EXPECT_FLOAT_EQ(busy.music->activity, 1.5f);
    busy.Run(0.3);
    const std::vector<Beat> beats = Beats(busy.engine->TakeSounds().entries);
    ASSERT_EQ(beats.size(), 1u);
    EXPECT_NEAR(beats[0].time, kFrame + 0.25, 0.011);
  }
}

TEST(MusicTest, DecayWrapsIntoTheUnitRangeThenLowers) {
  struct Step { float before, after; };
  const std::vector<Step> steps = {
      {0, 0}, {0.005f, 0}, {0.5f, 0.49f}, {1.0f, 0.99f}, {1.4f, 0.39f}, {1.5f, 0.49f},
      {1.6f, 0.49f},  // held at 1.5 by the beat's start, then wrapped
  };
  for (const Step& s : steps) {
    MusicScene scene(0.5f, s.before);
    scene.Run(0.105);  // one decay step, at 0.1 s of real time
    EXPECT_NEAR(scene.music->activity, s.after, 1e-6) << "from " << s.before;
  }
  MusicScene cut(0.5f, 0.5f);
  cut.Run(5.05);
  EXPECT_LT(cut.music->activity, 1e-5f) << "one cut at rest fades out within 5 s";
  cut.Run(0.1);
  EXPECT_EQ(cut.music->activity, 0) << "and never goes below 0";
}

TEST(MusicTest, SliderAtZeroSilencesTheBeatWithoutBreakingItsCadence) {
  MusicScene scene(0);
  scene.Run(3.5);
  EXPECT_TRUE(scene.engine->TakeSounds().entries.empty());
  EXPECT_EQ(scene.music->musicSource1->clip, nullptr) << "a silent beat assigns no clip";

  scene.slider->SetValue(0.2f);
  scene.Run(1.0);
  const std::vector<Beat> beats = Beats(scene.engine->TakeSounds().entries);
  ASSERT_EQ(beats.size(), 1u);
  EXPECT_NEAR(beats[0].time, 4.0, 0.011);
  EXPECT_EQ(beats[0].melody.size(), 3u);
  EXPECT_EQ(beats[0].background.size(), 3u);
}

}  // namespace
}  // namespace snipnet
