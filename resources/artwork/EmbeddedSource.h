#pragma once
// Writes the C++ source that embeds the generated PNG files: one byte array
// per bitmap and the table kEmbeddedBitmapBytes (resources/EmbeddedBitmapBytes.h).

#include <string>
#include <vector>

/** The source text for `pngFiles`, entry i holding the bytes of resource id 1000 + i. */
std::string embeddedBitmapSource(const std::vector<std::string>& pngFiles);
