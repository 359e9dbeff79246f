#include "widgets/lanes/TableRecord.h"

#include "foundation/HvChunk.h"
#include "widgets/lanes/HvTable.h"

bool chunkHoldsWords(const HvChunk& chunk, int64_t words) {
  return words >= 0 && words <= static_cast<int64_t>(chunk.wordsLeft());
}

bool readTableRecordHead(HvChunk& chunk, TableRecordHead& head) {
  if (!chunkHoldsWords(chunk, 4)) return false;
  head.defaultValue = chunk.readFloat();
  head.max = chunk.readFloat();
  head.min = chunk.readFloat();
  const int32_t first = chunk.readInt();
  if (first == HvTable::kRecordMarker) {
    if (!chunkHoldsWords(chunk, 2)) return false;
    const int32_t version = chunk.readInt();
    head.count = chunk.readInt();
    // Version 0 stored normalised values; from version 1 they stand as they are.
    head.normalised = version < 1;
  } else {
    head.count = first;
    head.normalised = true;
  }
  return head.count >= 1 && chunkHoldsWords(chunk, head.count);
}
