#pragma once
// The data of one continuous sequencer lane: a list of HvTable rows of equal
// length, one of which is current, with a fractional row position that lets
// reads blend the current row with the next. The engine selects the row that
// plays; the table view and the lane commands edit the current row. The
// object's own HvTable part sets the column count and carries the lane's
// default, bounds and flags; it is also a step-edit lane, so the global lane
// commands and the copy buffer reach it.
//
// Threads: the audio thread selects the row (`setRowPosition`) and reads it
// (`copyCurrentRowValues`, `readCurrentRowStep`, the blended reads); the
// user-interface side edits rows in place. Row reads and writes follow each
// row's own busy flag, never the lane's: `jitter` and `randomize` raise the
// lane's flag while they read and write the rows. Shape changes
// (`setRowCount`, `setSize`, a record of another shape) follow the lane's
// busy / view-lock hand-shake and are fenced by the engine's hand-shake.

#include <algorithm>
#include <atomic>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "foundation/HvInitInterface.h"
#include "widgets/lanes/HvTable.h"

class HvChunk;
class HvSystemInfo;

/** A lane table with rows (chunk id 5). */
class HvTableXY : public HvTable, public HvInitInterface {
 public:
  /** Word 0 of the row record. */
  static constexpr int32_t kRowRecordMagic = 666555777;
  /** Version written: raw values and the name. 1001 stored normalised values, 1000 and below no name. */
  static constexpr int32_t kRowRecordVersion = 1002;
  /** First word of an old kind of record that is read past and dropped (a table record with default 0.4). */
  static constexpr int32_t kDroppedRecordTag = 0x3ECCCCCD;

  /**
   * `columns` values per row, one row, name "Default", step-edit `id`; entered in
   * `system`'s lane list unless `unregistered` (clones).
   */
  HvTableXY(HvSystemInfo* system, int columns, int id, bool unregistered);
  /** Leaves the lane list, deletes the rows. */
  ~HvTableXY() override;

  // --- Record --------------------------------------------------------------------

  /**
   * Reads a row record (magic, version, default, max, min, columns, rows, the values
   * row by row, the name from version 1001). Everything is checked against the words
   * left before anything changes: columns or rows below 1, values or a name that run
   * past the chunk: `kRecordRefused`, lane and cursor as they were. The columns never
   * change the lane's count; the rows set the row count (`ReadShape::fromRecord`), or
   * (`ReadShape::keepBuilt`) rows and columns beyond the built lane are read past and
   * cells the record lacks take their row's default. With `skip` the record is read
   * past. A `kDroppedRecordTag` record is read past; any other record is taken as a
   * plain table record into the lane's own array.
   */
  int readChunk(HvChunk* chunk, bool skip) override;
  /** Appends the row record, version 1002, with every row's raw values and the name. */
  void writeChunk(HvChunk* chunk) override;
  /** Sets the name (null: empty). */
  void setName(const char* name) override;
  /** The name. */
  const std::string* getName() const override;

  // --- Table slots: shape on the lane and every row, edits on the current row ----------

  /** Resizes the lane's own array and every row. */
  void setSize(int n, int mode) override;
  /** Sets the lane's length in beats (lane and rows); then every row to the whole beats as steps. */
  void setLength(float beats, int mode) override;
  /** `setLength`(4 · x), then every row to the whole part of x as steps. */
  void setLengthTimesFour(float x, int mode) override;
  /** On the current row. */
  void shiftUp(int from, int to) override;
  /** On the current row. */
  void shiftDown(int from, int to) override;
  /** Appends "*" to the name unless it ends with one. */
  void markModified() override;
  /** The current and next row's `readAt`(read cursor), blended by the row position's fraction. */
  float readAtCursor() override;
  /** Moves the read cursor to i; the current and next row's `readStep`(i), blended. */
  float readStep(int i) override;
  /** Moves the read cursor to x; the current and next row's `readAt`(x), blended. */
  float readAt(float x) override;
  /** The current row's write at this lane's write cursor. */
  void writeAtWriteCursor(float v) override;
  /** On the current row. */
  void setStep(int i, float v) override;
  /** The current and next row's `readNormalised`, blended. */
  float readNormalised(float x) override;
  /** On the current row. */
  void writeNormalised(float x, float n) override;
  /** On the lane's own array and on every row. */
  void setIntegerValues(bool on) override;
  /** The row edits act on. */
  int getCurrentRow() const override;

  // --- Reads and writes of a given row ------------------------------------------------

  /** Moves the read cursor to x; row `row`'s `readAt`(x), the row clamped to the lane. */
  virtual float readAtInRow(float x, int row);
  /** Moves the read cursor to i; rows trunc(rowPos) and the next blended by rowPos's fraction (rowPos clamped to the rows). */
  virtual float readStepBetweenRows(int i, float rowPos);
  /** Moves the read cursor to column; that row's raw value (row 0 for a row outside; 0 outside the row). */
  virtual float getStepInRow(int column, int row);
  /** As `readStepBetweenRows` with each row's `readAt`(x). */
  virtual float readAtBetweenRows(float x, float rowPos);
  /** Row `row`'s `readNormalised`(x) (row 0 for a row outside). */
  virtual float readNormalisedInRow(float x, int row);
  /** Row `row`'s `setStep`, when 0 <= row < row count. */
  virtual void setStepInRow(int column, int row, float v);
  /**
   * The engine's per-lane copy: remembers the current row for a paste without key; with a
   * lane key, replaces this lane's clone in the table lane store by one holding from..to
   * and the current row. Answers the stored clone (the store owns it), null without one.
   */
  virtual HvTableXY* copyLane(int from, int to);
  /**
   * The engine's per-lane paste into the current row: without a lane key the remembered
   * row; with one, the stored clone's current row repeated over from..to (the whole lane
   * when they are equal). Answers the next source step, −1 when nothing came from a store.
   */
  virtual int pasteLane(int from, int to);

