#pragma once
#include <string>

#include "platform/engine.h"

namespace snipnet {

// Registers the splash scene (build index 0) and the game scene (build index 1),
// built from the content folder.
void RegisterScenes(Engine& engine, const std::string& contentDir);

}  // namespace snipnet
