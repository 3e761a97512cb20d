#pragma once
// Where an installed copy of the game keeps its data: beside the program,
// in ../share/snipnet of the folder holding it, so an installed tree works
// wherever it is moved. Usable without a window.
#include <string>

namespace snipnet {

// The folder of the running program (no trailing separator), or empty when
// the system does not tell.
std::string ProgramFolder();
// ProgramFolder()/../share/snipnet, normalised; empty when the program folder is unknown.
std::string InstalledDataFolder();

}  // namespace snipnet
