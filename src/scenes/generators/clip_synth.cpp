#include "scenes/generators/clip_synth.h"

#include <algorithm>
#include <cmath>

namespace snipnet {
namespace {

constexpr double kTwoPi = 6.283185307179586;

// Band-limited step correction for the square and saw edges.
double PolyBlep(double t, double dt) {
  if (t < dt) {
    t /= dt;
    return t + t - t * t - 1;
  }
  if (t > 1 - dt) {
    t = (t - 1) / dt;
    return t * t + t + t + 1;
  }
  return 0;
}

class NoiseSource {
 public:
  explicit NoiseSource(unsigned seed) : state_(seed ? seed : 1) {}
  double Next() {
    state_ ^= state_ << 13;
    state_ ^= state_ >> 17;
    state_ ^= state_ << 5;
    return double(state_) / 2147483647.5 - 1.0;
  }

 private:
  uint32_t state_;
};

// Second-order filter (the usual audio cookbook coefficients).
class Biquad {
 public:
  Biquad(FilterKind kind, double cutoff, double q, double rate) {
    if (kind == FilterKind::None) return;
    active_ = true;
    cutoff = std::clamp(cutoff, 10.0, rate * 0.45);
    const double w = kTwoPi * cutoff / rate;
    const double cw = std::cos(w), alpha = std::sin(w) / (2 * std::max(q, 0.1));
    double b0 = 0, b1 = 0, b2 = 0;
    switch (kind) {
      case FilterKind::LowPass: b0 = (1 - cw) / 2; b1 = 1 - cw; b2 = (1 - cw) / 2; break;
      case FilterKind::HighPass: b0 = (1 + cw) / 2; b1 = -(1 + cw); b2 = (1 + cw) / 2; break;
      case FilterKind::BandPass: b0 = alpha; b1 = 0; b2 = -alpha; break;
      case FilterKind::None: break;
    }
    const double a0 = 1 + alpha;
    b0_ = b0 / a0; b1_ = b1 / a0; b2_ = b2 / a0;
    a1_ = -2 * cw / a0; a2_ = (1 - alpha) / a0;
  }
  double Process(double x) {
    if (!active_) return x;
    const double y = b0_ * x + b1_ * x1_ + b2_ * x2_ - a1_ * y1_ - a2_ * y2_;
    x2_ = x1_; x1_ = x; y2_ = y1_; y1_ = y;
    return y;
  }

 private:
  bool active_ = false;
  double b0_ = 1, b1_ = 0, b2_ = 0, a1_ = 0, a2_ = 0;
  double x1_ = 0, x2_ = 0, y1_ = 0, y2_ = 0;
};

// sin(2 pi x) to within 1e-11: the phase folded onto a quarter turn and an
// odd Taylor polynomial, far cheaper than the library call made once per
// sample. Phases mostly lie in [0, 1) already.
inline double SineOfTurns(double x) {
  if (!(x >= 0 && x < 1)) x -= std::floor(x);
  if (x >= 0.5) x -= 1;                   // [-0.5, 0.5)
  if (x > 0.25) x = 0.5 - x;              // sin(pi - a) = sin(a)
  else if (x < -0.25) x = -0.5 - x;
  const double a = kTwoPi * x, a2 = a * a;  // |a| <= pi / 2
  return a * (1 + a2 * (-1.0 / 6 + a2 * (1.0 / 120 + a2 * (-1.0 / 5040 + a2 * (1.0 / 362880 +
             a2 * (-1.0 / 39916800 + a2 * (1.0 / 6227020800 + a2 * (-1.0 / 1307674368000))))))));
}

// The voice's level over time: a linear attack, an exponential decay and a
// linear release into its end. The decay advances by one factor per sample.
class Envelope {
 public:
  Envelope(const VoiceRecipe& v, double rate)
      : v_(v),
        perAttack_(v.attack > 0 ? 1.0 / v.attack : 0),
        perRelease_(v.release > 0 ? 1.0 / v.release : 0),
        decayStep_(v.decay > 0 ? std::exp(-1.0 / (v.decay * rate)) : 1.0) {}
  double Next(double t) {
    double e = 1;
    if (v_.attack > 0 && t < v_.attack) e = t * perAttack_;
    const double untilEnd = v_.duration - t;
    if (v_.release > 0 && untilEnd < v_.release) e *= std::max(0.0, untilEnd * perRelease_);
    e *= decay_;
    decay_ *= decayStep_;
    return e;
  }

