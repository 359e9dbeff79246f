#pragma once
// The colours of the window's artwork and the arithmetic on them (relative
// luminance and contrast ratio as the web's accessibility guidelines define
// them, which the labels are held to).

#include <algorithm>
#include <cmath>

#include <cairo.h>

/** An opaque 8-bit colour. */
struct Rgb {
  int red;
  int green;
  int blue;
};

constexpr bool operator==(Rgb a, Rgb b) { return a.red == b.red && a.green == b.green && a.blue == b.blue; }

/** Relative luminance 0..1 of `c`. */
inline double luminance(Rgb c) {
  auto linear = [](int channel) {
    const double v = channel / 255.0;
    return v <= 0.03928 ? v / 12.92 : std::pow((v + 0.055) / 1.055, 2.4);
  };
  return 0.2126 * linear(c.red) + 0.7152 * linear(c.green) + 0.0722 * linear(c.blue);
}

/** Contrast ratio 1..21 between two colours. */
inline double contrastRatio(Rgb a, Rgb b) {
  const double la = luminance(a);
  const double lb = luminance(b);
  return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

/** `c` with each channel moved towards `target` by `amount` (0 keeps c, 1 gives target). */
constexpr Rgb mix(Rgb c, Rgb target, double amount) {
  auto channel = [amount](int from, int to) { return static_cast<int>(from + (to - from) * amount + 0.5); };
  return {channel(c.red, target.red), channel(c.green, target.green), channel(c.blue, target.blue)};
}

/** `c` scaled towards white (amount > 0) or black (amount < 0). */
constexpr Rgb shade(Rgb c, double amount) {
  return amount >= 0 ? mix(c, {255, 255, 255}, amount) : mix(c, {0, 0, 0}, -amount);
}

inline void setSource(cairo_t* cr, Rgb c, double alpha = 1.0) {
  cairo_set_source_rgba(cr, c.red / 255.0, c.green / 255.0, c.blue / 255.0, alpha);
}

namespace palette {

// Grounds, from the deepest to the raised.
constexpr Rgb kWindow{24, 25, 28};      ///< the window's ground
constexpr Rgb kSection{32, 33, 37};     ///< a section panel
constexpr Rgb kRaised{44, 45, 50};      ///< raised parts: buttons at rest, panel headers
constexpr Rgb kMenu{54, 54, 57};        ///< menus and pop-up lists
constexpr Rgb kLane{36, 36, 36};        ///< lane ground
constexpr Rgb kDisplay{12, 14, 16};     ///< recessed displays
constexpr Rgb kInfoLine{14, 16, 19};    ///< the info line's strip
constexpr Rgb kRow{28, 29, 33};         ///< rows of marks and choice cells under the lanes
constexpr Rgb kBevelLight{74, 76, 84};  ///< the lit edge of raised parts
constexpr Rgb kBevelDark{10, 10, 12};   ///< the shadowed edge

// Inks.
constexpr Rgb kText{214, 216, 222};     ///< labels
constexpr Rgb kTextDim{172, 175, 182};  ///< secondary labels
constexpr Rgb kGlyph{208, 210, 216};    ///< the first picture font
constexpr Rgb kBlue{48, 156, 197};      ///< the lanes' accent
constexpr Rgb kGreen{64, 127, 86};      ///< the lanes' outline
constexpr Rgb kZone{135, 220, 226};     ///< zones, loop bars, the hover accent
constexpr Rgb kLamp{73, 212, 0};        ///< lamps and locked pads
constexpr Rgb kAmber{236, 168, 52};     ///< actions held, warnings
constexpr Rgb kRed{196, 56, 48};        ///< recording, muted steps

}  // namespace palette
