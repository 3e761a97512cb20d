#pragma once
// Which addresses an app may hand to the system's opener.
#include <initializer_list>
#include <string_view>

namespace snipnet {

// True for "<scheme>:<something>" with one of `schemes` (any case) and no
// spaces or control characters, so an opener cannot read it as anything else.
bool IsOpenableAddress(std::string_view address, std::initializer_list<std::string_view> schemes);

}  // namespace snipnet
