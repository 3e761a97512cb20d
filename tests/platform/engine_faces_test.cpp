// The game's face of the engine offers none of the host's calls, and only a
// host makes an engine: game code that tried either would not compile.
#include <gtest/gtest.h>

#include <type_traits>

#include "platform/engine_host.h"

namespace snipnet {
namespace {

// Each of the host's calls, asked of an engine type E.
template <class E>
concept RegistersScenes = requires(E& e) { e.RegisterScene(0, SceneBuilder{}); };
template <class E>
concept RunsFrames = requires(E& e) { e.Frame(0.0); };
template <class E>
concept FeedsInput = requires(E& e) {
  e.QueuePointer(PointerPhase::Down, Vec2{});
  e.QueueBack(true);
  e.QueueFocus(true);
  e.SetScreenSize(1, 1);
};
template <class E>
concept AnswersQuit = requires(E& e) {
  e.quitRequested();
  e.CancelQuit();
};
template <class E>
concept ReadsTheSoundLog = requires(E& e) {
  e.RecordSounds(true);
  e.TakeSounds();
};
template <class E>
concept HitTestsTheUi = requires(const E& e) {
  e.PressTargetAt(Vec2{});
  e.RaycastAt(Vec2{});
};
template <class E>
concept ReadsWhatIsDrawn = requires(const E& e) {
  e.meshRenderers();
  e.lineRenderers();
  e.Canvases();
  e.WorldPlacements();
};
template <class E>
concept NotesPlayedSounds = requires(E& e, const AudioSource& s) { e.NoteSoundPlayed(s); };

struct Face {
  const char* calls;
  bool host;  // EngineHost offers them
  bool game;  // Engine offers them
};

TEST(EngineFaces, TheHostHasEveryHostCallAndTheGameNone) {
  const Face faces[] = {
      {"RegistersScenes", RegistersScenes<EngineHost>, RegistersScenes<Engine>},
      {"RunsFrames", RunsFrames<EngineHost>, RunsFrames<Engine>},
      {"FeedsInput", FeedsInput<EngineHost>, FeedsInput<Engine>},
      {"AnswersQuit", AnswersQuit<EngineHost>, AnswersQuit<Engine>},
      {"ReadsTheSoundLog", ReadsTheSoundLog<EngineHost>, ReadsTheSoundLog<Engine>},
      {"HitTestsTheUi", HitTestsTheUi<EngineHost>, HitTestsTheUi<Engine>},
      {"ReadsWhatIsDrawn", ReadsWhatIsDrawn<EngineHost>, ReadsWhatIsDrawn<Engine>},
  };
  for (const Face& f : faces) {
    EXPECT_TRUE(f.host) << f.calls;
    EXPECT_FALSE(f.game) << f.calls;
  }
  // Only a playing source writes to the sound log, whoever holds the engine.
  EXPECT_FALSE(NotesPlayedSounds<EngineHost>);
  EXPECT_FALSE(NotesPlayedSounds<Engine>);
}

TEST(EngineFaces, OnlyAHostMakesOrEndsAnEngine) {
  EXPECT_FALSE((std::is_constructible_v<Engine, EngineServices, uint32_t>));
  EXPECT_FALSE(std::is_destructible_v<Engine>);
  EXPECT_TRUE((std::is_constructible_v<EngineHost, EngineServices, uint32_t>));
  EXPECT_TRUE(std::is_destructible_v<EngineHost>);
}

}  // namespace
}  // namespace snipnet
