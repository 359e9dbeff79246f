#include "foundation/HvStreamChunk.h"

#include <cstdio>

void HvStreamChunk::writeInt(int32_t value) {
  if (!isCountOnly()) {
    // The machine's order is little-endian (checked in HvChunk.h), the file's order.
    if (file == nullptr || std::fwrite(&value, sizeof value, 1, file) != 1) writeFailed_ = true;
  }
  setCursor(cursor() + 1);
}

bool HvStreamChunk::rewind() {
  if (file == nullptr || std::fseek(file, 0, SEEK_SET) != 0) return false;
  std::clearerr(file);
  setCursor(0);
  return true;
}
