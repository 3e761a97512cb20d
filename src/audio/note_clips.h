#pragma once
// The single-note clips the generative music plays: one set per voice group,
// ordered by rising pitch in equal semitone steps, as the chord table expects.
#include <string>
#include <vector>

#include "platform/audio.h"

namespace snipnet {

struct NoteRecipe {
  std::string name = "note";  // clip k (from 1) is named name + k
  int count = 24;
  float lowestHz = 261.63f;   // pitch of clip 1
  float seconds = 1.2f;       // clip length
  float attackSeconds = 0.01f;
  float decayPerSecond = 3;   // exponential fade after the attack
  float overtone = 0.3f;      // level of the second harmonic against the fundamental
  float level = 0.5f;         // peak amplitude
  int sampleRate = 22050;
};

struct MusicRecipes {
  NoteRecipe notes;            // melody voices
  NoteRecipe notesBackground;  // background voices
};

std::vector<AudioClipPtr> MakeNoteClips(const NoteRecipe& recipe);

// Reads content/music.json. Throws std::runtime_error naming the file and the entry when bad.
MusicRecipes LoadMusicRecipes(const std::string& path);

}  // namespace snipnet
