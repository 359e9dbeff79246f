#include "widgets/lanes/HvStepLine.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <limits>
#include <new>

#include "foundation/HvChunk.h"
#include "foundation/HvCopyHelper.h"
#include "foundation/HvFileio.h"
#include "foundation/LibraryRandom.h"
#include "foundation/PasteWalk.h"

namespace {

// The record keeps max as a whole number; a max beyond the word's range (or
// NaN) must not make the conversion undefined.
int32_t integerPart(float value) {
  if (!(value == value)) return 0;
  if (value >= static_cast<float>(std::numeric_limits<int32_t>::max())) return std::numeric_limits<int32_t>::max();
  if (value <= static_cast<float>(std::numeric_limits<int32_t>::min())) return std::numeric_limits<int32_t>::min();
  return static_cast<int32_t>(value);
}

}  // namespace

void HvStepLine::AlignedFree::operator()(float* block) const { alignedFree(block); }

HvStepLine::HvStepLine(HvSystemInfo* system, int steps, int rows, bool unregistered)
    : HvChunkableClass(kChunkIdDefault), HvInitInterface(0, unregistered), system(system) {
  if (!setSize(std::max(steps, 1), std::max(rows, 1))) throw std::bad_alloc();
}

HvStepLine::~HvStepLine() {
  // Out of the lane list first, so no walk can reach a line without rows.
  unregister();
  freeRows();
}

HvStepLine::Grid HvStepLine::allocateGrid(int steps, int rows, float fill) {
  Grid grid;
  grid.reserve(static_cast<size_t>(rows));
  for (int r = 0; r < rows; ++r) {
    Row row(alignedAllocFloats(steps));
    if (!row) return Grid();
    std::fill(row.get(), row.get() + steps, fill);
    grid.push_back(std::move(row));
  }
  return grid;
}

bool HvStepLine::setSize(int newSteps, int newRows) {
  if (newSteps < 1 || newRows < 1) return false;
  if (newSteps == steps && newRows == rowCount && !rows.empty()) return true;
  Grid grid = allocateGrid(newSteps, newRows, defaultValue);
  if (grid.empty()) return false;
  rows = std::move(grid);
  steps = newSteps;
  rowCount = newRows;
  return true;
}

void HvStepLine::freeRows() { rows.clear(); }

int HvStepLine::currentRowIndex() const { return std::clamp(currentRow.load(), 0, std::max(rowCount - 1, 0)); }


float* HvStepLine::currentValues() { return rows.empty() ? nullptr : rows[static_cast<size_t>(currentRowIndex())].get(); }

const float* HvStepLine::currentValues() const {
  return rows.empty() ? nullptr : rows[static_cast<size_t>(currentRowIndex())].get();
}

void HvStepLine::fillAllRows(float v) {
  for (auto& row : rows) std::fill(row.get(), row.get() + steps, v);
}

void HvStepLine::fillCurrentRow(float v) {
  if (float* row = currentValues()) std::fill(row, row + steps, v);
}

int HvStepLine::copyPlayRow(float* out, int capacity) const {
  const float* row = rowValues(playRowIndex());
  if (out == nullptr || row == nullptr || capacity <= 0) return 0;
  const int count = std::min(capacity, steps);
  std::copy(row, row + count, out);
  return count;
}

float HvStepLine::getStep(int i) const {
  const float* row = currentValues();
  return row != nullptr && i >= 0 && i < steps ? row[i] : 0.0f;
}

void HvStepLine::setStep(int i, float v) {
  float* row = currentValues();
  if (row != nullptr && i >= 0 && i < steps) row[i] = v;
}

void HvStepLine::randomize() {
  float* row = currentValues();
  if (row == nullptr) return;
  int32_t seed = getRandomSeed();
  for (int i = 0; i < steps; ++i) {
    float r = randomUnitStep(seed, 0);
    if (density != 0.0f) {
      if (r <= density) {
        row[i] = 0.0f;
        continue;
      }
      r = randomUnitStep(seed, 0);
    }
    row[i] = randomValue(r);
  }
  setRandomSeed(seed);
}

void HvStepLine::varyChoices() {
  float* row = currentValues();
  if (row == nullptr) return;
  const float top = max.load();
  int32_t seed = getRandomSeed();
  for (int i = 0; i < steps; ++i) {
    if (row[i] == 0.0f) continue;
    const float v = row[i] + randomUnitStep(seed, 0) * 0.5f * (top - 1.0f);
    if (v >= top) {
      row[i] = 1.0f;
    } else if (v <= 0.0f) {
      row[i] = top - 1.0f;
    } else {
      row[i] = v;
    }
  }
  setRandomSeed(seed);
}

void HvStepLine::rotateLeft(int from, int to) {
  float* row = currentValues();
  if (row == nullptr) return;
  const int begin = std::clamp(from, 0, steps);
  const int end = std::clamp(to == 0 ? rotateLeftWholeEnd() : to, 0, steps);
  if (end - begin < 2) return;
  const float first = row[begin];
  std::memmove(row + begin, row + begin + 1, static_cast<size_t>(end - begin - 1) * sizeof(float));
  row[end - 1] = first;
}

