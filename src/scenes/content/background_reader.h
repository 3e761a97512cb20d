#pragma once
// Reads the background shapes' values from content/background.json.
#include <string>

#include "presentation/background_content.h"

namespace snipnet {

// Throws std::runtime_error naming the file and the entry when the file is bad.
BackgroundContent LoadBackgroundContent(const std::string& path);

}  // namespace snipnet
