#pragma once
// Scene tags the playfield and the cut gesture look for.

namespace snipnet {

inline constexpr const char* kCanvasTag = "Canvas";
inline constexpr const char* kNetworkTag = "Graphs";
inline constexpr const char* kCutProbeTag = "SearchCut";

}  // namespace snipnet
