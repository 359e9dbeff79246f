#pragma once
// The pattern that plays: the pattern sequencer (a chain of up to eight
// slots, each playing its pattern for (repeats + 1) · slot steps), the
// pattern picked by a held key, or, while the lock is set, the pattern
// chosen in the editor's pattern selector.

/** The chain's lanes: the pattern and repeat count of each slot and the loop range over the slots. */
class PatternChainSource {
 public:
  static constexpr int kSlotCount = 8;
  /** The pattern of `slot` (0..7), as stored. */
  virtual float slotPattern(int slot) const = 0;
  /** The repeat count of `slot` (0..7), as stored. */
  virtual float slotRepeats(int slot) const = 0;
  /** The chain's loop range: its first and last slot as stored; false when there is none. */
  virtual bool slotRange(float& first, float& last) const = 0;

 protected:
  ~PatternChainSource() = default;
};

/** What the chain reads in a tick. */
struct ChainInputs {
  float positionOdd = 0.0f;         ///< the step parity: each change is one step
  float playButton = 0.0f;
  float retrigger = 0.0f;
  float patternSeqOn = 0.0f;        ///< 1: the chain chooses the pattern
  float slotSteps = 1.0f;           ///< steps per slot and repeat
  float keySelectedPattern = 0.0f;  ///< the held key's pattern
  float lockButton = 0.0f;          ///< the lock control's left button
  float pickedPattern = 0.0f;       ///< the pattern selector's pattern
};

/** The chain's state. Audio thread only; allocates nothing. */
class PatternChain {
 public:
  /** One tick: answers the pattern that plays, 0..15. */
  int run(const ChainInputs& in, const PatternChainSource& source);

  float slotChanges = 0.0f;   ///< steps counted in the current slot
  float slotAdvance = 0.0f;   ///< 1 for the tick a slot ends
  float slotCounter = 0.0f;
  float slotFirst = 0.0f;
  float patternSlotCount = 8.0f;
  float slotIndex = 0.0f;
  float locked = 0.0f;        ///< 1 while the lock holds the picked pattern
  int pattern = 0;

 private:
  void readSlotRange(const PatternChainSource& source);

  float lastOdd_ = 0.0f;
  float lastAdvanceSum_ = 0.0f;
  float lastPlay_ = 0.0f;
  float lastRetrigger_ = 0.0f;
  float lastLockButton_ = 0.0f;
};