  // --- Step-edit interface ------------------------------------------------------------

  /** `resetToDefault` (the current row). */
  void initAll() override;
  /** `resetToDefault` (the current row). */
  void init() override;
  /** Remembers the current row; with a copy key, stores a clone holding from..to in the table copy store. */
  void copy(int from, int to) override;
  /**
   * Without a copy key, copies the remembered row into the current row. With one, each
   * row of the paste block holding the current row takes the stored clone's matching row,
   * repeated over from..to. Values are stored as they stand; rows outside either lane are skipped.
   */
  void paste(int from, int to) override;
  /** The table's random pass: the current row gets new values within the random range. */
  void randomize() override;
  /** The table's jitter pass on the current row. */
  void jitter() override;
  /** Rotates steps of the current row towards the start. */
  void rotateLeft(int from, int to) override;
  /** Rotates steps of the current row towards the end. */
  void rotateRight(int from, int to) override;
  /** A new unregistered lane with every row's values, the current row (rounded down to the paste block), id and keys. */
  HvInitInterface* clone() override;

  // --- Rows ------------------------------------------------------------------------

  /**
   * n rows (nothing for n < 1 or the same count): under busy, after the view lock clears,
   * builds rows of the lane's count with its bounds and flags; row r keeps old row r's
   * values as positions between the bounds, new rows hold their default 0. Lowers the
   * row position to n and the current row to n − 1 when they are beyond.
   */
  void setRowCount(int n);
  /** Selects the row that plays: for 0 <= p < row count, the row position and current row trunc(p); else nothing. Audio thread. */
  void setRowPosition(float p);
  /** Deletes every row (the row count becomes 0; reads answer 0). */
  void deleteRows();
  /** `setSize`(columns, mode), then `setRowCount`(rows). */
  void setShape(int columns, int rows, int mode);
  /** Copies the lane's count of the current row's raw values to `out` (0 past the row's end); no busy test. Audio thread. */
  void copyCurrentRowValues(float* out) const;
  /** Step i of the current row as `copyCurrentRowValues` gives it (0 outside the row or the lane's count), without copying the row. Audio thread. */
  float currentRowValue(int i) const;
  /** The current row's `readStep`(i), not blended. Audio thread. */
  float readCurrentRowStep(int i);
  /** Value 0 of the current and next row, blended by the row position's fraction. */
  float readFirstBlended();
  /** Row `row`'s `writeNormalised`(column, n) (row 0 for a row outside). */
  void writeNormalisedInRow(int column, int row, float n);

  int getRowCount() const { return static_cast<int>(rows.size()); }
  /** The current row, null without rows. */
  HvTable* currentRowTable() const;
  /** Row r, null outside (the owner sets the rows' bounds and flags through it). */
  HvTable* getRow(int r) const;
  float getRowPosition() const { return rowPosition.load(std::memory_order_relaxed); }
  int getLocalCopyRow() const { return localCopyRow; }
  /** Rows per paste block (below 1 counts as 1). */
  void setPasteBlock(int rowsPerBlock) { pasteBlock = rowsPerBlock; }
  int getPasteBlock() const { return pasteBlock; }

 private:
  int clampedCurrentRow() const;
  int blockSize() const { return pasteBlock < 1 ? 1 : pasteBlock; }
  template <typename Read>
  float blendCurrent(Read read) const;
  template <typename Read>
  float blendBetween(float rowPos, Read read) const;
  HvTable* rowOrFirst(int row) const;
  void pasteRememberedRow();

  std::vector<std::unique_ptr<HvTable>> rows;
  int32_t localCopyRow = 0;
  std::atomic<float> rowPosition{0.0f};
  std::atomic<int32_t> currentRow{0};
  std::string name = "Default";
  int32_t pasteBlock = 1;
};

// The row reads the control tick makes several times a tick, inline.

inline int HvTableXY::clampedCurrentRow() const {
  if (rows.empty()) return -1;
  return std::clamp(currentRow.load(std::memory_order_relaxed), 0, getRowCount() - 1);
}

inline HvTable* HvTableXY::currentRowTable() const {
  const int r = clampedCurrentRow();
  return r < 0 ? nullptr : rows[static_cast<size_t>(r)].get();
}

inline void HvTableXY::setRowPosition(float p) {
  if (!(p >= 0.0f && p < static_cast<float>(getRowCount()))) return;
  rowPosition.store(p, std::memory_order_relaxed);
  currentRow.store(static_cast<int32_t>(p), std::memory_order_relaxed);
}

inline float HvTableXY::currentRowValue(int i) const {
  const HvTable* row = currentRowTable();
  const int rowSteps = row != nullptr ? std::clamp(row->getCount(), 0, getCount()) : 0;
  return i >= 0 && i < rowSteps ? row->rawValue(i) : 0.0f;
}
