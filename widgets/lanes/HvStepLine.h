#pragma once
// The common part of the two sequencer lanes whose steps hold small whole
// numbers: button rows (`HvBtnLine`, each step a state 0..max) and list rows
// (`HvListLine`, each step the index of a choice). A line is a grid of
// rows × steps floats, one row per pattern. One row is current: it is edited,
// randomised, rotated and pasted. One is the play row, which the audio side
// copies each step. Both classes write the same chunk record and reach the
// copy buffer through their class's two stores.
//
// Threads: the audio side copies the play row and moves the row indices
// while the user-interface side (editor views, the parameter entry) edits the
// current row in place, one float at a time, without a lock. Shape changes
// (`setSize`, a record of another shape read with `ReadShape::fromRecord`)
// free rows: callers fence them with the engine hand-shake.

#include <algorithm>
#include <atomic>
#include <cstdint>
#include <memory>
#include <vector>

#include "foundation/HvChunkableClass.h"
#include "foundation/HvInitInterface.h"

class HvChunk;
class HvCopyHelper;
class HvSystemInfo;

/**
 * Rows × steps of per-step values with a current row and a play row. Step
 * indices and ranges are clamped to the line where they are used; row indices
 * are stored as set and clamped to 0..rowCount−1 where they are used.
 */
class HvStepLine : public HvChunkableClass, public HvInitInterface {
 public:
  /** Word 0 of the record: 91851533 (0x05798B0D). */
  static constexpr int32_t kRecordMarker = 91851533;
  /** Word 1 of the record. */
  static constexpr int32_t kRecordVersion = 1;
  /** Words before the values: marker, version, rows, steps, current row, max. */
  static constexpr int32_t kRecordHeaderWords = 6;
  /** `readChunk`'s answer for a record it refuses (the line and the cursor stay as they were). */
  static constexpr int kRecordRefused = 3;

  /** Leaves the lane list (when registered), then frees the rows. */
  ~HvStepLine() override;

  // --- Shape -----------------------------------------------------------------

  /**
   * Gives the line `rows` rows of `steps` values, every value `defaultValue`.
   * Nothing when the shape is already that. Sizes below 1, or no memory:
   * false and the line keeps its rows. Fence against the audio side.
   */
  bool setSize(int steps, int rows);
  /** Frees every row; the line then has no values until the next `setSize` (reads give 0, writes do nothing). */
  void freeRows();
  /** Steps per row. */
  int getSteps() const { return steps; }
  /** Number of rows (patterns). */
  int getRowCount() const { return rowCount; }

  // --- Rows and steps ------------------------------------------------------

  /** `currentRow` clamped to 0..rowCount−1: the row the edits act on. */
  int currentRowIndex() const;
  /** `playRow` clamped to 0..rowCount−1: the row `copyPlayRow` reads. */
  int playRowIndex() const;
  /**
   * Copies the play row into `out`, at most `capacity` values (the line's
   * steps when it has fewer); answers the number copied. Audio thread.
   */
  int copyPlayRow(float* out, int capacity) const;
  /** The values of row `row` (clamped), `getSteps()` of them; null without rows. Any thread. */
  const float* rowValues(int row) const;
  /** Value i of the current row; 0.0 for an i outside 0..steps−1. */
  float getStep(int i) const;
  /** Sets value i of the current row to `v` as given; nothing for an i outside 0..steps−1. */
  void setStep(int i, float v);

  // --- Lane commands (user-interface side; `randomize` also on the audio side for the random lane) ---

  /**
   * Draws every step of the current row: with `density` 0 one draw r, else a
   * first draw at or below `density` makes the step 0 and a second gives r;
   * the class maps r to a value. The shared generator is stepped on a local
   * copy and its state written back once.
   */
  void randomize() override;
  /**
   * The second random command: every non-zero step of the current row grows
   * by r · 0.5 · (max − 1); a result at or above `max` becomes 1, one at or
   * below 0 becomes max − 1. The fraction is kept. Generator as in `randomize`.
   */
  void varyChoices();
  /** Steps from..e−1 of the current row one step towards the start, the first to e−1; e = to, or for 0 the class's whole end. */
  void rotateLeft(int from, int to) override;
  /** Steps from..e−1 one step towards the end, the last to `from`; e = to, or `steps` for 0. */
  void rotateRight(int from, int to) override;
  /** With a copy key: the clone in the class's copy store under that key is replaced by a clone holding from..to. */
  void copy(int from, int to) override;
  /** With a copy key and a stored clone: the paste walk from the clone's current row into the current row. */
  void paste(int from, int to) override;
  /** The engine's per-lane copy: `copy` with the lane key and the class's lane store. */
  void copyLane(int from, int to);
  /** The engine's per-lane paste: `paste` with the lane key and the lane store; answers the next source step, −1 when nothing was pasted. */
  int pasteLane(int from, int to);
  /** A new unregistered line of the same class and shape with every value, the current row index, id and both keys; the caller owns it. */
  HvInitInterface* clone() override;

