#pragma once
// One row of float values of a sequencer lane: a resizable array with lower
// and upper bounds and a default, an interpolating read cursor, a write
// cursor, range edits (shift up and down, rotate, jitter, randomise), a
// normalised view of its values (0..1 across min..max) and its own chunk
// record. The array holds count + 1 floats: the last mirrors value 0, so an
// interpolated read past the last value wraps to the first.
//
// The audio thread reads tables while the user-interface thread edits them.
// The flag word is atomic: a resize, a record read or a random pass raises
// `kBusy` (reads answer 0, writes are dropped), a table view raises
// `kViewLock` while it draws and a resize waits for it to clear. Values are
// read and stored one float at a time, atomically; the array itself (its
// address and count) changes only under the engine's hand-shake, which the
// caller of a resize or a record read keeps.

#include <atomic>
#include <cstdint>
#include <memory>
#include <vector>

#include "foundation/HvChunkableClass.h"

class HvChunk;
class HvSystemInfo;

/**
 * A lane table. Construction, resizes, record reads and the range edits run
 * on the user-interface side; reads (`readStep`, `readAt`, `readNormalised`,
 * `readAtCursor`) may run on the audio thread and allocate nothing.
 */
class HvTable : public HvChunkableClass {
 public:
  // Flag bits the table itself acts on (the others are the table view's).
  static constexpr uint32_t kBusy = 0x1;                ///< reads answer 0, writes are dropped
  static constexpr uint32_t kViewLock = 0x2;            ///< a view reads the values; resizes wait
  static constexpr uint32_t kInterpolate = 0x8;         ///< reads blend neighbouring values
  static constexpr uint32_t kNoEqualNeighbours = 0x1000;///< a write equal to its left neighbour moves by 0.0001
  static constexpr uint32_t kIntegerValues = 0x8000;    ///< normalised writes give whole numbers
  static constexpr uint32_t kShowReadCursor = 0x40000;  ///< the view marks the read position
  static constexpr uint32_t kRegisteredBuffer = 0x80000;///< the array is entered in the system's buffer list
  /** The flag word of a new table: interpolate, show read cursor and the view bits 0x80, 0x100, 0x20000. */
  static constexpr uint32_t kInitialFlags = 0x60188;

  /** Word 3 of a table record that carries a version word. */
  static constexpr int32_t kRecordMarker = -3456378;
  /** Version written into the record: values stored as they stand. */
  static constexpr int32_t kRecordVersion = 1;
  /** Result of `readChunk` when the record is taken (or read past). */
  static constexpr int kRecordRead = 1;
  /** Result of `readChunk` when the record does not fit or holds no values: nothing changed. */
  static constexpr int kRecordRefused = 3;

  /** `setSize` modes. */
  static constexpr int kFillWithDefault = 0;  ///< every value the default
  static constexpr int kKeepValues = 1;       ///< keep the first values, new ones the default
  static constexpr int kResample = 2;         ///< stretch or squeeze the old values over the new count

  /** Bounds 0..1, default 0, `size` values of 0 (none for 0), flag word `kInitialFlags`. */
  HvTable(HvSystemInfo* system, int size);
  /** Frees the values (leaving the buffer list when registered); no longer the copy source. */
  ~HvTable() override;

  HvTable(const HvTable&) = delete;
  HvTable& operator=(const HvTable&) = delete;

  // --- Record (chunk id 4) ---------------------------------------------------

  /**
   * Reads a table record: default, max, min, then either the marker, a version and a
   * count (values as they stand from version 1, normalised for version 0) or the count
   * of a record without marker (normalised values). The values go into this table's own
   * array. `kRecordRead`, or `kRecordRefused` (cursor back at the record, table unchanged)
   * when the count is below 1 or the values run past the chunk. With `skip` reads past.
   * A record of another size resizes the table (`ReadShape::fromRecord`), or
   * (`ReadShape::keepBuilt`) fills the steps both share, sets the table's other steps
   * to the default and reads past the rest.
   */
  int readChunk(HvChunk* chunk, bool skip) override;
  /** Appends default, max, min, the marker, version 1, count and the values (not the mirror). */
  void writeChunk(HvChunk* chunk) override;
  /** `writeNormalised`(i, values[i]) for every element. */
  void setNormalisedValues(const std::vector<float>& values) override;
  /**
   * Reads past three floats and one word, then appends this table's `count` floats to
   * `out` (read past them when null); fits a record without marker of this table's size.
   * A record that runs past the chunk appends nothing and leaves the chunk's overrun raised.
   */
  void readChunkValues(HvChunk* chunk, std::vector<float>* out) override;

