#include "foundation/HvChunkableClass.h"

#include "foundation/HvChunk.h"

void HvChunkableClass::setNormalisedValues(const std::vector<float>& /*values*/) {}

void HvChunkableClass::readChunkValues(HvChunk* /*chunk*/, std::vector<float>* /*out*/) {}

void HvChunkableClass::setName(const char* /*name*/) {}

const std::string* HvChunkableClass::getName() const { return nullptr; }

const std::string* HvChunkableClass::getFolderName() const { return nullptr; }

int32_t HvChunkableClass::chunkSizeInWords() {
  HvChunk counter;  // counting mode: the writer only moves its cursor
  writeChunk(&counter);
  return counter.cursor();
}
