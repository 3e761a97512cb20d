/*
 * Computes the music's note clips from short recipes instead of loading recordings. Loading and
 * synthesis are two separate steps: LoadMusicRecipes parses and range-checks both recipes, and
 * MakeNoteClips later turns one of them into clips by calling Synthesise once per semitone. The
 * synthesis checks nothing itself, so a recipe filled in by hand has to keep the ranges that
 * ParseRecipe enforces.
 */
#include "audio/note_clips.h"

#include <cmath>
#include <fstream>
#include <numbers>
#include <sstream>
#include <stdexcept>

#include <nlohmann/json.hpp>

namespace snipnet {
namespace {
using nlohmann::json;

std::vector<float> Synthesise(const NoteRecipe& r, float hz) {
  const size_t length = size_t(std::lround(double(r.seconds) * r.sampleRate));
  std::vector<float> samples(length);
  const double step = 2 * std::numbers::pi * hz / r.sampleRate;
  // Two sines can add up to at most 1 + overtone, so dividing by that keeps the peak within level:
  // 0.5 / 1.3 is about 0.385 with the defaults.
  const double norm = r.level / (1.0 + r.overtone);
  for (size_t i = 0; i < length; ++i) {
    const double t = double(i) / r.sampleRate;
    const double attack = r.attackSeconds > 0 ? std::min(1.0, t / r.attackSeconds) : 1.0;
    // The fade counts from the end of the attack, where both factors are 1, so the loudness has no
    // jump there.
    const double fade = std::exp(-r.decayPerSecond * std::max(0.0, t - r.attackSeconds));
    // A short ramp at the end so a clip never stops on a click.
    const double tail = std::min(1.0, double(length - i) / (0.005 * r.sampleRate));
    const double wave = std::sin(step * double(i)) + r.overtone * std::sin(2 * step * double(i));
    samples[i] = float(norm * attack * fade * tail * wave);
  }
  return samples;
}

float Field(const json& o, const char* key, float fallback, const std::string& at) {
  if (!o.contains(key)) return fallback;
  if (!o.at(key).is_number()) throw std::runtime_error(at + "." + key + ": expected a number");
  return o.at(key).get<float>();
}

// The key is both the JSON entry and the prefix of the clip names. Fields left out keep the
// NoteRecipe defaults; count and sampleRate are not read from the file at all.
NoteRecipe ParseRecipe(const json& doc, const char* key, const std::string& path) {
  const std::string at = path + ": " + key;
  if (!doc.contains(key) || !doc.at(key).is_object())
    throw std::runtime_error(at + ": expected an object");
  const json& o = doc.at(key);
  NoteRecipe r;
  r.name = key;
  r.lowestHz = Field(o, "lowestHz", r.lowestHz, at);
  r.seconds = Field(o, "seconds", r.seconds, at);
  r.attackSeconds = Field(o, "attackSeconds", r.attackSeconds, at);
  r.decayPerSecond = Field(o, "decayPerSecond", r.decayPerSecond, at);
  r.overtone = Field(o, "overtone", r.overtone, at);
  r.level = Field(o, "level", r.level, at);
  // The highest note lies count - 1 semitones up: with the defaults 261.63 Hz x 2^(23/12), about
  // 988 Hz, against a limit of 11025 Hz.
  if (r.lowestHz <= 0 || r.lowestHz * std::pow(2.0f, (r.count - 1) / 12.0f) >= r.sampleRate / 2.0f)
    throw std::runtime_error(at + ".lowestHz: the notes must stay between 0 Hz and half the sample rate");
  if (r.seconds <= 0 || r.seconds > 10) throw std::runtime_error(at + ".seconds: expected 0 to 10");
  if (r.attackSeconds < 0 || r.decayPerSecond < 0 || r.overtone < 0)
    throw std::runtime_error(at + ": attackSeconds, decayPerSecond and overtone must not be negative");
  if (r.level <= 0 || r.level > 1) throw std::runtime_error(at + ".level: expected above 0 and at most 1");
  return r;
}
}  // namespace

std::vector<AudioClipPtr> MakeNoteClips(const NoteRecipe& recipe) {
  std::vector<AudioClipPtr> clips;
  clips.reserve(size_t(recipe.count));
  for (int k = 0; k < recipe.count; ++k) {
    auto clip = std::make_shared<AudioClip>();
    clip->name = recipe.name + std::to_string(k + 1);
    clip->sampleRate = recipe.sampleRate;
    // Twelve steps double the pitch: k = 12 from 261.63 Hz gives 523.26 Hz.
    clip->samples = Synthesise(recipe, recipe.lowestHz * std::pow(2.0f, float(k) / 12.0f));
    clips.push_back(std::move(clip));
  }
  return clips;
}

MusicRecipes LoadMusicRecipes(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) throw std::runtime_error(path + ": cannot be read");
  std::ostringstream text;
  text << in.rdbuf();
  json doc;
  try {
    doc = json::parse(text.str());
  } catch (const json::parse_error& e) {
    throw std::runtime_error(path + ": not valid JSON: " + e.what());
  }
  if (!doc.is_object()) throw std::runtime_error(path + ": expected an object");
  return {ParseRecipe(doc, "notes", path), ParseRecipe(doc, "notesBackground", path)};
}

}  // namespace snipnet
