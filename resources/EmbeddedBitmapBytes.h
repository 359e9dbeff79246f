#pragma once
// The generated table of embedded PNG files, entry i for resource id 1000 + i
// (written by the artwork generator into the build tree).

#include "resources/BitmapResources.h"
#include "resources/BitmapTable.h"

extern const ResourceBytes kEmbeddedBitmapBytes[kBitmapCount];