void HvStepLine::rotateRight(int from, int to) {
  float* row = currentValues();
  if (row == nullptr) return;
  const int begin = std::clamp(from, 0, steps);
  const int end = std::clamp(to == 0 ? steps : to, 0, steps);
  if (end - begin < 2) return;
  const float last = row[end - 1];
  std::memmove(row + begin + 1, row + begin, static_cast<size_t>(end - begin - 1) * sizeof(float));
  row[begin] = last;
}

void HvStepLine::copy(int from, int to) {
  if (hasCopyKey()) copyStore().storeClone(this, from, to);
}

void HvStepLine::copyLane(int from, int to) {
  if (hasLaneKey()) laneStore().storeCloneByLaneKey(this, from, to);
}

void HvStepLine::paste(int from, int to) {
  if (hasCopyKey()) pasteFrom(copyStore(), false, copyKey, from, to);
}

int HvStepLine::pasteLane(int from, int to) {
  return hasLaneKey() ? pasteFrom(laneStore(), true, laneKey, from, to) : -1;
}

int HvStepLine::pasteFrom(HvCopyHelper& store, bool byLaneKey, int32_t key, int from, int to) {
  const auto lock = store.hold();  // the clone stays alive while it is read
  HvInitInterface* stored = byLaneKey ? store.findByLaneKey(key) : store.find(key);
  const auto* source = dynamic_cast<const HvStepLine*>(stored);
  float* row = currentValues();
  if (source == nullptr || row == nullptr) return -1;
  const float* sourceRow = source->rowValues(source->currentRowIndex());
  if (sourceRow == nullptr) return -1;
  PasteWalk walk(from, to, steps, *source, source->steps);
  for (int i = walk.begin(); i < walk.end(); ++i) {
    row[i] = sourceRow[walk.source()];
    walk.advance();
  }
  return walk.source();
}

HvInitInterface* HvStepLine::clone() {
  HvStepLine* copy = newLineOfSameShape();
  for (size_t r = 0; r < rows.size() && r < copy->rows.size(); ++r) {
    std::copy(rows[r].get(), rows[r].get() + std::min(steps, copy->steps), copy->rows[r].get());
  }
  copy->currentRow = currentRow.load();
  copy->takeKeysFrom(*this);
  return copy;
}

void HvStepLine::writeChunk(HvChunk* chunk) {
  if (chunk == nullptr) return;
  const int writtenRows = rows.empty() ? 0 : rowCount;
  chunk->writeInt(kRecordMarker);
  chunk->writeInt(kRecordVersion);
  chunk->writeInt(writtenRows);
  chunk->writeInt(steps);
  chunk->writeInt(currentRow.load());
  chunk->writeInt(integerPart(max.load()));
  for (int r = 0; r < writtenRows; ++r) chunk->writeFloats(rows[static_cast<size_t>(r)].get(), steps);
}

int HvStepLine::readChunk(HvChunk* chunk, bool skip) {
  if (chunk == nullptr || chunk->wordsLeft() < kRecordHeaderWords) return kRecordRefused;
  const int32_t start = chunk->cursor();
  chunk->readInt();  // marker and version: taken as they come, as the format always has
  chunk->readInt();
  const int32_t recordRows = chunk->readInt();
  const int32_t recordSteps = chunk->readInt();
  const int32_t writtenRow = chunk->readInt();  // the engine chooses the row itself; its owner may follow the record
  const int32_t recordMax = chunk->readInt();
  // Every count is checked against what the buffer holds before anything changes.
  const int64_t values = static_cast<int64_t>(recordRows) * recordSteps;
  if (recordRows < 1 || recordSteps < 1 || values > chunk->wordsLeft()) {
    chunk->setCursor(start);
    return kRecordRefused;
  }
  if (skip) {
    chunk->skipWords(static_cast<int32_t>(values));
    return 1;
  }
  if (!takeRecordValues(*chunk, recordRows, recordSteps)) {
    chunk->setCursor(start);
    return kRecordRefused;
  }
  takeRecordMax(recordMax);
  recordRow.store(writtenRow);
  return 1;
}

bool HvStepLine::takeRecordValues(HvChunk& chunk, int recordRows, int recordSteps) {
  const bool sameShape = recordRows == rowCount && recordSteps == steps && !rows.empty();
  if (!sameShape && readShape() == ReadShape::fromRecord) {
    // A new shape is filled aside and swapped in whole.
    Grid grid = allocateGrid(recordSteps, recordRows, defaultValue);
    if (grid.empty()) return false;
    for (auto& row : grid) chunk.readFloats(row.get(), recordSteps);
    rows = std::move(grid);
    steps = recordSteps;
    rowCount = recordRows;
    return true;
  }
  // In place: the line's own shape, or the built shape kept. Cells the record
  // does not cover take the default, as a resize would have given them.
  const int lineRows = static_cast<int>(rows.size());
  for (int r = 0; r < std::max(recordRows, lineRows); ++r) {
    float* row = r < lineRows ? rows[static_cast<size_t>(r)].get() : nullptr;
    const int recordStepsInRow = r < recordRows ? recordSteps : 0;
    const int taken = row != nullptr ? std::min(recordStepsInRow, steps) : 0;
    chunk.readFloats(row, taken);
    chunk.skipWords(recordStepsInRow - taken);
    if (row != nullptr) {
      for (int i = std::min(recordStepsInRow, steps); i < steps; ++i) row[i] = defaultValue;
    }
  }
  return true;
}
