// The check of the sounds read at start-up against the table of effects:
// every row's clip is there, no clip is left that no row names, and both note
// sets of the music are whole. Each refusal names the file and the entry.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <stdexcept>
#include <string>

#include "audio/sound_effects.h"
#include "scenes/content/game_content.h"

namespace snipnet {
namespace {

AudioClipPtr Clip(const std::string& name) {
  auto clip = std::make_shared<AudioClip>();
  clip->name = name;
  return clip;
}

// What the shipped content holds: a clip for every row, 24 notes in each set.
SoundContent Whole() {
  SoundContent sounds;
  for (const SoundEffect& effect : kSoundEffects) {
    const std::string name(effect.clip);
    sounds.clips[name] = Clip(name);
  }
  for (const char* set : {"notes", "notesBackground"})
    for (int n = 1; n <= 24; ++n) sounds.noteSets[set].push_back(Clip(set + std::to_string(n)));
  return sounds;
}

std::string Refusal(const SoundContent& sounds) {
  try {
    CheckSounds(sounds, "sounds.json");
  } catch (const std::runtime_error& e) {
    return e.what();
  }
  return "";
}

TEST(SoundCheck, TheWholeSetPasses) { EXPECT_EQ(Refusal(Whole()), ""); }

TEST(SoundCheck, EveryRowsClipIsRequired) {
  for (const SoundEffect& effect : kSoundEffects) {
    SoundContent sounds = Whole();
    sounds.clips.erase(std::string(effect.clip));
    EXPECT_EQ(Refusal(sounds),
              "content file sounds.json: clips: the effect \"" + std::string(effect.clip) + "\" is missing");
  }
}

TEST(SoundCheck, ClipsNoRowNamesAndBrokenNoteSetsAreRefused) {
  struct Case {
    const char* what;
    std::function<void(SoundContent&)> edit;
    std::string refusal;
  };
  const Case cases[] = {
      {"a clip no row names", [](SoundContent& s) { s.clips["snipSound"] = Clip("snipSound"); },
       "content file sounds.json: clips.snipSound: no effect is called so"},
      {"a short note set", [](SoundContent& s) { s.noteSets["notesBackground"].pop_back(); },
       "content file sounds.json: noteSets: \"notesBackground\" needs at least 24 clips"},
      {"a missing note set", [](SoundContent& s) { s.noteSets.erase("notes"); },
       "content file sounds.json: noteSets: \"notes\" needs at least 24 clips"},
      {"a third note set", [](SoundContent& s) { s.noteSets["drums"] = s.noteSets["notes"]; },
       "content file sounds.json: noteSets.drums: expected \"notes\" or \"notesBackground\""},
  };
  for (const Case& c : cases) {
    SoundContent sounds = Whole();
    c.edit(sounds);
    EXPECT_EQ(Refusal(sounds), c.refusal) << c.what;
  }
}

}  // namespace
}  // namespace snipnet
