// The row record of a lane table with rows (see HvTableXY.h for its words).

#include <algorithm>

#include "foundation/HvChunk.h"
#include "widgets/lanes/HvTableXY.h"
#include "widgets/lanes/TableRecord.h"

namespace {

/** Version 1001 was the first to carry the name; 1002 the first with raw values. */
constexpr int32_t kFirstNamedVersion = 1001;

/** What a row record says, checked against the chunk before anything is taken. */
struct RowRecordHead {
  int32_t version = 0;
  float defaultValue = 0.0f;
  float max = 1.0f;
  float min = 0.0f;
  int32_t columns = 0;
  int32_t rows = 0;
  int64_t nameWords = 0;  ///< words of the name (length word included), 0 without one
};

/**
 * Reads the head behind the magic; true when columns and rows are at least 1
 * and the values and the name lie within the chunk. The cursor then stands at
 * the first value.
 */
bool readRowRecordHead(HvChunk& chunk, RowRecordHead& head) {
  if (!chunkHoldsWords(chunk, 6)) return false;
  head.version = chunk.readInt();
  head.defaultValue = chunk.readFloat();
  head.max = chunk.readFloat();
  head.min = chunk.readFloat();
  head.columns = chunk.readInt();
  head.rows = chunk.readInt();
  if (head.columns < 1 || head.rows < 1) return false;
  const int64_t cells = static_cast<int64_t>(head.columns) * head.rows;
  if (!chunkHoldsWords(chunk, cells)) return false;
  head.nameWords = 0;
  if (head.version < kFirstNamedVersion) return true;

  const int32_t values = chunk.cursor();
  chunk.setCursor(values + static_cast<int32_t>(cells));
  bool fits = chunkHoldsWords(chunk, 1);
  if (fits) {
    const int32_t bytes = chunk.readInt();
    head.nameWords = 1 + (static_cast<int64_t>(bytes) + 3) / 4;
    fits = bytes >= 0 && chunkHoldsWords(chunk, head.nameWords - 1);
  }
  chunk.setCursor(values);
  return fits;
}

}  // namespace

void HvTableXY::writeChunk(HvChunk* chunk) {
  if (chunk == nullptr) return;
  chunk->writeInt(kRowRecordMagic);
  chunk->writeInt(kRowRecordVersion);
  chunk->writeFloat(defaultValue);
  chunk->writeFloat(max);
  chunk->writeFloat(min);
  chunk->writeInt(getCount());
  chunk->writeInt(getRowCount());
  for (int r = 0; r < getRowCount(); ++r) getRow(r)->writeValues(*chunk, getCount());
  chunk->writeString(name.c_str());
}

int HvTableXY::readChunk(HvChunk* chunk, bool skip) {
  if (chunk == nullptr || !chunkHoldsWords(*chunk, 1)) return kRecordRefused;
  const int32_t start = chunk->cursor();
  const int32_t first = chunk->readInt();
  if (first != kRowRecordMagic) {
    chunk->setCursor(start);
    if (first != kDroppedRecordTag) {
      // A plain table record fills the lane's own array in the lane's shape:
      // as with a row record, no record changes the lane's count, or a state
      // holding one would save a lane that reads back in another shape.
      const ReadShape shape = readShape();
      setReadShape(ReadShape::keepBuilt);
      const int result = HvTable::readChunk(chunk, skip);
      setReadShape(shape);
      return result;
    }
    // An old kind of record that the lane does not take: read past it whole.
    TableRecordHead dropped;
    if (!readTableRecordHead(*chunk, dropped)) {
      chunk->setCursor(start);
      return kRecordRefused;
    }
    chunk->skipWords(dropped.count);
    return kRecordRead;
  }

  RowRecordHead head;
  if (!readRowRecordHead(*chunk, head)) {
    chunk->setCursor(start);
    return kRecordRefused;
  }
  if (skip) {
    // Read past the name too: a skipped record leaves the lane as it is.
    chunk->skipWords(static_cast<int32_t>(static_cast<int64_t>(head.columns) * head.rows + head.nameWords));
    return kRecordRead;
  }

  raiseBusy();
  takeRecordBounds(head.defaultValue, head.max, head.min);
  const bool keepBuilt = readShape() == ReadShape::keepBuilt;
  if (!keepBuilt) setRowCount(head.rows);
  clearBusy();

  // The record's columns never change the lane's count: the row operations
  // drop values beyond a row, and rows beyond the lane are read past.
  for (int r = 0; r < head.rows; ++r) {
    HvTable* row = getRow(r);
    if (row == nullptr) {
      chunk->skipWords(head.columns);
      continue;
    }
    float block[64];
    for (int first = 0; first < head.columns; first += 64) {
      const int n = std::min(64, head.columns - first);
      chunk->readFloats(block, n);
      if (head.version >= kRowRecordVersion) {
        row->setSteps(first, block, n);
        continue;
      }
      for (int k = 0; k < n; ++k) row->writeNormalised(static_cast<float>(first + k), block[k]);
    }
  }
  if (keepBuilt) {
    for (int r = 0; r < getRowCount(); ++r) {
      HvTable* row = getRow(r);
      for (int c = r < head.rows ? head.columns : 0; c < row->getCount(); ++c) row->setStep(c, row->defaultValue);
    }
  }
  if (head.version < kFirstNamedVersion)
    name = "Default";
  else
    name = chunk->readString().value_or(std::string());
  return kRecordRead;
}
