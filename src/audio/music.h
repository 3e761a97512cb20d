#pragma once
// Generative music: at every beat two random rows of the chord table give
// three notes to the melody voices and three to the background voices. The
// beat quickens with the music activity, which cuts raise and time decays.
#include <vector>

#include "audio/music_level.h"
#include "platform/audio.h"
#include "playfield/global_functions.h"

namespace snipnet {

class Music : public GlobalFunctions {
 public:
  Ref<MusicLevel> menu;  // the game controller, as far as the music reads it: its slider at 0 silences the beat
  float activity = 0;   // 0..1.5; each resolved cut adds 0.5
  Ref<AudioSource> musicSource1, musicSource2, musicSource3;  // melody voices
  Ref<AudioSource> musicSourceBackground1, musicSourceBackground2,
      musicSourceBackground3;                                 // background voices
  std::vector<AudioClipPtr> notes;            // melody clips, rising pitch, at least 24
  std::vector<AudioClipPtr> notesBackground;  // background clips, rising pitch, at least 24

  void Start() override;
  // The beat: waits 1 - 0.5 x activity real seconds, plays a chord, repeats.
  void NotesSpawn();
  // The decay: every 0.1 real seconds wraps activity into [0, 1] and lowers it by 0.01.
  void ControlActivity();
  // A resolved cut: the activity rises by 0.5, whatever number of segments it cut.
  void RaiseActivity();
  // A background-only beat; nothing in the game starts it.
  void NotesBackGround();

  // Chord rows that a beat may draw: 0 .. ChoosableRows() - 1.
  int ChoosableRows() const { return lGarmonics / 3 - 1; }
  static const std::vector<int>& ChordTable();

 private:
  bool Silenced() const;
  int DrawRow();
  void PlayRow(int row, const std::vector<AudioClipPtr>& clips, const Ref<AudioSource>& a,
               const Ref<AudioSource>& b, const Ref<AudioSource>& c) const;

  int lGarmonics = 0;
  std::vector<int> garmonics = ChordTable();
};

}  // namespace snipnet
