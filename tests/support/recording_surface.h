/*
 * Stores clears and lines in one list, in the order they were made, so two drawings can be
 * compared call by call. The filtered lines and their bits are worked out from that list each time
 * they are asked for.
 */
#pragma once

#include "code39/surface.h"
#include "support/upper_casings.h"

#include <string>
#include <vector>

// A surface that remembers every call, for comparing what is drawn.
class recording_surface : public code39::surface {
public:
  struct call {
    bool clear;
    int x1, y1, x2, y2;
    code39::color c;
    bool operator==(const call&) const = default;
  };

  explicit recording_surface(int scale_width = 5535) : width_(scale_width) {}

  // A clear has no coordinates or colour; fixed zeros make any two clears compare equal.
  void clear() override { calls.push_back({true, 0, 0, 0, 0, 0}); }
  void line(int x1, int y1, int x2, int y2, code39::color c) override {
    calls.push_back({false, x1, y1, x2, y2, c});
  }
  int scale_width() const override { return width_; }

  // Clears are dropped, so an index here, or in bits(), may differ from the one in calls.
  std::vector<call> lines() const {
    std::vector<call> out;
    for (const call& c : calls)
      if (!c.clear)
        out.push_back(c);
    return out;
  }

  // One character a line: '1' black, '0' white.
  std::string bits() const {
    std::string out;
    for (const call& c : lines())
      out += c.c == code39::black ? '1' : '0';
    return out;
  }

  std::vector<call> calls;

private:
  int width_;
};
