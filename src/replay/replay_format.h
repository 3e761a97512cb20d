#pragma once
// The replay file: small, versioned and checked. Little-endian, integers as
// LEB128 varints (signed ones zigzagged), a CRC-32 over everything before it
// at the end. A pointer event is a byte of kind and frame step and its move
// from the last pointer position, so a swipe costs about three bytes a frame.
// Every file is outside input: the reader bounds every count and refuses a
// file it cannot trust with one line, never a crash or a hang.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "replay/replay.h"

namespace snipnet {

inline constexpr int kReplayVersion = 1;
inline constexpr size_t kMaxReplayBytes = 1 << 20;
inline constexpr long kMaxReplayFrames = 60L * 60 * 60 * 4;  // four hours at 60 frames a second

std::string EncodeReplay(const Replay& replay);

// The refusal every mismatch of version or content gets.
inline constexpr const char* kOtherVersion = "made by another version of Snipnet";

// Reads a replay; nothing, with the reason in `error`, for a file that is not
// one. `content` is this build's fingerprint: a replay of other content is
// refused as of another version.
std::optional<Replay> DecodeReplay(std::string_view bytes, uint64_t content, std::string& error);

// The CRC-32 (IEEE) the file ends with, over the bytes before it.
uint32_t ReplayChecksum(std::string_view bytes);

// Base64url without padding, for links and for the store's text values.
std::string Base64UrlEncode(std::string_view bytes);
std::optional<std::string> Base64UrlDecode(std::string_view text);

}  // namespace snipnet
