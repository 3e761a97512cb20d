#pragma once
// A fingerprint of the content the game is built from: a game recorded with
// one content plays differently with another, so a replay names the content
// it was made with, and the day's network is drawn from it.
#include <cstdint>
#include <string>

namespace snipnet {

// FNV-1a over the name and bytes of every content file of `contentDir` (its
// JSON files and those of ui/, in name order). The same files give the same
// fingerprint on every platform.
uint64_t ContentFingerprint(const std::string& contentDir);

}  // namespace snipnet
