#pragma once
// The game's sound clips, synthesised at start-up from content/sounds.json:
// named effect clips and note sets (clips in equal semitone steps, rising).
#include <map>
#include <string>
#include <vector>

#include "platform/audio.h"
#include "scenes/generators/clip_synth.h"
#include "scenes/content/content_reader.h"

namespace snipnet {

struct NoteSetRecipe {
  std::string name;         // clips are named name + "1", name + "2", ...
  int count = 24;
  float basePitch = 261.63f;  // Hz of clip 1
  float semitones = 1;        // step between neighbouring clips
  ClipRecipe clip;            // its ratio voices follow each clip's pitch
};

struct SoundContent {
  std::map<std::string, AudioClipPtr> clips;
  std::map<std::string, std::vector<AudioClipPtr>> noteSets;
};

ClipRecipe ParseClipRecipe(const ContentEntry& entry, const std::string& name);
NoteSetRecipe ParseNoteSetRecipe(const ContentEntry& entry, const std::string& name);
// Pitch of clip `index` (0-based) of a note set.
float NotePitch(const NoteSetRecipe& set, int index);
// Clip `index` (0-based) of a note set.
AudioClipPtr SynthesizeNote(const NoteSetRecipe& set, int index);
std::vector<AudioClipPtr> SynthesizeNoteSet(const NoteSetRecipe& set);

// Every recipe of a sounds file, read and checked but not yet synthesised.
struct SoundRecipes {
  std::vector<ClipRecipe> clips;
  std::vector<NoteSetRecipe> noteSets;
};
SoundRecipes ParseSoundRecipes(const ContentEntry& top);
SoundRecipes ReadSoundRecipes(const std::string& path);
AudioClipPtr SynthesizeEffect(const ClipRecipe& recipe);

SoundContent LoadSounds(const std::string& path);

}  // namespace snipnet
