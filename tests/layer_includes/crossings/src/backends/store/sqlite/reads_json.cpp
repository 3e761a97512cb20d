#include <nlohmann/json.hpp>  // the SQLite store reads no JSON
