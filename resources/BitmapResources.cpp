// Lookup of the embedded PNG files by resource id.

#include "resources/BitmapResources.h"

#include "resources/EmbeddedBitmapBytes.h"

ResourceBytes findBitmapResource(int id) {
  if (id < kFirstBitmapId || id > kLastBitmapId) return {nullptr, 0};
  return kEmbeddedBitmapBytes[id - kFirstBitmapId];
}
