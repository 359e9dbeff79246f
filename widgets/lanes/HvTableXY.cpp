#include "widgets/lanes/HvTableXY.h"

#include <algorithm>
#include <cmath>

HvTableXY::HvTableXY(HvSystemInfo* system, int columns, int id, bool unregistered)
    : HvTable(system, columns, kChunkIdTableXY), HvInitInterface(id, unregistered) {
  rows.push_back(std::make_unique<HvTable>(system, getCount()));
  registerWith(system);
}

HvTableXY::~HvTableXY() {
  unregister();
  deleteRows();
}

// --- Rows ------------------------------------------------------------------------

HvTable* HvTableXY::getRow(int r) const {
  return static_cast<uint32_t>(r) < rows.size() ? rows[static_cast<size_t>(r)].get() : nullptr;
}

HvTable* HvTableXY::rowOrFirst(int row) const {
  HvTable* table = getRow(row);
  return table != nullptr ? table : getRow(0);
}

template <typename Read>
float HvTableXY::blendCurrent(Read read) const {
  const int r = clampedCurrentRow();
  if (r < 0) return 0.0f;
  const int next = std::min(r + 1, getRowCount() - 1);
  const float a = read(*rows[static_cast<size_t>(r)]);
  const float b = next == r ? a : read(*rows[static_cast<size_t>(next)]);
  const float position = rowPosition.load(std::memory_order_relaxed);
  return a + (b - a) * (position - std::trunc(position));
}

template <typename Read>
float HvTableXY::blendBetween(float rowPos, Read read) const {
  if (rows.empty()) return 0.0f;
  const auto last = static_cast<float>(getRowCount() - 1);
  const float p = rowPos > 0.0f ? std::min(rowPos, last) : 0.0f;  // NaN reads row 0
  const int r = static_cast<int>(p);
  const int next = std::min(r + 1, getRowCount() - 1);
  const float a = read(*rows[static_cast<size_t>(r)]);
  const float b = next == r ? a : read(*rows[static_cast<size_t>(next)]);
  return a + (b - a) * (p - static_cast<float>(r));
}

void HvTableXY::setRowCount(int n) {
  if (n < 1 || n == getRowCount()) return;
  raiseBusy();
  waitForViewLock();
  const uint32_t rowFlags = flags.load(std::memory_order_acquire) & ~(kBusy | kViewLock);
  std::vector<std::unique_ptr<HvTable>> fresh;
  fresh.reserve(static_cast<size_t>(n));
  for (int r = 0; r < n; ++r) {
    auto row = std::make_unique<HvTable>(system, getCount());
    row->min = min;
    row->max = max;
    if (HvTable* old = getRow(r)) {
      // Carried over as positions between the bounds, so new bounds rescale them.
      for (int c = 0; c < getCount(); ++c) {
        const auto position = static_cast<float>(c);
        row->writeNormalised(position, old->readNormalised(position));
      }
    } else {
      row->resetToDefault();
    }
    row->flags.store(rowFlags, std::memory_order_release);
    fresh.push_back(std::move(row));
  }
  rows.swap(fresh);
  // n − 1e-8 in single precision is n itself: the position may end on n, and
  // the blend then reads the last row alone.
  const auto top = static_cast<float>(static_cast<double>(n) - 1e-8);
  if (rowPosition.load() >= static_cast<float>(n)) rowPosition.store(top);
  if (currentRow.load() >= n) currentRow.store(n - 1);
  clearBusy();
}

void HvTableXY::deleteRows() { rows.clear(); }

void HvTableXY::setShape(int columns, int rowCount, int mode) {
  setSize(columns, mode);
  setRowCount(rowCount);
}

void HvTableXY::copyCurrentRowValues(float* out) const {
  if (out == nullptr) return;
  const HvTable* row = currentRowTable();
  const int count = getCount();
  const int rowSteps = row != nullptr ? std::clamp(row->getCount(), 0, count) : 0;
  if (rowSteps > 0) row->copyRawValues(out, rowSteps);
  for (int i = rowSteps; i < count; ++i) out[i] = 0.0f;
}

float HvTableXY::readCurrentRowStep(int i) {
  HvTable* row = currentRowTable();
  return row != nullptr ? row->readStep(i) : 0.0f;
}

float HvTableXY::readFirstBlended() {
  return blendCurrent([](HvTable& row) { return row.readStep(0); });
}

void HvTableXY::writeNormalisedInRow(int column, int row, float n) {
  if (HvTable* table = rowOrFirst(row)) table->writeNormalised(static_cast<float>(column), n);
}

// --- Table slots -------------------------------------------------------------------

