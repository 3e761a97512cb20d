// The sound effects by their moment, and the effects and music levels with
// their sliders and on/off buttons.
#include "audio/music.h"
#include "game/menu.h"
#include "keys/pref_keys.h"
#include "platform/engine.h"

namespace snipnet {

using namespace pref_keys;

namespace {
// Scales music only: a stored level of 0.5 reaches the music sources as a volume of 0.125, while
// preference and slider keep 0.5.
constexpr float kMusicVolumeFactor = 0.25f;
// The level a switch restores when the player never set one.
constexpr float kDefaultLevel = 0.5f;

void SetVolume(const Ref<AudioSource>& source, float volume) {
  if (AudioSource* s = source.get()) s->setVolume(volume);
}
}  // namespace

void Menu::PlaySound(SoundId id) { effects.Play(id); }

void Menu::SoundActive(float sen) { effects.SetLevel(sen); }

// Writes the scaled level to all six voices, skipping any that is absent; the stored preference is
// left to the callers.
void Menu::MusicActive(float sen) {
  Music* m = msc.get();
  if (!m) return;
  const float volume = sen * kMusicVolumeFactor;
  for (const Ref<AudioSource>* voice :
       {&m->musicSource1, &m->musicSource2, &m->musicSource3, &m->musicSourceBackground1,
        &m->musicSourceBackground2, &m->musicSourceBackground3})
    SetVolume(*voice, volume);
}

void Menu::SoundSlider() {
  if (!actSliderSound) return;
  const Slider* slider = sliderSound.get();
  if (!slider) return;
  const float v = slider->value();
  engine().prefs().SetFloat(kSound, v);
  // Dragging to zero is remembered too, so the next switch-on finds no earlier level and falls
  // back to 0.5.
  lastSound = v;
  if (Image* i = sound.get()) i->picture = v == 0.0f ? audioOff : audioOn;
  SoundActive(v);
}

void Menu::MusicSlider() {
  if (!actSliderMusic) return;
  const Slider* slider = sliderMusic.get();
  if (!slider) return;
  const float v = slider->value();
  engine().prefs().SetFloat(kMusic, v);
  lastMusic = v;
  if (Image* i = music.get()) i->picture = v == 0.0f ? musicOff : musicOn;
  MusicActive(v);
}

void Menu::SoundToggle() {
  // The toggle moves the slider itself; that move is not the player's input.
  PrefStore& prefs = engine().prefs();
  actSliderSound = false;
  const bool switchOn = prefs.GetFloat(kSound) == 0.0f;
  // Switching off leaves lastSound alone: from 0.8 the stored level becomes 0, and the next press
  // brings back 0.8. The cleared actSliderSound keeps a slider callback from overwriting that
  // memory with 0.
  const float v = switchOn ? (lastSound != 0.0f ? lastSound : kDefaultLevel) : 0.0f;
  prefs.SetFloat(kSound, v);
  if (Slider* s = sliderSound.get()) s->SetValue(v);
  SoundActive(v);
  MusicActive(prefs.GetFloat(kMusic));
  if (Image* i = sound.get()) i->picture = switchOn ? audioOn : audioOff;
  // Comes after SoundActive so that the effect plays at the restored level; switching off plays
  // nothing.
  if (switchOn) PlaySound(SoundId::Change);
  actSliderSound = true;
}

// Works as SoundToggle does, with lastMusic as the memory, but plays no effect in either
// direction.
void Menu::MusicToggle() {
  PrefStore& prefs = engine().prefs();
  actSliderMusic = false;
  const bool switchOn = prefs.GetFloat(kMusic) == 0.0f;
  const float v = switchOn ? (lastMusic != 0.0f ? lastMusic : kDefaultLevel) : 0.0f;
  prefs.SetFloat(kMusic, v);
  if (Slider* s = sliderMusic.get()) s->SetValue(v);
  SoundActive(prefs.GetFloat(kSound));
  MusicActive(v);
  if (Image* i = music.get()) i->picture = switchOn ? musicOn : musicOff;
  actSliderMusic = true;
}

}  // namespace snipnet