  // --- Record ----------------------------------------------------------------

  /**
   * Reads the record (marker and version are not checked). Refused, with the
   * line and the cursor left as they were and the answer `kRecordRefused`:
   * fewer than 6 words left, rows or steps below 1, more values than words
   * left, or no memory for a new shape. With `skip` the record is read past.
   * Otherwise the values are taken: a record of the line's own shape fills the
   * rows in place; another shape resizes the line (`ReadShape::fromRecord`) or
   * (`ReadShape::keepBuilt`) fills the cells both shapes share, sets the line's
   * other cells to `defaultValue` and reads past the rest. The record's
   * current row is dropped; its max is the class's to take. Answers 1.
   */
  int readChunk(HvChunk* chunk, bool skip) override;
  /** Appends the record: marker, version 1, rows, steps, current row, max's integer part, the values row by row. */
  void writeChunk(HvChunk* chunk) override;

  // --- Fields the owner sets directly ---------------------------------------

  /** Button lines: the highest state (values 0..max). List lines: the number of choices (values 0..max−1). */
  std::atomic<float> max{1.0f};
  /** Chance 0..1 that `randomize` makes a step 0. */
  float density = 0.0f;
  /** Value of new and reset steps. */
  float defaultValue = 0.0f;
  /** The row the edits act on (the engine's edit row); stored as set. */
  std::atomic<int> currentRow{0};
  /** The row copied for playback; stored as set. */
  std::atomic<int> playRow{0};
  /** The current row the last record read carried, as written (−1 before any; set to −1 by the owner to watch a read). */
  std::atomic<int> recordRow{-1};
  /** Not read by the line: the step the views highlight as playing. */
  std::atomic<int> playPosition{0};

 protected:
  /** `steps` × `rows` values of `defaultValue` (sizes below 1 taken as 1), id 0. Registration is the class's. */
  HvStepLine(HvSystemInfo* system, int steps, int rows, bool unregistered);

  /** The end `rotateLeft` takes for a `to` of 0. */
  virtual int rotateLeftWholeEnd() const = 0;
  /** The value `randomize` stores for the draw r (0..1). */
  virtual float randomValue(float r) const = 0;
  /** What the class does with the max word of a record it reads. */
  virtual void takeRecordMax(int32_t recordMax) = 0;
  /** The class's copy store (keyed by copy key). */
  virtual HvCopyHelper& copyStore() const = 0;
  /** The class's lane store (keyed by lane key). */
  virtual HvCopyHelper& laneStore() const = 0;
  /** A new unregistered line of the same class and shape; values are filled in by `clone`. */
  virtual HvStepLine* newLineOfSameShape() const = 0;

  /** Every value of every row := v. */
  void fillAllRows(float v);
  /** Every value of the current row := v. */
  void fillCurrentRow(float v);
  /** The current row's values, null without rows. */
  float* currentValues();
  /** The current row's values, null without rows. */
  const float* currentValues() const;

  HvSystemInfo* system;

 private:
  struct AlignedFree {
    void operator()(float* block) const;
  };
  using Row = std::unique_ptr<float[], AlignedFree>;
  using Grid = std::vector<Row>;

  /** `rows` rows of `steps` 16-byte aligned floats, every value `fill`; empty when memory runs out. */
  static Grid allocateGrid(int steps, int rows, float fill);
  /** Applies the record's values (counts already checked against the words left). */
  bool takeRecordValues(HvChunk& chunk, int recordRows, int recordSteps);
  /** Pastes from the clone under `key` in `store` (lane key when `byLaneKey`); −1 when there is none. */
  int pasteFrom(HvCopyHelper& store, bool byLaneKey, int32_t key, int from, int to);

  Grid rows;
  int steps = 0;
  int rowCount = 0;
};

// The play-row reads the control tick makes for each of its lines, inline.

inline int HvStepLine::playRowIndex() const { return std::clamp(playRow.load(), 0, std::max(rowCount - 1, 0)); }

inline const float* HvStepLine::rowValues(int row) const {
  if (rows.empty()) return nullptr;
  return rows[static_cast<size_t>(std::clamp(row, 0, static_cast<int>(rows.size()) - 1))].get();
}
