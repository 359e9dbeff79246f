#pragma once
// The one font of every text the window shows, in its bitmaps and drawn at
// run time: DejaVu Sans of Debian's fonts-dejavu-core, opened by its path
// (no font lookup, so the same glyphs on every machine with that package).

constexpr const char* kPinnedFontPath = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";
constexpr const char* kPinnedBoldFontPath = "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf";
