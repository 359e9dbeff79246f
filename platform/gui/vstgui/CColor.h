#pragma once
// A colour of the GUI toolkit stand-in: 8-bit red, green, blue and alpha.
// Fills, frames, lines and texts draw the colour opaque whatever its alpha;
// only bitmaps composite by alpha (see CDrawContext, CBitmap).

#include <cstdint>

/** A colour (red, green, blue, alpha), 0 to 255 each; a plain value. */
struct CColor {
  std::uint8_t red = 0;
  std::uint8_t green = 0;
  std::uint8_t blue = 0;
  std::uint8_t alpha = 255;

  constexpr bool operator==(const CColor& other) const = default;
};

/** A colour from its channels (alpha 255 unless given). */
constexpr CColor MakeCColor(std::uint8_t red = 0, std::uint8_t green = 0, std::uint8_t blue = 0,
                            std::uint8_t alpha = 255) {
  return CColor{red, green, blue, alpha};
}

inline constexpr CColor kBlackCColor{0, 0, 0, 255};
inline constexpr CColor kWhiteCColor{255, 255, 255, 255};
inline constexpr CColor kGreyCColor{127, 127, 127, 255};
inline constexpr CColor kRedCColor{255, 0, 0, 255};
inline constexpr CColor kGreenCColor{0, 255, 0, 255};
inline constexpr CColor kBlueCColor{0, 0, 255, 255};
inline constexpr CColor kTransparentCColor{255, 255, 255, 0};
