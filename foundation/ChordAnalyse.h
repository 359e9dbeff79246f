#pragma once
// Chord recognition from the pitch classes played: each added note sets its
// bit in a 12-bit mask, and the mask, seen from its lowest pitch class, is
// matched against a short list of interval patterns (triads, their
// inversions, sevenths). Names follow German usage: "Dur", "Moll", "H" for B.

#include <array>
#include <cstdint>

/** Chord type names by type number 0..11 ("?" = not recognised). */
extern const std::array<const char*, 12> chordTypeNames;
/** Note names by pitch class 0..11 (0 = C); entry 12 ("?") stands for none. */
extern const std::array<const char*, 13> noteNames;

/**
 * Recognises root and type of the chord made of every pitch class added since
 * the last reset. Owned by each HvSystemInfo; not thread-safe (one writer).
 */
class ChordAnalyse {
 public:
  static constexpr uint8_t kNoRoot = 12;
  static constexpr uint8_t kNoType = 11;

  /** Empty mask, no root (12), no type (11). */
  ChordAnalyse();
  /** Owns nothing; virtual so that an analyser deleted through a base pointer is freed whole. */
  virtual ~ChordAnalyse() = default;

  /** Forgets every note: no root, no type, empty mask. Answers 0. */
  int reset();

  /** Adds the pitch class of MIDI note `note` (any octave), then analyses. Answers the root 0..12. */
  int addNote(unsigned note);

  /** Matches the mask against the chord patterns; sets root and type. Answers the root 0..11, 12 for an empty mask. */
  int analyse();

  /** Name of chord type `type`; outside 0..11 the "?" of type 11. */
  static const char* chordTypeName(int type);

  /** Note name of the current root, "?" when there is none. */
  const char* rootName() const;

  /** Name of the current chord type, "?" when there is none. */
  const char* typeName() const;

  /**
   * `note` moved onto a tone of the current chord (snapToChordTone with this
   * root and type); unchanged while no chord is known or the type has no
   * chord-tone row ("k9").
   */
  unsigned snapToChord(unsigned note) const;

  float rootValue;    ///< root as a float; 12.0 = none
  float typeValue;    ///< type as a float; 11.0 = none
  uint16_t pitchMask; ///< bit n set once pitch class n was added
  uint8_t root;       ///< pitch class 0..11, 12 = none
  uint8_t type;       ///< chord type 0..10, 11 = none
};
