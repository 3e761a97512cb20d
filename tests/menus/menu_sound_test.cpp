// The effects and music levels in the settings screen: the on/off buttons
// restore the level the player last set, each keeps the other level, and the
// music voices play at a quarter of the music level.
#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "support/menu_scene_fixture.h"

namespace snipnet::menu_scene {
namespace {

void PlayerWithLevels(PrefStore& p, float sound, float music) {
  p.SetInt("version", 2);
  p.SetString("Teach", "false");
  p.SetInt("Day", Today());
  p.SetFloat("Sound", sound);
  p.SetFloat("Music", music);
}

void OpenSettings(GameSession& game) {
  game.Do("press settings");
  game.Do("wait 0.5");
  game.Sounds();
}

// Volume of the first melody voice over the next beats, if it played.
std::optional<float> MelodyVolume(GameSession& game) {
  game.Do("wait 1.1");
  for (const auto& [sound, volume] : game.SoundVolumes())
    if (sound.rfind("musicSource1:", 0) == 0) return volume;
  return std::nullopt;
}

// Presses a slider near its left end and drags it past that end, to 0.
void DragToZero(GameSession& game, const std::string& slider) {
  const Json rect = game.State()["controls"][slider];
  const float x = rect["x"].get<float>();
  const std::string y = std::to_string(rect["y"].get<float>() + rect["h"].get<float>() / 2);
  game.Do("down " + std::to_string(x + 5) + " " + y);
  game.Do("move " + std::to_string(x - 40) + " " + y);
  game.Do("up " + std::to_string(x - 40) + " " + y);
}

TEST(MenuSound, TheSoundButtonRestoresTheLastLevelOrAHalf) {
  GameSession game([](PrefStore& p) { PlayerWithLevels(p, 0.25f, 0.0f); });
  OpenSettings(game);

  game.Do("press sound");
  EXPECT_EQ(FloatPref(game.Prefs(), "Sound"), 0.0f);
  EXPECT_TRUE(game.Sounds().empty()) << "switching off is silent";

  game.Do("press sound");
  EXPECT_EQ(FloatPref(game.Prefs(), "Sound"), 0.25f) << "the level the scene start set";
  const auto played = game.SoundVolumes();
  ASSERT_EQ(played.size(), 1u);
  EXPECT_EQ(played.begin()->first, "audioSource:changeSound");
  EXPECT_EQ(played.begin()->second, 0.25f);

  DragToZero(game, "sliderSound");
  EXPECT_EQ(FloatPref(game.Prefs(), "Sound"), 0.0f) << "dragging to 0 switches off and remembers 0";
  game.Sounds();
  game.Do("press sound");
  EXPECT_EQ(FloatPref(game.Prefs(), "Sound"), 0.5f);
  EXPECT_EQ(game.SoundVolumes()["audioSource:changeSound"], 0.5f);
}

TEST(MenuSound, TheMusicButtonSwitchesTheVoicesAndKeepsTheEffects) {
  GameSession game([](PrefStore& p) { PlayerWithLevels(p, 0.25f, 0.0f); });
  OpenSettings(game);
  EXPECT_FALSE(MelodyVolume(game)) << "music starts silent";

  game.Do("press music");
  EXPECT_EQ(FloatPref(game.Prefs(), "Music"), 0.5f) << "never set: a half";
  EXPECT_EQ(MelodyVolume(game), 0.125f) << "a quarter of the music level";

  game.Do("press authors");  // a click: the effects keep their own level
  EXPECT_EQ(game.SoundVolumes()["audioSource2:butActive"], 0.25f);

  game.Do("press sound");  // effects off, music untouched
  EXPECT_EQ(MelodyVolume(game), 0.125f);
  game.Do("press sound");

  game.Do("press music");
  EXPECT_EQ(FloatPref(game.Prefs(), "Music"), 0.0f);
  EXPECT_FALSE(MelodyVolume(game));
  game.Do("press music");
  EXPECT_EQ(FloatPref(game.Prefs(), "Music"), 0.5f) << "the toggle's own move is not remembered";
}

TEST(MenuSound, AFullMusicLevelGivesTheVoicesAQuarter) {
  GameSession game([](PrefStore& p) { PlayerWithLevels(p, 1.0f, 1.0f); });
  EXPECT_EQ(MelodyVolume(game), 0.25f);
  game.Do("press settings");
  EXPECT_EQ(game.SoundVolumes()["audioSource2:butActive"], 1.0f);
}

}  // namespace
}  // namespace snipnet::menu_scene
