#pragma once
// PNG bytes of a drawn picture, through libpng: 8-bit RGB or 8-bit RGBA as
// asked (straight alpha), fixed compression and no time stamp, so the same
// pixels always give the same bytes.

#include <cairo.h>

#include <string>

enum class PngChannels { Rgb, Rgba };

/** The PNG file of `surface` (an RGB24 or ARGB32 image surface) as bytes; throws std::runtime_error on failure. */
std::string encodePng(cairo_surface_t* surface, PngChannels channels);
