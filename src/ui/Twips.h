#pragma once

// The windows' geometry is given in twips; Qt places in device-independent pixels, 15 twips
// each.

#include <QRect>

namespace ui {

inline constexpr int kTwipsPerPixel = 15;

constexpr int toPixels(int twips) {
  return (twips + (twips >= 0 ? kTwipsPerPixel / 2 : -kTwipsPerPixel / 2)) / kTwipsPerPixel;
}
constexpr int toTwips(int pixels) { return pixels * kTwipsPerPixel; }

inline QRect twipsRect(int left, int top, int width, int height) {
  return {toPixels(left), toPixels(top), toPixels(width), toPixels(height)};
}

}  // namespace ui