void HvTableXY::setSize(int n, int mode) {
  HvTable::setSize(n, mode);
  for (auto& row : rows) row->setSize(n, mode);
}

void HvTableXY::setLength(float beats, int mode) {
  HvTable::setLength(beats, mode);  // the lane and every row to beats in ticks
  for (auto& row : rows) row->setSize(stepsOf(beats), mode);
}

void HvTableXY::setLengthTimesFour(float x, int mode) {
  HvTable::setLengthTimesFour(x, mode);
  for (auto& row : rows) row->setSize(stepsOf(x), mode);
}

void HvTableXY::shiftUp(int from, int to) {
  if (HvTable* row = currentRowTable()) row->shiftUp(from, to);
}

void HvTableXY::shiftDown(int from, int to) {
  if (HvTable* row = currentRowTable()) row->shiftDown(from, to);
}

void HvTableXY::markModified() {
  if (name.empty() || name.back() != '*') name += '*';
}

float HvTableXY::readAtCursor() {
  const float cursor = readCursor.load(std::memory_order_relaxed);
  return blendCurrent([cursor](HvTable& row) { return row.readAt(cursor); });
}

float HvTableXY::readStep(int i) {
  readCursor.store(static_cast<float>(i), std::memory_order_relaxed);
  return blendCurrent([i](HvTable& row) { return row.readStep(i); });
}

float HvTableXY::readAt(float x) {
  readCursor.store(x, std::memory_order_relaxed);
  return blendCurrent([x](HvTable& row) { return row.readAt(x); });
}

void HvTableXY::writeAtWriteCursor(float v) {
  if (HvTable* row = currentRowTable()) {
    row->writeCursor.store(writeCursor.load(std::memory_order_relaxed), std::memory_order_relaxed);
    row->writeAtWriteCursor(v);
  }
}

void HvTableXY::setStep(int i, float v) {
  if (HvTable* row = currentRowTable()) row->setStep(i, v);
}

float HvTableXY::readNormalised(float x) {
  return blendCurrent([x](HvTable& row) { return row.readNormalised(x); });
}

void HvTableXY::writeNormalised(float x, float n) {
  if (HvTable* row = currentRowTable()) row->writeNormalised(x, n);
}

void HvTableXY::setIntegerValues(bool on) {
  HvTable::setIntegerValues(on);
  for (auto& row : rows) row->setIntegerValues(on);
}

int HvTableXY::getCurrentRow() const { return currentRow.load(std::memory_order_relaxed); }

// --- Reads and writes of a given row ------------------------------------------------

float HvTableXY::readAtInRow(float x, int row) {
  readCursor.store(x, std::memory_order_relaxed);
  if (rows.empty()) return 0.0f;
  return rows[static_cast<size_t>(std::clamp(row, 0, getRowCount() - 1))]->readAt(x);
}

float HvTableXY::readStepBetweenRows(int i, float rowPos) {
  readCursor.store(static_cast<float>(i), std::memory_order_relaxed);
  return blendBetween(rowPos, [i](HvTable& table) { return table.readStep(i); });
}

float HvTableXY::getStepInRow(int column, int row) {
  readCursor.store(static_cast<float>(column), std::memory_order_relaxed);
  const HvTable* table = rowOrFirst(row);
  if (table == nullptr || static_cast<uint32_t>(column) >= static_cast<uint32_t>(table->getCount())) return 0.0f;
  return table->rawValue(column);
}

float HvTableXY::readAtBetweenRows(float x, float rowPos) {
  readCursor.store(x, std::memory_order_relaxed);
  return blendBetween(rowPos, [x](HvTable& table) { return table.readAt(x); });
}

float HvTableXY::readNormalisedInRow(float x, int row) {
  HvTable* table = rowOrFirst(row);
  return table != nullptr ? table->readNormalised(x) : 0.0f;
}

void HvTableXY::setStepInRow(int column, int row, float v) {
  if (HvTable* table = getRow(row)) table->setStep(column, v);
}

// --- Step-edit interface ------------------------------------------------------------

void HvTableXY::initAll() { resetToDefault(); }

void HvTableXY::init() { resetToDefault(); }

void HvTableXY::randomize() { HvTable::randomize(); }

void HvTableXY::jitter() { HvTable::jitter(); }

void HvTableXY::rotateLeft(int from, int to) {
  if (HvTable* row = currentRowTable()) row->rotateLeft(from, to);
}

void HvTableXY::rotateRight(int from, int to) {
  if (HvTable* row = currentRowTable()) row->rotateRight(from, to);
}

void HvTableXY::setName(const char* text) { name = text != nullptr ? text : ""; }

const std::string* HvTableXY::getName() const { return &name; }
