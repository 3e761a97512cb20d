#pragma once
// Reading a WAV file as a listener's signal: mono samples, loudness over
// time, and the moments where new sound starts.
#include <cmath>
#include <cstdint>
#include <cstring>
#include <fstream>
#include <string>
#include <vector>

namespace snipnet::testing {

struct Wav {
  int rate = 0;
  std::vector<float> mono;
  double seconds() const { return rate ? double(mono.size()) / rate : 0; }
};

// 16-bit PCM or 32-bit float, any channel count (mixed down). Empty on failure.
inline Wav ReadWav(const std::string& path) {
  std::ifstream f(path, std::ios::binary);
  std::vector<char> d((std::istreambuf_iterator<char>(f)), {});
  Wav w;
  if (d.size() < 12 || std::memcmp(d.data(), "RIFF", 4) || std::memcmp(d.data() + 8, "WAVE", 4)) return w;
  auto u16 = [&](size_t at) { uint16_t v; std::memcpy(&v, d.data() + at, 2); return v; };
  auto u32 = [&](size_t at) { uint32_t v; std::memcpy(&v, d.data() + at, 4); return v; };
  int format = 0, channels = 0, bits = 0;
  for (size_t at = 12; at + 8 <= d.size();) {
    const uint32_t size = u32(at + 4);
    const size_t body = at + 8;
    if (!std::memcmp(d.data() + at, "fmt ", 4) && body + 16 <= d.size()) {
      format = u16(body);
      channels = u16(body + 2);
      w.rate = int(u32(body + 4));
      bits = u16(body + 14);
      if (format == 0xFFFE && body + 26 <= d.size()) format = u16(body + 24);  // extensible: sub-format
    } else if (!std::memcmp(d.data() + at, "data", 4) && channels > 0) {
      // A writer still running (or killed) may leave the size unset: read to the end.
      const size_t end = (size == 0 || size == 0xFFFFFFFFu || body + size > d.size()) ? d.size() : body + size;
      const size_t frameBytes = size_t(channels) * size_t(bits / 8);
      for (size_t p = body; frameBytes && p + frameBytes <= end; p += frameBytes) {
        float sum = 0;
        for (int c = 0; c < channels; ++c) {
          const size_t q = p + size_t(c) * size_t(bits / 8);
          if (format == 3 && bits == 32) {
            float v;
            std::memcpy(&v, d.data() + q, 4);
            sum += v;
          } else if (format == 1 && bits == 16) {
            int16_t v;
            std::memcpy(&v, d.data() + q, 2);
            sum += float(v) / 32768.0f;
          }
        }
        w.mono.push_back(sum / float(channels));
      }
      break;
    }
    at = body + size + (size & 1);
  }
  return w;
}

// Root-mean-square loudness of the stretch [from, to) seconds.
inline double Rms(const Wav& w, double from, double to) {
  const size_t a = size_t(std::max(0.0, from) * w.rate), b = std::min(w.mono.size(), size_t(to * w.rate));
  if (b <= a) return 0;
  double s = 0;
  for (size_t i = a; i < b; ++i) s += double(w.mono[i]) * w.mono[i];
  return std::sqrt(s / double(b - a));
}

// Times (seconds) where the loudness of a 10 ms window jumps well above that
// of the 50 ms before it: where a chord starts.
inline std::vector<double> Onsets(const Wav& w, double minGapSeconds = 0.12) {
  const size_t hop = size_t(w.rate / 100);
  std::vector<double> energy;
  for (size_t i = 0; hop && i + hop <= w.mono.size(); i += hop) {
    double s = 0;
    for (size_t j = i; j < i + hop; ++j) s += double(w.mono[j]) * w.mono[j];
    energy.push_back(s / double(hop));
  }
  double loudest = 0;
  for (double e : energy) loudest = std::max(loudest, e);
  std::vector<double> onsets;
  for (size_t k = 5; k < energy.size(); ++k) {
    double before = 0;
    for (size_t j = k - 5; j < k; ++j) before += energy[j];
    before /= 5;
    const double t = double(k) * 0.01;
    if (energy[k] > 2.5 * before + 1e-9 && energy[k] > loudest * 0.02 &&
        (onsets.empty() || t - onsets.back() >= minGapSeconds))
      onsets.push_back(t);
  }
  return onsets;
}

}  // namespace snipnet::testing
