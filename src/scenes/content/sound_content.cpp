/*
 * Turns JSON descriptions of sounds into audio clips in two stages: parsing checks keys and ranges
 * and fills plain recipes, then synthesis renders those recipes. An effect is one clip recipe. A
 * note set wraps one clip recipe with a base pitch and a semitone step, and that same recipe is
 * rendered once per note at the note's own pitch. The number tables tie JSON keys to recipe fields
 * and limits, and serve both the check for unknown keys and the reading of values, so a new
 * numeric setting needs just a row here.
 */
#include "scenes/content/sound_content.h"

#include <cmath>
#include <sstream>

namespace snipnet {
namespace {

constexpr size_t kMostVoices = 32;

// Seconds, and hertz from the lowest pitch heard to the highest.
constexpr float kLongestClip = 10;
constexpr float kLowestPitch = 20, kHighestPitch = 20000;

constexpr NumberRow<ClipRecipe> kClipNumbers[] = {
    {"duration", &ClipRecipe::duration, 0.001f, kLongestClip, true},
    {"peak", &ClipRecipe::peak, 0.01f, 1},
    {"fadeIn", &ClipRecipe::fadeIn, 0, kLongestClip},
    {"fadeOut", &ClipRecipe::fadeOut, 0, kLongestClip},
};
// A voice's gain is its share of the clip, which is then normalised to its
// peak: up to four times the default 1, or silent.
constexpr NumberRow<VoiceRecipe> kVoiceNumbers[] = {
    {"start", &VoiceRecipe::start, 0, kLongestClip},
    {"duration", &VoiceRecipe::duration, 0.001f, kLongestClip, true},
    {"gain", &VoiceRecipe::gain, 0, 4},
    {"attack", &VoiceRecipe::attack, 0, kLongestClip},
    {"release", &VoiceRecipe::release, 0, kLongestClip},
    {"decay", &VoiceRecipe::decay, 0, kLongestClip},
    {"vibratoRate", &VoiceRecipe::vibratoRate, 0, 50},
    {"vibratoDepth", &VoiceRecipe::vibratoDepth, 0, 0.5f},  // of the pitch
};
// A pitch and its glide's end (0: none), then the filter's, in hertz or, for
// a note set's voices, in multiples of the note's pitch (three octaves below
// it to four above; the filter's up to six above).
constexpr NumberRow<VoiceRecipe> kHertzPitch[] = {
    {"freq", &VoiceRecipe::frequency, kLowestPitch, kHighestPitch, true},
    {"freqEnd", &VoiceRecipe::frequencyEnd, 0, kHighestPitch},
};
constexpr NumberRow<VoiceRecipe> kRatioPitch[] = {
    {"ratio", &VoiceRecipe::frequency, 0.125f, 16, true},
    {"ratioEnd", &VoiceRecipe::frequencyEnd, 0, 16},
};
constexpr NumberRow<VoiceRecipe> kHertzFilter[] = {
    {"cutoff", &VoiceRecipe::cutoff, kLowestPitch, kHighestPitch, true},
    {"q", &VoiceRecipe::resonance, 0.1f, 20},
};
constexpr NumberRow<VoiceRecipe> kRatioFilter[] = {
    {"cutoff", &VoiceRecipe::cutoff, 0.125f, 64, true},
    {"q", &VoiceRecipe::resonance, 0.1f, 20},
};
// A set's 24 notes span at most eight octaves, and the highest stays heard.
constexpr NumberRow<NoteSetRecipe> kNoteSetNumbers[] = {
    {"basePitch", &NoteSetRecipe::basePitch, kLowestPitch, kHighestPitch, true},
    {"semitones", &NoteSetRecipe::semitones, 0.1f, 4},
};

// Matches the exact lower-case word. No return follows Fail, so this relies on Fail not returning;
// ParseFilter does the same.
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

// The presence of "ratio" decides the unit for the whole voice: pitch and filter cutoff are then
// multiples of the note's pitch, otherwise hertz.
VoiceRecipe ParseVoice(const ContentEntry& e, unsigned index) {
  e.OnlyKeys(KeysOf(kHertzPitch, KeysOf(kRatioPitch, KeysOf(kHertzFilter, KeysOf(kVoiceNumbers, {
      "wave", "filter", "seed"})))));
  VoiceRecipe v;
  v.wave = ParseWave(e.Member("wave"));
  // Voices that give no seed get 1, 2, 3 and so on by their place in the list, so their defaults
  // differ within a clip. Reordering such voices changes their seeds.
  v.seed = unsigned(e.Int("seed", int(index) + 1));
  if (e.Has("ratio")) {
    if (e.Has("freq")) e.Fail("give either freq (Hz) or ratio (of the note), not both");
    // The ratio goes into the same frequency field as a pitch in hertz; this flag is what tells
    // the two apart later.
    v.ratio = true;
    ReadNumbers(e, kRatioPitch, v);
  } else if (v.wave != Wave::Noise || e.Has("freq")) {
    // Reached by every tonal voice and by a noise voice that names a freq. Noise without one skips
    // the table and keeps the recipe's default frequency.
    ReadNumbers(e, kHertzPitch, v);
  }
  ReadNumbers(e, kVoiceNumbers, v);
  if (e.Has("filter")) {
    v.filter = ParseFilter(e.Member("filter"));
    // Must come after the pitch is settled, since v.ratio picks the table: a cutoff of 4 is four
    // times the note's pitch in a ratio voice, but lies below the 20 Hz minimum in a hertz voice.
    ReadNumbers(e, v.ratio ? kRatioFilter : kHertzFilter, v);
  }
  return v;
}

}  // namespace

ClipRecipe ParseClipRecipe(const ContentEntry& e, const std::string& name) {
  e.OnlyKeys(KeysOf(kClipNumbers, {"voices"}));
  ClipRecipe r;
  r.name = name;
  ReadNumbers(e, kClipNumbers, r);
  unsigned index = 0;
  // Every voice is synthesised over the whole clip: a bounded count keeps start-up quick.
  for (const auto& voice : e.Member("voices").Items(kMostVoices)) r.voices.push_back(ParseVoice(voice, index++));
  if (r.voices.empty()) e.Member("voices").Fail("a clip needs at least one voice");
  return r;
}

// The count, base pitch and step must all be read before the pitch check below, which combines
// them.
NoteSetRecipe ParseNoteSetRecipe(const ContentEntry& e, const std::string& name) {
  e.OnlyKeys(KeysOf(kNoteSetNumbers, {"count", "clip"}));
  NoteSetRecipe s;
  s.name = name;
  s.count = e.Member("count").AsInt();
  if (s.count < 1 || s.count > 96) e.Member("count").Fail("must lie between 1 and 96");
  ReadNumbers(e, kNoteSetNumbers, s);
  // The step is positive, so the last note is the highest and checking it covers the set. 24 notes
  // from 261.63 Hz in steps of 1 end near 988 Hz and pass; in steps of 4 they would end near
  // 53,000 Hz and are refused.
  if (const float top = NotePitch(s, s.count - 1); top > kHighestPitch) {
    std::ostringstream m;
    m << "the highest of " << s.count << " notes would be " << top << " Hz, above " << kHighestPitch;
    e.Fail(m.str());
  }
  // The inner clip carries the set's name just until SynthesizeNote gives each note its own.
  s.clip = ParseClipRecipe(e.Member("clip"), name);
  return s;
}

float NotePitch(const NoteSetRecipe& set, int index) {
  return set.basePitch * std::pow(2.0f, set.semitones * float(index) / 12.0f);
}

AudioClipPtr SynthesizeNote(const NoteSetRecipe& set, int index) {
  // Works on a copy, so the set's recipe stays unchanged for the next note. The index counts from
  // 0 but the name from 1: index 0 of a set "note" becomes "note1".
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
  // The JSON key becomes the recipe's name, and later the key under which LoadSounds files the
  // result.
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
  // Reads and checks the whole file before rendering anything, so a bad entry at its end is
  // reported without first spending time on synthesis. Effects and note sets go into separate
  // maps, so one name may appear in both.
  const SoundRecipes recipes = ReadSoundRecipes(path);
  SoundContent out;
  for (const auto& clip : recipes.clips) out.clips[clip.name] = SynthesizeEffect(clip);
  for (const auto& set : recipes.noteSets) out.noteSets[set.name] = SynthesizeNoteSet(set);
  return out;
}

}  // namespace snipnet
