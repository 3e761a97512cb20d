/*
 * Turns a Replay into a compact byte string and back, and wraps bytes as text in base64url.
 * EncodeReplay pushes every field through a Writer in a fixed order and ends with the checksum;
 * DecodeReplay checks size, magic, version, checksum and content, in that order, before it reads
 * the rest through a Reader. The two must stay mirror images: a field added, moved or widened in
 * one has to change in the other, along with the version. Frames and pointer positions are stored
 * as differences, so both sides carry the same running frame, x and y through the event loop.
 */
#include "replay/replay_format.h"

#include <array>
#include <cmath>
#include <cstring>
#include <limits>

namespace snipnet {
namespace {
constexpr char kMagic[4] = {'S', 'N', 'R', 'P'};
// Ceilings DecodeReplay puts on what it reads; a larger count, length or value fails the read
// before it is used to size or fill anything.
constexpr size_t kMaxStoreKeys = 1024;
constexpr size_t kMaxKeyBytes = 256;
constexpr size_t kMaxTextBytes = 4096;
constexpr int kMaxScreen = 16384;
constexpr int64_t kMaxPixel = 1 << 20;
constexpr int kMaxMode = 255;
// The frame step a kind byte holds; a longer one follows as a varint.
constexpr uint32_t kStepInByte = 31;

}  // namespace

// Table-driven CRC, one byte per step, with the table built on the first call. The register starts
// at all ones and is inverted at the end; the nine characters 123456789 give 0xCBF43926.
uint32_t ReplayChecksum(std::string_view bytes) {
  static const std::array<uint32_t, 256> table = [] {
    std::array<uint32_t, 256> t{};
    for (uint32_t i = 0; i < 256; ++i) {
      uint32_t c = i;
      for (int k = 0; k < 8; ++k) c = c & 1 ? 0xEDB88320u ^ (c >> 1) : c >> 1;
      t[i] = c;
    }
    return t;
  }();
  uint32_t c = 0xFFFFFFFFu;
  for (const unsigned char b : bytes) c = table[(c ^ b) & 0xFF] ^ (c >> 8);
  return c ^ 0xFFFFFFFFu;
}

namespace {

class Writer {
 public:
  void Byte(uint8_t b) { out_.push_back(char(b)); }
  void Fixed(uint64_t v, int bytes) {
    for (int i = 0; i < bytes; ++i) Byte(uint8_t(v >> (8 * i)));
  }
  // Seven bits a byte, lowest first, with the top bit set while more follow: 300 becomes 0xAC
  // 0x02. Zero still takes one byte.
  void Unsigned(uint64_t v) {
    while (v >= 0x80) {
      Byte(uint8_t(v | 0x80));
      v >>= 7;
    }
    Byte(uint8_t(v));
  }
  // Zigzag folds the sign into the lowest bit, so small moves either way stay short: 0, -1, 1, -2
  // become 0, 1, 2, 3.
  void Signed(int64_t v) { Unsigned((uint64_t(v) << 1) ^ uint64_t(v >> 63)); }
  void Text(const std::string& s) {
    Unsigned(s.size());
    out_ += s;
  }
  std::string& bytes() { return out_; }

 private:
  std::string out_;
};

// Reads with every failure kept: the first one wins and every read after it
// gives 0, so a caller checks once per record.
class Reader {
 public:
  explicit Reader(std::string_view in) : in_(in) {}
  bool failed() const { return !error_.empty(); }
  const std::string& error() const { return error_; }
  // Keeps only the first reason, so a later failure that merely follows from it cannot hide the
  // cause.
  void Fail(std::string why) {
    if (error_.empty()) error_ = std::move(why);
  }
  bool atEnd() const { return pos_ == in_.size(); }

