#pragma once
// The window's bitmaps as PNG files embedded in the program: the build
// generates them (resources/artwork) and links their bytes in here.

#include <cstddef>

/** Bytes of one embedded PNG file; never freed, valid for the program's lifetime. */
struct ResourceBytes {
  const unsigned char* data;
  std::size_t size;
};

/** The PNG bytes of bitmap `id`; {nullptr, 0} outside 1000..1124. Any thread. */
ResourceBytes findBitmapResource(int id);
