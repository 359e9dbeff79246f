#include "foundation/ChordAnalyse.h"

#include <cstddef>

#include "foundation/ChordPatterns.h"
#include "foundation/ChordTones.h"

const std::array<const char*, 12> chordTypeNames = {
    "Dur", "Moll", "Dur+", "Min-", "Maj", "Min", "Maj7", "Min7", "k6Plus", "k6Minus", "k9", "?"};

const std::array<const char*, 13> noteNames = {
    "C", "C#", "D", "D#", "E", "F", "F#", "G", "G#", "A", "A#", "H", "?"};

ChordAnalyse::ChordAnalyse() { reset(); }

int ChordAnalyse::reset() {
  rootValue = static_cast<float>(kNoRoot);
  typeValue = static_cast<float>(kNoType);
  pitchMask = 0;
  root = kNoRoot;
  type = kNoType;
  return 0;
}

int ChordAnalyse::addNote(unsigned note) {
  pitchMask = static_cast<uint16_t>(pitchMask | (1u << (note % 12)));
  return analyse();
}

int ChordAnalyse::analyse() {
  // With no note at all the shift loop would run out at 13 and name a root of
  // 13 mod 12, a "C#" nobody played; an empty mask is no chord.
  if ((pitchMask & 0x0FFF) == 0) {
    reset();
    return root;
  }
  unsigned m = pitchMask;
  unsigned lowest = 0;
  while ((m & 1u) == 0 && lowest < 13) {
    m >>= 1;
    ++lowest;
  }
  unsigned chordType = kNoType;
  unsigned offset = 0;
  for (const ChordPattern& pattern : chordPatterns) {
    if (pattern.mask == m) {
      chordType = pattern.type;
      offset = pattern.rootOffset;
      break;
    }
  }
  root = static_cast<uint8_t>((lowest + offset) % 12);
  type = static_cast<uint8_t>(chordType);
  rootValue = static_cast<float>(root);
  typeValue = static_cast<float>(type);
  return root;
}

const char* ChordAnalyse::chordTypeName(int type) {
  if (type < 0 || type > 11) return chordTypeNames[kNoType];
  return chordTypeNames[static_cast<size_t>(type)];
}

const char* ChordAnalyse::rootName() const { return noteNames[root <= kNoRoot ? root : kNoRoot]; }

const char* ChordAnalyse::typeName() const { return chordTypeName(type); }

unsigned ChordAnalyse::snapToChord(unsigned note) const {
  if (root == kNoRoot || type == kNoType) return note;
  return snapToChordTone(note, root, type);
}
