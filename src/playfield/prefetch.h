#pragma once
// Asking for memory a few steps ahead of a walk over objects scattered on the
// heap, so the walk does not wait on every one.
#include <cstddef>

namespace snipnet {

// How far ahead the network's walks over its nodes and segments ask.
inline constexpr size_t kPrefetchAhead = 8;

inline void PrefetchBytes(const void* at, size_t bytes) {
  const char* p = static_cast<const char*>(at);
  for (size_t offset = 0; offset < bytes; offset += 64) __builtin_prefetch(p + offset);
}

}  // namespace snipnet
