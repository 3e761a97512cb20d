#pragma once
// Asking for memory a few steps ahead of a walk over objects scattered on the
// heap, so the walk does not wait on every one.
#include <cstddef>
#include <cstdint>

namespace snipnet {

// How far ahead the network's walks over its nodes and segments ask.
inline constexpr size_t kPrefetchAhead = 8;

// An object's placement and activity lead it and fit in this many bytes.
inline constexpr size_t kPlacementBytes = 64;

// Every cache line that [at, at + bytes) touches.
inline void PrefetchBytes(const void* at, size_t bytes) {
  constexpr size_t kLine = 64;
  const char* p = static_cast<const char*>(at);
  const char* end = p + bytes;
  for (const char* line = p - (reinterpret_cast<uintptr_t>(p) % kLine); line < end; line += kLine)
    __builtin_prefetch(line);
}

}  // namespace snipnet