 private:
  const VoiceRecipe& v_;
  double perAttack_, perRelease_;
  double decayStep_;
  double decay_ = 1;
};

void RenderVoice(const VoiceRecipe& v, float notePitch, std::vector<double>& mix) {
  const double rate = kClipSampleRate;
  const double scale = v.ratio ? notePitch : 1.0;
  const double f0 = v.frequency * scale;
  const double f1 = v.frequencyEnd > 0 ? v.frequencyEnd * scale : f0;
  const size_t first = size_t(std::max(0.0, std::round(v.start * rate)));
  const size_t count = size_t(std::max(0.0, std::round(v.duration * rate)));
  NoiseSource noise(v.seed);
  Biquad filter(v.filter, v.cutoff * (v.ratio ? scale : 1.0), v.resonance, rate);
  Envelope envelope(v, rate);
  // The exponential glide from f0 to f1 over the duration, one factor per sample.
  const double glideStep = v.duration > 0 && f1 != f0 ? std::pow(f1 / f0, 1.0 / (double(v.duration) * rate)) : 1.0;
  const double vibratoStep = std::fmod(double(v.vibratoRate) / rate, 1.0);  // vibrato turns per sample
  const double perSample = 1.0 / rate;
  double glide = f0, vibrato = 0, phase = 0;
  const size_t end = std::min(count, mix.size() > first ? mix.size() - first : 0);
  for (size_t i = 0; i < end; ++i) {
    const double t = double(i) * perSample;
    double f = glide;
    glide *= glideStep;
    if (v.vibratoDepth > 0) {
      f *= 1 + v.vibratoDepth * SineOfTurns(vibrato);
      vibrato += vibratoStep;
      if (vibrato >= 1) vibrato -= 1;
    }
    const double dt = std::min(f * perSample, 0.5);
    double s = 0;
    switch (v.wave) {
      case Wave::Sine: s = SineOfTurns(phase); break;
      case Wave::Triangle: s = 4 * std::fabs(phase - 0.5) - 1; break;
      case Wave::Saw: s = 2 * phase - 1 - PolyBlep(phase, dt); break;
      case Wave::Square: {
        const double half = phase < 0.5 ? phase + 0.5 : phase - 0.5;  // the phase half a cycle on
        s = (phase < 0.5 ? 1 : -1) + PolyBlep(phase, dt) - PolyBlep(half, dt);
        break;
      }
      case Wave::Noise: s = noise.Next(); break;
    }
    phase += dt;
    if (phase >= 1) phase -= 1;
    mix[first + i] += filter.Process(s) * envelope.Next(t) * v.gain;
  }
}

}  // namespace

AudioClip SynthesizeClip(const ClipRecipe& recipe, float notePitch) {
  AudioClip clip;
  clip.name = recipe.name;
  clip.sampleRate = kClipSampleRate;
  const size_t n = size_t(std::max(2.0, std::round(double(recipe.duration) * kClipSampleRate)));
  std::vector<double> mix(n, 0.0);
  for (const auto& voice : recipe.voices) RenderVoice(voice, notePitch, mix);

  // Raised-cosine fades that reach exactly zero on the first and last sample.
  const size_t in = std::min(n / 2, size_t(std::round(double(recipe.fadeIn) * kClipSampleRate)) + 1);
  const size_t out = std::min(n / 2, size_t(std::round(double(recipe.fadeOut) * kClipSampleRate)) + 1);
  for (size_t i = 0; i < in; ++i) mix[i] *= 0.5 - 0.5 * std::cos(M_PI * double(i) / double(in));
  for (size_t i = 0; i < out; ++i) mix[n - 1 - i] *= 0.5 - 0.5 * std::cos(M_PI * double(i) / double(out));

  double loudest = 0;
  for (double s : mix) loudest = std::max(loudest, std::fabs(s));
  const double gain = loudest > 0 ? recipe.peak / loudest : 0;
  clip.samples.resize(n);
  for (size_t i = 0; i < n; ++i) clip.samples[i] = float(mix[i] * gain);
  return clip;
}

}  // namespace snipnet
