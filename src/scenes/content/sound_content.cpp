/*
 * Turns a JSON sounds file into audio clips in two stages. Parsing walks the entries, checks
 * values and fills plain recipe structs; synthesis hands those recipes to SynthesizeClip and wraps
 * the results in shared pointers. LoadSounds runs the stages in that order, so a bad entry stops
 * the load before any audio is rendered. A note set holds one clip recipe as a template, rendered
 * once per note at a rising pitch that only its ratio voices follow.
 */
#include "scenes/content/sound_content.h"

#include <cmath>

namespace snipnet {
namespace {

constexpr size_t kMostVoices = 32;

// Matching is exact and case-sensitive. No return follows the last line, so this relies on Fail
// leaving by an exception, as does ParseFilter.
Wave ParseWave(const ContentEntry& e) {
  const std::string w = e.AsString();
  if (w == "sine") return Wave::Sine;
  if (w == "triangle") return Wave::Triangle;
  if (w == "square") return Wave::Square;
  if (w == "saw") return Wave::Saw;
  if (w == "noise") return Wave::Noise;
  e.Fail("expected sine, triangle, square, saw or noise");
}

FilterKind ParseFilter(const ContentEntry& e) {
  const std::string f = e.AsString();
  if (f == "lowpass") return FilterKind::LowPass;
  if (f == "highpass") return FilterKind::HighPass;
  if (f == "bandpass") return FilterKind::BandPass;
  e.Fail("expected lowpass, highpass or bandpass");
}

// Zero passes, since several callers use it as the off value: decay 0 holds the level and freqEnd
// 0 means no glide.
float Positive(const ContentEntry& e, const std::string& key, float fallback) {
  const float v = e.Float(key, fallback);
  if (v < 0) e.Member(key).Fail("must not be negative");
  return v;
}

VoiceRecipe ParseVoice(const ContentEntry& e, unsigned index) {
  e.OnlyKeys({"wave", "freq", "freqEnd", "ratio", "ratioEnd", "start", "duration", "gain", "attack",
              "release", "decay", "vibratoRate", "vibratoDepth", "filter", "cutoff", "q", "seed"});
  VoiceRecipe v;
  v.wave = ParseWave(e.Member("wave"));
  // Voices count from 0, so the default seeds run 1, 2, 3 and so on. Two noise voices without a
  // seed thus differ; equal seeds would give the same raw noise.
  v.seed = unsigned(e.Int("seed", int(index) + 1));
  if (e.Has("ratio")) {
    if (e.Has("freq")) e.Fail("give either freq (Hz) or ratio (of the note), not both");
    v.ratio = true;
    v.frequency = e.Member("ratio").AsFloat();
    v.frequencyEnd = Positive(e, "ratioEnd", 0);
  } else if (v.wave != Wave::Noise || e.Has("freq")) {
    // A noise voice may leave out freq and then keeps the default 440, which passes the check
    // below.
    v.frequency = e.Member("freq").AsFloat();
    v.frequencyEnd = Positive(e, "freqEnd", 0);
  }
  // RenderVoice divides by the start frequency to work out a glide, so zero must not get through.
  if (v.frequency <= 0) e.Fail("the pitch must be positive");
  v.start = Positive(e, "start", 0);
  v.duration = e.Member("duration").AsFloat();
  if (v.duration <= 0) e.Member("duration").Fail("must be positive");
  // The finished clip is scaled to its peak, so gain sets the balance between voices: in a clip of
  // one voice, 0.5 and 1 come out equally loud.
  v.gain = e.Float("gain", 1);
  v.attack = Positive(e, "attack", v.attack);
  v.release = Positive(e, "release", v.release);
  v.decay = Positive(e, "decay", 0);
  v.vibratoRate = Positive(e, "vibratoRate", 0);
  v.vibratoDepth = Positive(e, "vibratoDepth", 0);
  if (e.Has("filter")) {
    v.filter = ParseFilter(e.Member("filter"));
    // Required once a filter is named. In a ratio voice it multiplies the note's pitch: cutoff 4
    // on a 440 Hz note filters at 1760 Hz.
    v.cutoff = e.Member("cutoff").AsFloat();
    if (v.cutoff <= 0) e.Member("cutoff").Fail("must be positive");
    v.resonance = e.Float("q", v.resonance);
    if (v.resonance <= 0) e.Member("q").Fail("must be positive");
  }
  return v;
}

}  // namespace

ClipRecipe ParseClipRecipe(const ContentEntry& e, const std::string& name) {
  e.OnlyKeys({"duration", "peak", "fadeIn", "fadeOut", "voices"});
  ClipRecipe r;
  r.name = name;
  r.duration = e.Member("duration").AsFloat();
  if (r.duration <= 0 || r.duration > 10) e.Member("duration").Fail("must lie between 0 and 10 seconds");
  r.peak = e.Float("peak", r.peak);
  if (r.peak <= 0 || r.peak > 1) e.Member("peak").Fail("must lie in (0, 1]");
  r.fadeIn = Positive(e, "fadeIn", r.fadeIn);
  r.fadeOut = Positive(e, "fadeOut", r.fadeOut);
  unsigned index = 0;
  // Every voice is synthesised over the whole clip: a bounded count keeps start-up quick.
  for (const auto& voice : e.Member("voices").Items(kMostVoices)) r.voices.push_back(ParseVoice(voice, index++));
  if (r.voices.empty()) e.Member("voices").Fail("a clip needs at least one voice");
  return r;
}

NoteSetRecipe ParseNoteSetRecipe(const ContentEntry& e, const std::string& name) {
  e.OnlyKeys({"count", "basePitch", "semitones", "clip"});
  NoteSetRecipe s;
  s.name = name;
  s.count = e.Member("count").AsInt();
  if (s.count < 1 || s.count > 96) e.Member("count").Fail("must lie between 1 and 96");
  s.basePitch = e.Member("basePitch").AsFloat();
  if (s.basePitch <= 0) e.Member("basePitch").Fail("must be positive");
  s.semitones = e.Float("semitones", 1);
  if (s.semitones <= 0) e.Member("semitones").Fail("the notes must rise");
  // The set's name is just a placeholder here; SynthesizeNote gives each rendered clip its own.
  s.clip = ParseClipRecipe(e.Member("clip"), name);
  return s;
}

// Twelve semitones double the pitch: with basePitch 440 and semitones 1, index 0 gives 440 Hz and
// index 12 gives 880 Hz.
float NotePitch(const NoteSetRecipe& set, int index) {
  return set.basePitch * std::pow(2.0f, set.semitones * float(index) / 12.0f);
}

AudioClipPtr SynthesizeNote(const NoteSetRecipe& set, int index) {
  // Works on a copy because the set is const and its template serves the other notes too. Index 0
  // of a set named "bell" becomes "bell1".
  ClipRecipe r = set.clip;
  r.name = set.name + std::to_string(index + 1);
  return std::make_shared<AudioClip>(SynthesizeClip(r, NotePitch(set, index)));
}

std::vector<AudioClipPtr> SynthesizeNoteSet(const NoteSetRecipe& set) {
  std::vector<AudioClipPtr> clips;
  for (int i = 0; i < set.count; ++i) clips.push_back(SynthesizeNote(set, i));
  return clips;
}

SoundRecipes ParseSoundRecipes(const ContentEntry& top) {
  top.OnlyKeys({"clips", "noteSets"});
  SoundRecipes out;
  const ContentEntry clips = top.Member("clips");
  for (const auto& name : clips.Keys()) out.clips.push_back(ParseClipRecipe(clips.Member(name), name));
  const ContentEntry sets = top.Member("noteSets");
  for (const auto& name : sets.Keys()) out.noteSets.push_back(ParseNoteSetRecipe(sets.Member(name), name));
  return out;
}

SoundRecipes ReadSoundRecipes(const std::string& path) {
  const nlohmann::json doc = ReadJsonFile(path);
  return ParseSoundRecipes(ContentEntry(doc, path));
}

AudioClipPtr SynthesizeEffect(const ClipRecipe& recipe) { return std::make_shared<AudioClip>(SynthesizeClip(recipe)); }

SoundContent LoadSounds(const std::string& path) {
  const SoundRecipes recipes = ReadSoundRecipes(path);
  SoundContent out;
  // Effects and note sets go into separate maps, so one name may appear in both without a clash.
  for (const auto& clip : recipes.clips) out.clips[clip.name] = SynthesizeEffect(clip);
  for (const auto& set : recipes.noteSets) out.noteSets[set.name] = SynthesizeNoteSet(set);
  return out;
}

}  // namespace snipnet
