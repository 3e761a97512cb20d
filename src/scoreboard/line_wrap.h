#pragma once
// Lines that come from the board (a refusal's reason) go onto labels that do
// not wrap by themselves: broken at spaces into a few lines of a label's width.
#include <string>
#include <string_view>

namespace snipnet {

// `text` in at most `lines` lines of at most `perLine` characters, broken
// at spaces where it can be; what does not fit ends in "...".
std::string WrapWords(std::string_view text, size_t perLine, size_t lines);

}  // namespace snipnet
