#include <nlohmann/json.hpp>  // the game library is JSON-free
