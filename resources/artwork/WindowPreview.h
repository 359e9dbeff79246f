#pragma once
// A preview of the whole window put together from the bitmaps: the
// background with the controls at their places in sample states, once with
// the settings page and once with the synthesizer page. For people checking
// the artwork before the editor draws it.

#include <memory>
#include <string>
#include <vector>

#include "resources/artwork/BitmapCanvas.h"

class ArtworkFonts;

/** The preview as PNG bytes; `bitmaps` holds every bitmap in id order. */
std::string windowPreviewPng(const std::vector<std::unique_ptr<BitmapCanvas>>& bitmaps, const ArtworkFonts& fonts,
                             bool synthesizerPage);
