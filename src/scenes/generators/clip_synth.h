#pragma once
// Sound clips synthesised from recipes, so the build ships no recordings. A
// recipe is a few voices (an oscillator or noise with a pitch glide, an
// envelope and an optional filter) mixed into one mono clip, normalised to a
// peak level and faded in and out so that neither end clicks.
#include <string>
#include <vector>

#include "platform/audio.h"

namespace snipnet {

enum class Wave { Sine, Triangle, Square, Saw, Noise };
enum class FilterKind { None, LowPass, HighPass, BandPass };

struct VoiceRecipe {
  Wave wave = Wave::Sine;
  float frequency = 440;     // Hz; for a note set, a multiple of the note's pitch (see ratio)
  float frequencyEnd = 0;    // glide target in Hz (exponential); 0 keeps the pitch
  bool ratio = false;        // frequency and frequencyEnd multiply the note's pitch
  float start = 0;           // seconds into the clip
  float duration = 0.1f;     // seconds
  float gain = 1;
  float attack = 0.002f;     // seconds of linear rise
  float release = 0.01f;     // seconds of linear fall before the voice ends
  float decay = 0;           // exponential decay time constant in seconds; 0 holds
  float vibratoRate = 0;     // Hz
  float vibratoDepth = 0;    // fraction of the frequency
  FilterKind filter = FilterKind::None;
  float cutoff = 1000;       // Hz; for a ratio voice, a multiple of the note's pitch
  float resonance = 0.707f;  // filter Q
  unsigned seed = 1;         // noise generator seed
};

struct ClipRecipe {
  std::string name;
  float duration = 0.2f;  // seconds
  float peak = 0.8f;      // the loudest sample after normalising
  float fadeIn = 0.003f;  // seconds of raised-cosine fade at the start
  float fadeOut = 0.01f;  // and at the end
  std::vector<VoiceRecipe> voices;
};

constexpr int kClipSampleRate = 44100;

// Renders the recipe; `notePitch` is the pitch that ratio voices multiply.
AudioClip SynthesizeClip(const ClipRecipe& recipe, float notePitch = 0);

}  // namespace snipnet