  uint8_t Byte() {
    if (pos_ >= in_.size()) {
      Fail("the replay is cut short");
      return 0;
    }
    return uint8_t(in_[pos_++]);
  }
  uint64_t Fixed(int bytes) {
    uint64_t v = 0;
    for (int i = 0; i < bytes; ++i) v |= uint64_t(Byte()) << (8 * i);
    return v;
  }
  uint64_t Unsigned() {
    uint64_t v = 0;
    // Ten bytes are the most a 64-bit value needs (shifts 0 to 63), so a run of bytes with the top
    // bit set ends in a failure and not in an endless loop.
    for (int shift = 0; shift < 64; shift += 7) {
      const uint8_t b = Byte();
      if (failed()) return 0;
      v |= uint64_t(b & 0x7F) << shift;
      if (!(b & 0x80)) return v;
    }
    Fail("the replay is garbled (a number runs on)");
    return 0;
  }
  int64_t Signed() {
    const uint64_t u = Unsigned();
    // Undoes the zigzag: for 3, 3 >> 1 is 1 and the odd bit gives a mask of -1, so the result is 1
    // ^ -1 = -2.
    return int64_t(u >> 1) ^ -int64_t(u & 1);
  }
  // An unsigned value no larger than `max`.
  uint64_t Bounded(uint64_t max, const char* what) {
    const uint64_t v = Unsigned();
    if (v > max) Fail(std::string("the replay is garbled (") + what + " out of range)");
    // A refused value comes back as 0, so a caller may use it at once as a count or a length and
    // check for failure later.
    return failed() ? 0 : v;
  }
  int64_t SignedWithin(int64_t limit, const char* what) {
    const int64_t v = Signed();
    if (v > limit || v < -limit) Fail(std::string("the replay is garbled (") + what + " out of range)");
    return failed() ? 0 : v;
  }
  std::string Text(size_t max, const char* what) {
    const size_t n = size_t(Bounded(max, what));
    if (failed()) return {};
    // pos_ never passes the end, so this subtraction cannot wrap; the length is compared with what
    // is left before any byte is copied.
    if (in_.size() - pos_ < n) {
      Fail("the replay is cut short");
      return {};
    }
    std::string s(in_.substr(pos_, n));
    pos_ += n;
    return s;
  }

