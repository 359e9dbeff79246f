#include "plugin/scales/ChordShapes.h"

#include <algorithm>

namespace {

unsigned readShape(const ChordShapeRows& table, unsigned type, int i) {
  const unsigned row = std::min(type, kChordShapeCount - 1);
  const int column = std::clamp(i, 0, 3);
  return table[row][static_cast<unsigned>(column)];
}

}  // namespace

unsigned chordShapeCount() { return kChordShapeCount; }

unsigned chordShapeInterval(unsigned type, int i) { return readShape(chordShapeTable, type, i); }

unsigned chordShapeIntervalCopy(unsigned type, int i) { return readShape(chordShapeTableCopy, type, i); }
