#pragma once
// The contact sheet: one picture showing every bitmap of the window with its
// id, size and frame layout, for people choosing or checking artwork.

#include <memory>
#include <string>
#include <vector>

#include "resources/artwork/BitmapCanvas.h"

class ArtworkFonts;

/** The sheet of `bitmaps` (in id order) as PNG bytes. */
std::string contactSheetPng(const std::vector<std::unique_ptr<BitmapCanvas>>& bitmaps, const ArtworkFonts& fonts);
