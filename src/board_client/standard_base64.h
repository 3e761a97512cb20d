#pragma once
// Standard base64 (RFC 4648, with '+', '/' and padding), as the board takes
// a run's replay.
#include <optional>
#include <string>
#include <string_view>

namespace snipnet {

std::string StandardBase64Encode(std::string_view bytes);
// Nothing for a text that is not padded standard base64.
std::optional<std::string> StandardBase64Decode(std::string_view text);

}  // namespace snipnet
