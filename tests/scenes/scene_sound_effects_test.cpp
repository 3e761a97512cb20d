// Every row of the table of effects, played in the real game scene as the
// scene wired it: its clip on its channel at the player's effects level times
// its volume, as the automation interface's sound log reports it.
#include <gtest/gtest.h>

#include <string>

#include "audio/sound_effects.h"
#include "automation/session.h"
#include "game/menu.h"

namespace snipnet {
namespace {

using nlohmann::json;

TEST(SceneSoundEffects, EachRowPlaysItsClipOnItsChannelAtItsVolume) {
  constexpr float kLevel = 0.5f;
  AutomationSession session(SessionOptions{});
  PrefStore& prefs = session.engine().prefs();
  prefs.SetInt("version", 2);
  prefs.SetString("Teach", "false");
  prefs.SetFloat("Sound", kLevel);
  ASSERT_TRUE(session.Command("wait 2.6")["ok"]);  // the splash hands over to the game scene
  Menu* menu = session.engine().FindObjectOfType<Menu>();
  ASSERT_NE(menu, nullptr);
  session.Command("sounds");

  for (const SoundEffect& effect : kSoundEffects) {
    menu->PlaySound(effect.id);
    const json sounds = session.Command("sounds")["sounds"];
    const json expected = {{"source", kEffectChannels[effect.channel]},
                           {"clip", effect.clip},
                           {"volume", kLevel * effect.volume}};
    bool played = false;
    for (const json& s : sounds)
      played = played || (s["source"] == expected["source"] && s["clip"] == expected["clip"] &&
                          s["volume"].get<float>() == expected["volume"].get<float>());
    EXPECT_TRUE(played) << effect.clip << " expected " << expected.dump() << " in " << sounds.dump();
  }
}

}  // namespace
}  // namespace snipnet
