#pragma once
// Reads the themes and their prices from content/themes.json.
#include <string>

#include "themes/theme_catalog.h"

namespace snipnet {

// Reads the catalogue. Throws std::runtime_error with one message naming the
// file and the entry (e.g. "themes[3].colors.colorLines") when the file is bad.
ThemeCatalog LoadThemeCatalog(const std::string& path);
// The same from JSON text; `source` names it in error messages.
ThemeCatalog ParseThemeCatalog(const std::string& text, const std::string& source);

}  // namespace snipnet
