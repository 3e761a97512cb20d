#pragma once
// A hint that memory is about to be read, for walks whose next items lie
// scattered over the heap; nothing where the compiler offers no such hint.
namespace snipnet {

inline void PrefetchForRead(const void* address) {
#if defined(__GNUC__) || defined(__clang__)
  __builtin_prefetch(address, 0, 3);
#else
  (void)address;
#endif
}

}  // namespace snipnet
