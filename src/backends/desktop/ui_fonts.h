#pragma once
// Finds the UI fonts, the DejaVu Sans faces: beside the installed content
// first (a package may carry its own copy), then through fontconfig, which
// knows where the system keeps them. Internal to the desktop backend.
#include <string>

#include "backends/gl/font_atlas.h"

namespace snipnet {

// Throws std::runtime_error naming the missing face and the Debian package
// that holds it when a face is found nowhere.
FontFiles FindUiFonts();

}  // namespace snipnet
