#include "foundation/HvStreamChunk.h"

#include <algorithm>
#include <cstring>
#include <limits>

#include "foundation/ByteOrder.h"

namespace {

constexpr int64_t kBytesPerWord = 4;
constexpr int64_t kMaxWords = std::numeric_limits<int32_t>::max();

int32_t wordsOfBytes(int64_t byteCount) { return static_cast<int32_t>((byteCount + kBytesPerWord - 1) / kBytesPerWord); }

}  // namespace

// The machine's order is little-endian (checked in HvChunk.h), the file's
// order, so words go to the stream as they lie in memory.

void HvStreamChunk::writeInt(int32_t value) {
  putBytes(&value, sizeof value);
  setCursor(cursor() + 1);
}

void HvStreamChunk::writeFloat(float value) { writeInt(static_cast<int32_t>(floatToWord(value))); }

void HvStreamChunk::writeFloats(const float* values, int32_t count) {
  for (int32_t i = 0; i < count; ++i) writeFloat(values != nullptr ? values[i] : 0.0f);
}

void HvStreamChunk::readFloats(float* out, int32_t count) {
  for (int32_t i = 0; i < count; ++i) out[i] = readFloat();
}

void HvStreamChunk::writeString(const char* text) {
  const std::size_t length = text != nullptr ? std::strlen(text) : 0;
  if (length > static_cast<std::size_t>(kMaxWords)) {
    markOverrun();  // no length word could hold it
    return;
  }
  writeInt(static_cast<int32_t>(length));
  if (length == 0) return;
  putBytes(text, length);
  const std::size_t padding = static_cast<std::size_t>(wordsOfBytes(static_cast<int64_t>(length)) * kBytesPerWord) - length;
  const char zeros[kBytesPerWord] = {};
  putBytes(zeros, padding);
  setCursor(cursor() + wordsOfBytes(static_cast<int64_t>(length)));
}

int32_t HvStreamChunk::writeBytes(const void* source, int32_t byteCount) {
  const int32_t wordCount = std::max(byteCount, 0) / static_cast<int32_t>(kBytesPerWord);
  putBytes(source, static_cast<std::size_t>(wordCount * kBytesPerWord));
  setCursor(cursor() + wordCount);
  return wordCount;
}

int32_t HvStreamChunk::readInt() {
  int32_t value = 0;
  if (!takeBytes(&value, sizeof value)) return 0;
  setCursor(cursor() + 1);
  return value;
}

std::optional<std::string> HvStreamChunk::readString() {
  int32_t length = 0;
  if (!takeBytes(&length, sizeof length)) return std::nullopt;
  setCursor(cursor() + 1);
  if (length == 0) return std::nullopt;
  const int64_t itemBytes = wordsOfBytes(length) * kBytesPerWord;
  // The file bounds what a length word may claim, so a corrupt one can
  // neither allocate beyond the file nor read past it.
  if (length < 0 || itemBytes > bytesLeft()) {
    overrunToEnd();
    return std::nullopt;
  }
  std::string text(static_cast<std::size_t>(itemBytes), '\0');
  if (!takeBytes(text.data(), text.size())) return std::nullopt;
  text.resize(static_cast<std::size_t>(length));
  setCursor(cursor() + wordsOfBytes(length));
  return text;
}

int32_t HvStreamChunk::readBytes(void* destination, int32_t byteCount) {
  const int32_t wordCount = std::max(byteCount, 0) / static_cast<int32_t>(kBytesPerWord);
  const std::size_t bytes = static_cast<std::size_t>(wordCount * kBytesPerWord);
  if (bytes == 0) return wordCount;
  if (destination == nullptr) {
    skipWords(wordCount);
    return wordCount;
  }
  if (takeBytes(destination, bytes)) setCursor(cursor() + wordCount);
  return wordCount;
}

void HvStreamChunk::readRaw(void* destination, int32_t byteCount) {
  if (byteCount <= 0) return;
  if (destination != nullptr) {
    takeBytes(destination, static_cast<std::size_t>(byteCount));
  } else if (byteCount > bytesLeft() || std::fseek(file, byteCount, SEEK_CUR) != 0) {
    overrunToEnd();
  }
}

void HvStreamChunk::stepBack() {
  if (cursor() == 0 || file == nullptr || std::fseek(file, -kBytesPerWord, SEEK_CUR) != 0) return;
  setCursor(cursor() - 1);
}

void HvStreamChunk::skipWords(int32_t wordCount) {
  if (wordCount <= 0) return;
  const int64_t bytes = wordCount * kBytesPerWord;
  if (file == nullptr || bytes > bytesLeft()) {
    setCursor(cursor() + static_cast<int32_t>(bytesLeft() / kBytesPerWord));
    overrunToEnd();
    return;
  }
  if (std::fseek(file, static_cast<long>(bytes), SEEK_CUR) != 0) {
    overrunToEnd();
    return;
  }
  setCursor(cursor() + wordCount);
}

bool HvStreamChunk::rewind() {
  if (file == nullptr || std::fseek(file, 0, SEEK_SET) != 0) return false;
  std::clearerr(file);
  setCursor(0);
  clearOverrun();
  return true;
}

int32_t HvStreamChunk::storedWords() const {
  int64_t position = 0;
  int64_t length = 0;
  return positionAndLength(position, length) ? static_cast<int32_t>(std::min(length / kBytesPerWord, kMaxWords)) : 0;
}

void HvStreamChunk::putBytes(const void* source, std::size_t byteCount) {
  if (isCountOnly() || byteCount == 0) return;
  if (file == nullptr) {
    writeFailed_ = true;
    return;
  }
  if (source != nullptr) {
    if (std::fwrite(source, 1, byteCount, file) != byteCount) writeFailed_ = true;
    return;
  }
  const char zeros[256] = {};
  for (std::size_t left = byteCount; left > 0;) {
    const std::size_t part = std::min(left, sizeof zeros);
    if (std::fwrite(zeros, 1, part, file) != part) {
      writeFailed_ = true;
      return;
    }
    left -= part;
  }
}

bool HvStreamChunk::takeBytes(void* destination, std::size_t byteCount) {
  if (file != nullptr && std::fread(destination, 1, byteCount, file) == byteCount) return true;
  std::memset(destination, 0, byteCount);
  overrunToEnd();
  return false;
}

int64_t HvStreamChunk::bytesLeft() const {
  int64_t position = 0;
  int64_t length = 0;
  return positionAndLength(position, length) && length > position ? length - position : 0;
}

bool HvStreamChunk::positionAndLength(int64_t& position, int64_t& length) const {
  if (file == nullptr) return false;
  position = std::ftell(file);
  if (position < 0 || std::fseek(file, 0, SEEK_END) != 0) return false;
  length = std::ftell(file);
  return std::fseek(file, static_cast<long>(position), SEEK_SET) == 0 && length >= 0;
}

void HvStreamChunk::overrunToEnd() {
  markOverrun();
  if (file != nullptr) std::fseek(file, 0, SEEK_END);
}
