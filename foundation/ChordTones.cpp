#include "foundation/ChordTones.h"

unsigned snapToChordTone(unsigned note, unsigned root, unsigned type) {
  if (type >= kChordToneTypeCount) return note;
  // Unsigned arithmetic throughout: the interval is always a column 0..11.
  const unsigned interval = (note - root + 12u) % 12u;
  const unsigned octave = note / 12u * 12u;
  return chordToneTable[type][interval] + root + octave;
}