  // --- Shape -----------------------------------------------------------------

  /**
   * Resizes to `n` values (nothing for n < 0 or n equal to the count): raises busy, waits
   * (yielding) for the view lock to clear, fills by `mode` (`kKeepValues`, `kResample`,
   * else the default), sets `length`, clamps every value to min..max, clears busy. n = 0
   * frees the values and leaves busy raised. User-interface side, under the hand-shake.
   */
  virtual void setSize(int n, int mode);
  /** `length` = beats, then `setSize`(beats · samples per beat / tick length, mode). */
  virtual void setLength(float beats, int mode);
  /** `setLength`(4 · x, mode). */
  virtual void setLengthTimesFour(float x, int mode);

  // --- Range edits (steps from..to-1, clamped to the table) ---------------------

  /** Adds 1.0 (0.05 on a 0..1 table) to steps from..to-1, each at most `max`. */
  virtual void shiftUp(int from, int to);
  /** Subtracts 1.0 (0.05 on a 0..1 table) from steps from..to-1, each at least `min`. */
  virtual void shiftDown(int from, int to);
  /** `setStep`(i, default) for every step. */
  virtual void resetToDefault();
  /** Marks the data as edited; a plain table does nothing. */
  virtual void markModified();

  // --- Reads (0.0 while busy; any thread) --------------------------------------------

  /** The value at the read cursor, always interpolated; 0 outside 0..count. */
  virtual float readAtCursor();
  /** Value i (0 outside 0..count-1); moves the read cursor to i. */
  virtual float readStep(int i);
  /** The value at position p (interpolated with `kInterpolate`, else truncated); moves the read cursor. */
  virtual float readAt(float position);

  // --- Writes (dropped while busy; index 0 also refreshes the mirror) ---------------

  /** Stores v at the write cursor (truncated), when it is within 0..count. */
  virtual void writeAtWriteCursor(float v);
  /** Stores v at step i (0..count-1); with `kNoEqualNeighbours` a value equal to its left neighbour moves by 0.0001. */
  virtual void setStep(int i, float v);
  /** This table's own `setStep` for steps first .. first+n-1 in order, from `values` (a row read from a record). */
  void setSteps(int first, const float* values, int n);
  /** Stores v at the write cursor into this table's own array (also on a table with rows). */
  virtual void writeOwnAtWriteCursor(float v);
  /** Rounds v to a whole number (ties to even) and stores it with `writeOwnAtWriteCursor`. */
  virtual void writeRoundedAtWriteCursor(float v);
  /** (value at p − min) / |max − min| clamped to 0..1; p truncated unless `kInterpolate`; 0 outside, or when max = min. */
  virtual float readNormalised(float position);
  /** Stores min + |max − min| · n (n clamped to 0..1) at step p; whole numbers with `kIntegerValues`. */
  virtual void writeNormalised(float position, float n);
  /** Off clears `kIntegerValues`; on rounds every value to a whole number within min..max and sets it. */
  virtual void setIntegerValues(bool on);
  /** The row edits act on; a plain table has one: 0. */
  virtual int getCurrentRow() const;
  /** Makes this table the source of the view's paste button. */
  virtual void markAsCopySource();
  /** Copies every value of the marked copy source, when it is another table of the same count. */
  virtual void pasteFromCopySource();

  // --- Non-virtual operations ---------------------------------------------------------

  /** Frees the array (leaving the buffer list when registered); count 0; busy left as it is. */
  void freeValues();
  /** Rotates steps from..e-1 (e = to, or count for 0) one step towards the start. */
  void rotateLeft(int from, int to);
  /** Rotates steps from..e-1 (e = to, or count for 0) one step towards the end. */
  void rotateRight(int from, int to);
  /**
   * Under busy, moves every normalised value by a random offset in −0.1..0.1 through the
   * virtual normalised read and write: on a table with rows they reach its current row;
   * on a plain table the busy flag drops the writes.
   */
  void jitter();
  /** Under busy, writes random normalised values within the system's random range (see `jitter`). */
  void randomize();
  /** Clean-up: clamps every value (the mirror too) to min..max. */
  void clampValues();
  /** Clean-up: every value outside min..max becomes the default. */
  void replaceOutOfRange();
  /** Clean-up with `kNoEqualNeighbours`: a value equal to its left neighbour moves by 0.0001. */
  void separateEqualNeighbours();
  /** Clean-up: steps from..to-1 (not step 0) become 0.1·left + 0.8·self + 0.1·right, in ascending order. */
  void smooth(int from, int to);

