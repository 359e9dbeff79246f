#pragma once
// The state records of the editor's two mouse areas: the fully assigned
// keyboard (index 548) and the pattern lock (index 358). Each stands for six
// engine floats that the model build points its targets at.

#include "foundation/HvMouseAreaChunk.h"

/** Both records, targets null until the model build links them. Constructing thread. */
struct MouseAreaRecords {
  HvMouseAreaChunk keyboardArea;     ///< index 548
  HvMouseAreaChunk patternLockArea;  ///< index 358
};
