#pragma once
// Plans swipes from the `state` answer: across a segment clear of every
// node, over a coin, or through a node. Coordinates are pixels of a W x H
// screen with the origin at the top-left; the camera shows 10 world units
// from bottom to top.
#include <algorithm>
#include <cmath>
#include <optional>
#include <random>
#include <string>

#include <nlohmann/json.hpp>

namespace snipnet::testing {

struct Swipe {
  float x1, y1, x2, y2;
  std::string Command(int steps = 4) const {
    return "swipe " + std::to_string(x1) + " " + std::to_string(y1) + " " + std::to_string(x2) + " " +
           std::to_string(y2) + " " + std::to_string(steps);
  }
};

inline float SegmentPointDistance(float x1, float y1, float x2, float y2, float px, float py) {
  const float dx = x2 - x1, dy = y2 - y1, len2 = dx * dx + dy * dy;
  const float t = len2 > 0 ? std::clamp(((px - x1) * dx + (py - y1) * dy) / len2, 0.0f, 1.0f) : 0.0f;
  return std::hypot(px - (x1 + dx * t), py - (y1 + dy * t));
}

class SwipePlanner {
 public:
  SwipePlanner(const nlohmann::json& network, int w, int h) : net_(network), w_(w), h_(h) {}

  // Across the middle of a long segment, passing at least `clearance` world
  // units beyond every node's radius; none when no segment allows it.
  std::optional<Swipe> AcrossSegment(float clearance = 0.6f) const {
    for (const auto& seg : net_["segments"]) {
      const auto [ax, ay] = Node(seg[0].get<int>());
      const auto [bx, by] = Node(seg[1].get<int>());
      const float dx = bx - ax, dy = by - ay, len = std::hypot(dx, dy);
      if (len < 2.5f) continue;
      const float mx = (ax + bx) / 2, my = (ay + by) / 2, px = -dy / len * 0.5f, py = dx / len * 0.5f;
      if (std::abs(mx) > HalfWidth() - 0.4f || std::abs(my) > 4.4f) continue;
      if (Clear(mx - px, my - py, mx + px, my + py, clearance)) return ToPixels(mx - px, my - py, mx + px, my + py);
    }
    return std::nullopt;
  }

  // A short swipe over world point (x, y) clear of every node, trying a few
  // directions; `halfLength` world units either side of the point.
  std::optional<Swipe> Over(float x, float y, float clearance = 0.5f, float halfLength = 0.4f) const {
    for (int k = 0; k < 8; ++k) {
      const float a = float(k) * 3.14159265f / 8, ux = std::cos(a) * halfLength, uy = std::sin(a) * halfLength;
      if (Clear(x - ux, y - uy, x + ux, y + uy, clearance)) return ToPixels(x - ux, y - uy, x + ux, y + uy);
    }
    return std::nullopt;
  }

  // The swipe that crosses the most segments among random candidates inside
  // the play field (|y| < 3.5, clear of the HUD), each clear of every node.
  std::optional<Swipe> Widest(std::mt19937& rng, float clearance = 0.6f) const {
    std::uniform_real_distribution<float> ux(-HalfWidth() + 0.5f, HalfWidth() - 0.5f), uy(-3.5f, 3.5f),
        angle(0, 3.14159265f), length(1.0f, 3.0f);
    std::optional<Swipe> best;
    int bestCrossings = 0;
    for (int i = 0; i < 400; ++i) {
      const float cx = ux(rng), cy = uy(rng), a = angle(rng), l = length(rng) / 2;
      const float x1 = cx - std::cos(a) * l, y1 = cy - std::sin(a) * l, x2 = cx + std::cos(a) * l,
                  y2 = cy + std::sin(a) * l;
      if (std::abs(x1) > HalfWidth() - 0.3f || std::abs(x2) > HalfWidth() - 0.3f || std::abs(y1) > 3.5f ||
          std::abs(y2) > 3.5f || !Clear(x1, y1, x2, y2, clearance))
        continue;
      const int crossings = Crossings(x1, y1, x2, y2);
      if (crossings > bestCrossings) {
        bestCrossings = crossings;
        best = ToPixels(x1, y1, x2, y2);
      }
    }
    return best;
  }

  // Straight through node i.
  Swipe Through(int i) const {
    const auto [x, y] = Node(i);
    return ToPixels(x - 0.6f, y, x + 0.6f, y);
  }

  std::pair<float, float> Node(int i) const {
    const auto& p = net_["nodes"][size_t(i)]["pos"];
    return {p[0].get<float>(), p[1].get<float>()};
  }

 private:
  float HalfWidth() const { return 5.0f * float(w_) / float(h_); }
  int Crossings(float x1, float y1, float x2, float y2) const {
    auto side = [](float ax, float ay, float bx, float by, float px, float py) {
      return (bx - ax) * (py - ay) - (by - ay) * (px - ax);
    };
    int n = 0;
    for (const auto& seg : net_["segments"]) {
      const auto [ax, ay] = Node(seg[0].get<int>());
      const auto [bx, by] = Node(seg[1].get<int>());
      if (side(x1, y1, x2, y2, ax, ay) * side(x1, y1, x2, y2, bx, by) < 0 &&
          side(ax, ay, bx, by, x1, y1) * side(ax, ay, bx, by, x2, y2) < 0)
        ++n;
    }
    return n;
  }
  bool Clear(float x1, float y1, float x2, float y2, float clearance) const {
    for (size_t i = 0; i < net_["nodes"].size(); ++i) {
      const auto [nx, ny] = Node(int(i));
      if (SegmentPointDistance(x1, y1, x2, y2, nx, ny) <= net_["nodes"][i]["radius"].get<float>() + clearance)
        return false;
    }
    return true;
  }
  Swipe ToPixels(float x1, float y1, float x2, float y2) const {
    const float ppu = float(h_) / 10;
    return {w_ / 2 + x1 * ppu, h_ / 2 - y1 * ppu, w_ / 2 + x2 * ppu, h_ / 2 - y2 * ppu};
  }

  const nlohmann::json& net_;
  int w_, h_;
};

}  // namespace snipnet::testing