  /** Stores the first step the view shows, when 0 <= v <= count. */
  void setVisibleStart(float v);
  /** Stores the end of the range the view shows, when 0 <= v <= count. */
  void setVisibleEnd(float v);

  /** Number of values. */
  int getCount() const { return count; }
  /** Value i as stored, no busy test (0 outside 0..count; index count is the mirror). */
  float rawValue(int i) const {
    if (values == nullptr || i < 0 || i > count) return 0.0f;
    return valueAt(i);
  }
  /** Values 0..n-1 as stored into `out`, 0 for those beyond the count (all without values); no busy test. */
  void copyRawValues(float* out, int n) const;
  /** Appends the first `n` values as stored, as float words (0.0 past the count): a row of a record. */
  void writeValues(HvChunk& chunk, int n) const;
  /**
   * Stores v at step i (0..count-1, else nothing) as it stands: no busy test, no
   * neighbour rule; step 0 refreshes the mirror. For pastes between rows.
   */
  void setRawValue(int i, float v);
  /** True when every bit of `bits` is set in the flag word. */
  bool hasFlags(uint32_t bits) const { return (flags.load(std::memory_order_acquire) & bits) == bits; }
  /** The context the table was built with (may be null). */
  HvSystemInfo* getSystem() const { return system; }
  /** The table last marked as copy source, or null. */
  static HvTable* getTableCopySource() { return tableCopySource.load(); }

  // --- Fields the engine, the record readers and the table view use directly ---------

  /** Flag word (bits above); views raise and drop `kViewLock` with fetch_or / fetch_and. */
  std::atomic<uint32_t> flags{kInitialFlags};
  /** Position of the last read, read back by `readAtCursor` and watched by the view. */
  std::atomic<float> readCursor{0.0f};
  /** Position written by `writeAtWriteCursor` and its two variants. */
  std::atomic<float> writeCursor{0.0f};
  /** Height in pixels of the view's range strip. */
  int32_t rangeStripHeight = 10;
  /** Shortest range the view's range strip keeps, in steps. */
  int32_t minRangeLength = 1;
  /** Length in beats: count · tick length / samples per beat. */
  float length = 0.0f;
  float min = 0.0f;           ///< lower bound
  float max = 1.0f;           ///< upper bound
  float defaultValue = 0.0f;  ///< value of resets and new steps
  float visibleStart = 0.0f;  ///< first step the view shows
  float visibleEnd = 0.0f;    ///< end of the steps the view shows

 protected:
  /** For derived record kinds: the same table with another chunk id. */
  HvTable(HvSystemInfo* system, int size, int32_t chunkId);

  /** Value i, atomically (i within 0..count; no busy test). Inline: the control tick reads hundreds. */
  float valueAt(int i) const {
    return std::atomic_ref<float>(values[static_cast<size_t>(i)]).load(std::memory_order_relaxed);
  }
  /** Stores value i atomically; index 0 also refreshes the mirror. */
  void storeValue(int i, float v);
  /** True while `kBusy` is raised. */
  bool isBusy() const { return (flags.load(std::memory_order_acquire) & kBusy) != 0; }
  void raiseBusy() { flags.fetch_or(kBusy, std::memory_order_acq_rel); }
  void clearBusy() { flags.fetch_and(~kBusy, std::memory_order_acq_rel); }
  /** Spins, yielding, until no view holds the view lock. */
  void waitForViewLock() const;
  /** v clamped to min..max (NaN stays NaN). */
  float clampToBounds(float v) const;
  /** The interpolated value at p, which lies within 0..count. */
  float interpolatedAt(float p) const;
  /** Default, max and min as a record gives them. */
  void takeRecordBounds(float recordDefault, float recordMax, float recordMin);
  /** The whole steps of `beats` as a count, or -1 when it is no usable count. */
  static int stepsOf(float beats);
  /** (v + 0.5 in single precision) − 0.5, rounded to a whole number with ties to even. */
  static float roundedToWhole(float v);

  HvSystemInfo* system;

 private:
  void allocateValues(int n, int mode);
  void storeAtWriteCursor(float v);
  void shiftBy(int from, int to, bool up);
  /** Steps from..to-1 clamped to 0..count; false when empty. */
  bool clampRange(int& from, int& to) const;

  std::unique_ptr<float[]> values;
  int32_t count = 0;
  bool valuesRegistered = false;  // the array is entered in the system's buffer list

  static std::atomic<HvTable*> tableCopySource;
};
