#pragma once
// Bytes from the system's own random source, for what must not be guessed
// (the scores board's player key): the kernel's getrandom natively, and the
// browser's crypto.getRandomValues on the page (Emscripten's getentropy).
// Never the engine's generator, whose sequence follows from a game's seed.
#include <cstddef>
#include <string>

namespace snipnet {

// `count` random bytes; throws std::runtime_error when the source fails.
std::string SecureRandomBytes(size_t count);

// The same as lowercase hexadecimal digits, two a byte.
std::string SecureRandomHex(size_t bytes);

}  // namespace snipnet
