// The effect player on a table of its own: a moment plays each of its rows'
// clips on the row's channel at the effects level times the row's volume, and
// a level set later keeps each channel at the volume of the row it played last.
#include <gtest/gtest.h>

#include <array>
#include <memory>
#include <string>
#include <vector>

#include "audio/effect_player.h"
#include "backends/headless/headless_services.h"
#include "platform/engine_host.h"

namespace snipnet {
namespace {

// Two rows for the cut on two channels, a quiet tick, and a clip two moments share.
constexpr std::array kRows{
    SoundEffect{SoundId::Cut, "snip", 0, 0.5f},
    SoundEffect{SoundId::Cut, "chime", 2, 1.0f},
    SoundEffect{SoundId::Button, "tick", 1, 0.25f},
    SoundEffect{SoundId::Buy, "chime", 1, 0.5f},
};

struct Played {
  std::string source, clip;
  float volume;
  bool operator==(const Played&) const = default;
};

std::ostream& operator<<(std::ostream& out, const Played& p) {
  return out << p.source << ":" << p.clip << "@" << p.volume;
}

struct Effects {
  EngineHost engine{MemoryServices()};
  std::array<AudioSource*, kEffectChannels.size()> channels{};
  EffectPlayer player{kRows};

  Effects() {
    engine.RecordSounds(true);
    for (size_t i = 0; i < channels.size(); ++i) {
      const std::string name = "channel" + std::to_string(i);
      channels[i] = &engine.AddRoot(engine.NewObject(name)).Add<AudioSource>(name);
      player.SetChannel(i, channels[i]);
    }
    for (const char* name : {"snip", "chime", "tick"}) {
      auto clip = std::make_shared<AudioClip>();
      clip->name = name;
      clip->samples.assign(10, 0.0f);
      player.SetClip(name, clip);
    }
  }
  std::vector<Played> Take() {
    std::vector<Played> out;
    for (const SoundEvent& s : engine.TakeSounds().entries) out.push_back({s.source, s.clip, s.volume});
    return out;
  }
};

TEST(EffectPlayer, AMomentPlaysEachOfItsRowsOnItsChannelAtItsVolume) {
  struct Case {
    SoundId id;
    std::vector<Played> played;
  } cases[] = {
      {SoundId::Cut, {{"channel0", "snip", 0.4f}, {"channel2", "chime", 0.8f}}},
      {SoundId::Button, {{"channel1", "tick", 0.2f}}},
      {SoundId::Buy, {{"channel1", "chime", 0.4f}}},
      {SoundId::Change, {}},  // no row: silent
  };
  for (const Case& c : cases) {
    Effects effects;
    effects.player.SetLevel(0.8f);
    effects.player.Play(c.id);
    EXPECT_EQ(effects.Take(), c.played) << int(c.id);
  }
}

TEST(EffectPlayer, TheLevelReachesEveryChannelTimesTheVolumeOfItsLastRow) {
  Effects effects;
  effects.player.SetLevel(0.8f);
  for (const AudioSource* channel : effects.channels) EXPECT_EQ(channel->volume(), 0.8f);

  effects.player.Play(SoundId::Button);  // channel 1 at a quarter
  effects.player.SetLevel(0.4f);
  EXPECT_EQ(effects.channels[0]->volume(), 0.4f);
  EXPECT_EQ(effects.channels[1]->volume(), 0.1f) << "the tick still sounding follows the slider at its own volume";

  effects.player.Play(SoundId::Buy);  // the same channel, now at a half
  EXPECT_EQ(effects.channels[1]->volume(), 0.2f);
}

TEST(EffectPlayer, ARowWhoseChannelIsGoneIsSilentAndTheOthersPlay) {
  Effects effects;
  effects.engine.Destroy(*effects.engine.FindByName("channel0"));
  effects.engine.Frame(0.01);
  effects.player.Play(SoundId::Cut);
  EXPECT_EQ(effects.Take(), (std::vector<Played>{{"channel2", "chime", 1.0f}}));
}

}  // namespace
}  // namespace snipnet