 private:
  std::string_view in_;
  size_t pos_ = 0;
  std::string error_;
};

// The kinds that carry a pointer move. Writer and reader both branch on this, so a change here
// changes the file's layout.
bool HasPixel(ReplayEvent::Kind k) {
  return k == ReplayEvent::Kind::Down || k == ReplayEvent::Kind::Move || k == ReplayEvent::Kind::Up;
}
}  // namespace

// Searching backwards from position 0 can match only at the very start, so this tests for a
// prefix: a key that has Board further in is still carried.
bool KeptOutOfReplays(const std::string& key) { return key.rfind("Replay", 0) == 0 || key.rfind("Board", 0) == 0; }

// Expects the events in frame order, since each frame is written as an unsigned step from the one
// before. The result ends with the checksum of all the bytes ahead of it.
std::string EncodeReplay(const Replay& r) {
  Writer w;
  for (const char c : kMagic) w.Byte(uint8_t(c));
  w.Byte(uint8_t(kReplayVersion));
  w.Fixed(r.content, 8);
  w.Unsigned(r.start.seed);
  w.Unsigned(uint64_t(r.start.mode));
  w.Unsigned(uint64_t(r.width));
  w.Unsigned(uint64_t(r.height));
  w.Signed(r.date);
  w.Unsigned(uint64_t(r.dayOfYear));
  w.Byte(uint8_t((r.pointerHeld ? 1 : 0) | (r.backHeld ? 2 : 0)));
  w.Signed(r.pointerX);
  w.Signed(r.pointerY);

  w.Unsigned(r.store.size());
  for (const auto& [key, value] : r.store) {
    w.Text(key);
    w.Byte(uint8_t(value.type()));
    switch (value.type()) {
      case PrefType::Int: w.Signed(std::get<int>(value.value)); break;
      case PrefType::Float: {
        // The float travels as its raw bits, so it comes back exactly as it was, with no rounding
        // through text.
        uint32_t bits = 0;
        const float f = std::get<float>(value.value);
        std::memcpy(&bits, &f, sizeof bits);
        w.Fixed(bits, 4);
        break;
      }
      case PrefType::String: w.Text(std::get<std::string>(value.value)); break;
    }
  }

  w.Unsigned(r.events.size());
  long frame = 0;
  // The first pointer event is measured from the pointer's position at the scene load. From 100,
  // 200 a move to 103, 198 is written as 3 and -2, one byte each.
  int64_t x = r.pointerX, y = r.pointerY;
  for (const ReplayEvent& e : r.events) {
    const uint64_t step = uint64_t(e.frame - frame);
    frame = e.frame;
    // The low three bits hold the kind and the high five the step, capped at 31. A Move 40 frames
    // on is 1 | 31 << 3 = 249, then the varint 9; a step of exactly 31 is followed by a 0, because
    // the reader always expects a varint after 31.
    w.Byte(uint8_t(uint32_t(e.kind) | (std::min<uint64_t>(step, kStepInByte) << 3)));
    if (step >= kStepInByte) w.Unsigned(step - kStepInByte);
    if (HasPixel(e.kind)) {
      w.Signed(e.x - x);
      w.Signed(e.y - y);
      x = e.x;
      y = e.y;
    } else if (e.kind == ReplayEvent::Kind::ScreenSize) {
      w.Unsigned(uint64_t(e.x));
      w.Unsigned(uint64_t(e.y));
    }
  }
  w.Unsigned(uint64_t(r.frames));
  w.Signed(r.outcome.score);
  w.Signed(r.outcome.coins);
  w.Signed(r.outcome.cuts);
  // The checksum is computed before Fixed appends its own four bytes, so it covers only what
  // precedes it.
  w.Fixed(ReplayChecksum(w.bytes()), 4);
  return std::move(w.bytes());
}

std::optional<Replay> DecodeReplay(std::string_view bytes, uint64_t content, std::string& error) {
  if (bytes.size() > kMaxReplayBytes) {
    error = "the replay is larger than " + std::to_string(kMaxReplayBytes) + " bytes";
    return std::nullopt;
  }
  if (bytes.size() < sizeof kMagic + 1 || std::memcmp(bytes.data(), kMagic, sizeof kMagic) != 0) {
    error = "not a Snipnet replay";
    return std::nullopt;
  }
  // Compared ahead of the checksum, so a file with another version byte gets that refusal whatever
  // the rest of its layout is.
  if (uint8_t(bytes[sizeof kMagic]) != kReplayVersion) {
    error = kOtherVersion;
    return std::nullopt;
  }
  if (bytes.size() < sizeof kMagic + 1 + 4) {
    error = "the replay is cut short";
    return std::nullopt;
  }
  // The size test above leaves at least the magic and the version in the body, so taking the part
  // after them below stays in range.
  const std::string_view body = bytes.substr(0, bytes.size() - 4);
  Reader check(bytes.substr(bytes.size() - 4));
  if (uint32_t(check.Fixed(4)) != ReplayChecksum(body)) {
    error = "the replay is damaged (its check does not match)";
    return std::nullopt;
  }

  Reader in(body.substr(sizeof kMagic + 1));
  Replay r;
  r.content = in.Fixed(8);
  if (r.content != content) {
    error = kOtherVersion;
    return std::nullopt;
  }
  r.start.seed = uint32_t(in.Bounded(std::numeric_limits<uint32_t>::max(), "seed"));
  r.start.mode = int(in.Bounded(kMaxMode, "mode"));
  r.width = int(in.Bounded(kMaxScreen, "screen"));
  r.height = int(in.Bounded(kMaxScreen, "screen"));
  r.date = long(in.SignedWithin(int64_t(1) << 40, "date"));
  r.dayOfYear = int(in.Bounded(366, "day"));
  const uint8_t flags = in.Byte();
  r.pointerHeld = flags & 1;
  r.backHeld = flags & 2;
  r.pointerX = int(in.SignedWithin(kMaxPixel, "pointer"));
  r.pointerY = int(in.SignedWithin(kMaxPixel, "pointer"));
  // Bounded sets only the upper limit, so a width or height of 0 has to be refused here.
  if (!in.failed() && (r.width < 1 || r.height < 1)) in.Fail("the replay is garbled (screen out of range)");

  const size_t keys = size_t(in.Bounded(kMaxStoreKeys, "store"));
  for (size_t i = 0; i < keys && !in.failed(); ++i) {
    std::string key = in.Text(kMaxKeyBytes, "key");
    const uint8_t type = in.Byte();
    PrefValue value;
    switch (type) {
      case uint8_t(PrefType::Int): {
        const int64_t v = in.SignedWithin(std::numeric_limits<int>::max(), "value");
        value.value = int(v);
        break;
      }
      case uint8_t(PrefType::Float): {
        const uint32_t bits = uint32_t(in.Fixed(4));
        float f = 0;
        std::memcpy(&f, &bits, sizeof f);
        // The game stores no infinity and no NaN, which would not even equal itself.
        if (!std::isfinite(f)) in.Fail("the replay is garbled (a stored value that is not a number)");
        value.value = f;
        break;
      }
      case uint8_t(PrefType::String): value.value = in.Text(kMaxTextBytes, "value"); break;
      default: in.Fail("the replay is garbled (a stored value of no known type)");
    }
    r.store.emplace_back(std::move(key), std::move(value));
  }

  // Each event costs at least a byte, so the count is bounded by what is left.
  const size_t events = size_t(in.Bounded(body.size(), "event count"));
  // The count is at most the body's size, itself under kMaxReplayBytes, so a forged count cannot
  // ask for unbounded memory.
  if (!in.failed()) r.events.reserve(events);
  long frame = 0;
  int64_t x = r.pointerX, y = r.pointerY;
  for (size_t i = 0; i < events && !in.failed(); ++i) {
    const uint8_t head = in.Byte();
    ReplayEvent e;
    // The eight kinds fill all the values of three bits, so no unknown kind can appear here; a
    // ninth would need a wider field.
    e.kind = ReplayEvent::Kind(head & 7);
    uint64_t step = head >> 3;
    // The extra step is bounded before it is added and the total is checked at every event, so the
    // sum cannot overflow.
    if (step == kStepInByte) step += in.Bounded(uint64_t(kMaxReplayFrames), "frame");
    frame += long(step);
    if (frame > kMaxReplayFrames) in.Fail("the replay is longer than " + std::to_string(kMaxReplayFrames) + " frames");
    // Later events may have a step of 0, sharing a frame with the one before, but the first needs
    // at least 1 because frames count from 1.
    if (frame < 1) in.Fail("the replay is garbled (an input before the game)");
    e.frame = frame;
    if (HasPixel(e.kind)) {
      // A move may span the whole range, from -kMaxPixel to kMaxPixel, hence twice the limit; the
      // resulting position is checked on its own.
      x += in.SignedWithin(2 * kMaxPixel, "pointer");
      y += in.SignedWithin(2 * kMaxPixel, "pointer");
      if (x > kMaxPixel || x < -kMaxPixel || y > kMaxPixel || y < -kMaxPixel)
        in.Fail("the replay is garbled (pointer out of range)");
      e.x = int(x);
      e.y = int(y);
    } else if (e.kind == ReplayEvent::Kind::ScreenSize) {
      e.x = int(in.Bounded(kMaxScreen, "screen"));
      e.y = int(in.Bounded(kMaxScreen, "screen"));
      if (!in.failed() && (e.x < 1 || e.y < 1)) in.Fail("the replay is garbled (screen out of range)");
    }
    r.events.push_back(e);
  }
  r.frames = long(in.Bounded(uint64_t(kMaxReplayFrames), "frames"));
  // Steps are never negative, so the last event has the highest frame and checking it covers them
  // all.
  if (!in.failed() && !r.events.empty() && r.events.back().frame > r.frames)
    in.Fail("the replay is garbled (an input after its end)");
  r.outcome.score = int(in.SignedWithin(std::numeric_limits<int>::max(), "score"));
  r.outcome.coins = int(in.SignedWithin(std::numeric_limits<int>::max(), "coins"));
  r.outcome.cuts = int(in.SignedWithin(std::numeric_limits<int>::max(), "cuts"));
  if (!in.failed() && !in.atEnd()) in.Fail("the replay is garbled (bytes past its end)");
  if (in.failed()) {
    error = in.error();
    return std::nullopt;
  }
  return r;
}

// Three bytes become four digits. One byte left over gives two digits and two give three, with no
// padding: M becomes TQ, Ma becomes TWE and Man becomes TWFu.
std::string Base64UrlEncode(std::string_view bytes) {
  static constexpr char kDigits[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789-_";
  std::string out;
  out.reserve((bytes.size() + 2) / 3 * 4);
  size_t i = 0;
  for (; i + 3 <= bytes.size(); i += 3) {
    const uint32_t v = uint32_t(uint8_t(bytes[i])) << 16 | uint32_t(uint8_t(bytes[i + 1])) << 8 | uint8_t(bytes[i + 2]);
    for (int k = 3; k >= 0; --k) out.push_back(kDigits[(v >> (6 * k)) & 63]);
  }
  const size_t left = bytes.size() - i;
  if (left > 0) {
    uint32_t v = uint32_t(uint8_t(bytes[i])) << 16;
    if (left == 2) v |= uint32_t(uint8_t(bytes[i + 1])) << 8;
    out.push_back(kDigits[(v >> 18) & 63]);
    out.push_back(kDigits[(v >> 12) & 63]);
    if (left == 2) out.push_back(kDigits[(v >> 6) & 63]);
  }
  return out;
}

// Takes the plain base64 digits + and / as well as - and _, and drops trailing padding. Any other
// character, a space or line break included, gives nothing; empty text gives an empty string.
std::optional<std::string> Base64UrlDecode(std::string_view text) {
  while (!text.empty() && text.back() == '=') text.remove_suffix(1);
  // A single digit after full groups of four holds six bits, too few for a byte, so no encoding
  // has this length.
  if (text.size() % 4 == 1) return std::nullopt;
  std::string out;
  out.reserve(text.size() * 3 / 4);
  uint32_t acc = 0;
  int bits = 0;
  for (const char c : text) {
    int v;
    if (c >= 'A' && c <= 'Z') v = c - 'A';
    else if (c >= 'a' && c <= 'z') v = c - 'a' + 26;
    else if (c >= '0' && c <= '9') v = c - '0' + 52;
    else if (c == '-' || c == '+') v = 62;
    else if (c == '_' || c == '/') v = 63;
    else return std::nullopt;
    // Bits already written out are left in acc and pushed off its top; only the lowest ones are
    // read. Up to four spare bits at the end are dropped.
    acc = (acc << 6) | uint32_t(v);
    bits += 6;
    if (bits >= 8) {
      bits -= 8;
      out.push_back(char((acc >> bits) & 0xFF));
    }
  }
  return out;
}

}  // namespace snipnet
