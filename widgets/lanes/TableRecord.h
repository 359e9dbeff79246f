#pragma once
// The head of a lane-table record, parsed and checked before a reader
// changes anything: three floats (default, max, min), then either the marker,
// a version and the count, or the count alone (an old record without marker,
// whose values are normalised). Shared by the table's reader and by the
// reader of a table with rows, which reads or drops such records too.

#include <cstdint>

class HvChunk;

/** What a record head says. */
struct TableRecordHead {
  float defaultValue = 0.0f;
  float max = 1.0f;
  float min = 0.0f;
  int32_t count = 0;
  bool normalised = true;  ///< values are 0..1 positions between min and max
};

/**
 * Reads the head at the chunk's cursor into `head`. True when the count is at
 * least 1 and that many value words follow within the chunk; the cursor then
 * stands at the first value. False otherwise (the cursor has moved; the
 * caller puts it back). Never reads past the chunk.
 */
bool readTableRecordHead(HvChunk& chunk, TableRecordHead& head);

/** True when the chunk holds at least `words` more words (counts in 64 bits, negatives false). */
bool chunkHoldsWords(const HvChunk& chunk, int64_t words);
