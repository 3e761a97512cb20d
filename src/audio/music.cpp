/*
 * Plays random three-note chords at a pace set by `activity`. Start launches two routines that
 * renew themselves: NotesSpawn waits, then plays one chord from each clip set, while
 * ControlActivity lowers `activity` in small steps. RaiseActivity pushes it up. Each delay is
 * fixed when its wait begins, so a raise changes the pace only from the next wait on.
 */
#include "audio/music.h"

#include <algorithm>

#include "platform/engine.h"

namespace snipnet {
namespace {
constexpr float kMaxActivity = 1.5f;
constexpr double kDecaySeconds = 0.1;
// One step per 0.1 s takes off 0.1 a second, so the 0.5 of one cut fades in about five seconds.
constexpr float kDecayStep = 0.01f;
constexpr float kActivityPerCut = 0.5f;
}  // namespace

// Three clip numbers (counted from 1) per row. The last two rows repeat rows
// 14 and 6 and are never drawn.
const std::vector<int>& Music::ChordTable() {
  static const std::vector<int> table{
      10, 13, 17, 8,  12, 15, 5,  8,  12, 3,  6,  10, 6,  10, 13, 13, 17, 20, 13, 18, 22,
      12, 15, 20, 15, 18, 22, 4,  8,  11, 5,  9,  12, 3,  7,  10, 1,  5,  8,  12, 15, 18,
      12, 17, 20, 15, 18, 22, 11, 15, 18, 16, 20, 23, 12, 16, 20, 4,  11, 15, 7,  11, 14,
      12, 15, 19, 9,  12, 16, 9,  13, 16, 5,  8,  13, 6,  11, 15, 2,  5,  9,  14, 17, 21,
      12, 13, 17, 10, 12, 17, 3,  5,  6,  15, 17, 18, 10, 13, 15, 3,  5,  8,  15, 17, 20,
      3,  10, 19, 4,  11, 20, 5,  12, 21, 6,  13, 22, 7,  14, 23, 8,  15, 24, 1,  8,  11,
      2,  9,  12, 3,  10, 13, 4,  11, 14, 5,  12, 15, 10, 15, 18, 12, 17, 20, 13, 18, 22};
  return table;
}

void Music::Start() {
  lGarmonics = int(garmonics.size()) - 3;
  ControlActivity();
  NotesSpawn();
}

bool Music::Silenced() const {
  const MusicLevel* level = menu.get();
  return !level || level->SliderMusic() == 0;
}

// With the 147 numbers of ChordTable, lGarmonics is 144 and this is Range(0, 47): row 46 is the
// last drawn.
int Music::DrawRow() { return engine().random().Range(0, lGarmonics / 3 - 1); }

void Music::PlayRow(int row, const std::vector<AudioClipPtr>& clips, const Ref<AudioSource>& a,
                    const Ref<AudioSource>& b, const Ref<AudioSource>& c) const {
  const Ref<AudioSource>* voices[] = {&a, &b, &c};
  for (int k = 0; k < 3; ++k) {
    // A number of 0 would wrap to a huge size_t and fail the bound below, leaving the voice its
    // former clip.
    const size_t clip = size_t(garmonics[size_t(3 * row + k)] - 1);
    if (AudioSource* voice = voices[k]->get(); voice && clip < clips.size())
      voice->clip = clips[clip];
  }
}

void Music::NotesSpawn() {
  if (activity > kMaxActivity) activity = kMaxActivity;
  // 1 s at rest, 0.25 s at the cap; uncapped, an activity of 2 would leave no delay.
  StartRoutine(Clock::Real, 1.0f - 0.5f * activity, [this] {
    if (!Silenced()) {
      PlayRow(DrawRow(), notes, musicSource1, musicSource2, musicSource3);
      PlayRow(DrawRow(), notesBackground, musicSourceBackground1, musicSourceBackground2,
              musicSourceBackground3);
      for (const Ref<AudioSource>* voice :
           {&musicSource1, &musicSource2, &musicSource3, &musicSourceBackground1,
            &musicSourceBackground2, &musicSourceBackground3})
        if (AudioSource* s = voice->get()) s->Play();
    }
    // Outside the Silenced test, so the loop survives muting and sounds again afterwards.
    NotesSpawn();
  });
}

void Music::ControlActivity() {
  StartRoutine(Clock::Real, kDecaySeconds, [this] {
    activity = std::max(Stable(activity, 0, 1) - kDecayStep, 0.0f);
    ControlActivity();
  });
}

void Music::RaiseActivity() { activity += kActivityPerCut; }

void Music::NotesBackGround() {
  if (activity > kMaxActivity) activity = kMaxActivity;
  // From 2 s at rest down to 0.5 s at the cap.
  StartRoutine(Clock::Real, 2.0f - activity, [this] {
    if (!Silenced()) {
      PlayRow(DrawRow(), notesBackground, musicSourceBackground1, musicSourceBackground2,
              musicSourceBackground3);
      for (const Ref<AudioSource>* voice :
           {&musicSourceBackground1, &musicSourceBackground2, &musicSourceBackground3})
        if (AudioSource* s = voice->get()) s->Play();
    }
    NotesBackGround();
  });
}

}  // namespace snipnet
