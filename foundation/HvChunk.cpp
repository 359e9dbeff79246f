#include "foundation/HvChunk.h"

#include <algorithm>
#include <atomic>
#include <cstring>
#include <limits>

#include "foundation/ByteOrder.h"
#include "foundation/LibraryGlobals.h"
#include "foundation/MessageBox.h"

namespace {

constexpr int64_t kBytesPerWord = 4;
constexpr int64_t kMaxWords = std::numeric_limits<int32_t>::max();

}  // namespace

// The words left, computed here rather than through the header's inline
// wordsLeft: every word read and written passes through this file, and the
// copy of an inline function the linker keeps may be any file's (the fuzz
// build traces comparisons everywhere but here).
int64_t HvChunk::wordsAfterCursor() const { return cursor_ < capacity_ ? capacity_ - cursor_ : 0; }

HvChunk::HvChunk() = default;

HvChunk::~HvChunk() = default;

void HvChunk::allocate(int32_t wordCount) {
  const int32_t count = std::max(wordCount, 0);
  // A long-lived chunk written again (the host's session chunk, the snapshot)
  // keeps its buffer when the new image fits and is no less than half of it.
  if (owned_ != nullptr && count <= ownedWords_ && count >= ownedWords_ / 2) {
    std::fill(owned_.get(), owned_.get() + count, 0u);
  } else {
    owned_ = std::make_unique<uint32_t[]>(static_cast<size_t>(count));
    ownedWords_ = count;
  }
  data_ = reinterpret_cast<const unsigned char*>(owned_.get());
  capacity_ = count;
  loaded_ = false;
  overrun_ = false;
}

void HvChunk::attachBuffer(std::unique_ptr<uint32_t[]> words, int32_t wordCount) {
  owned_ = std::move(words);
  data_ = reinterpret_cast<const unsigned char*>(owned_.get());
  capacity_ = owned_ ? std::max(wordCount, 0) : 0;
  ownedWords_ = capacity_;
  loaded_ = owned_ != nullptr;
  overrun_ = false;
}

void HvChunk::attachExternal(const void* bytes, int32_t wordCount) {
  owned_.reset();
  ownedWords_ = 0;
  data_ = static_cast<const unsigned char*>(bytes);
  capacity_ = bytes != nullptr ? std::max(wordCount, 0) : 0;
  loaded_ = bytes != nullptr;
  overrun_ = false;
}

void HvChunk::resetForCounting() {
  loaded_ = false;
  countOnly_ = true;
  cursor_ = 0;
  overrun_ = false;
}

void HvChunk::swapContent(HvChunk& other) noexcept {
  std::swap(owned_, other.owned_);
  std::swap(ownedWords_, other.ownedWords_);
  std::swap(data_, other.data_);
  std::swap(capacity_, other.capacity_);
  std::swap(cursor_, other.cursor_);
  std::swap(loaded_, other.loaded_);
  std::swap(countOnly_, other.countOnly_);
  std::swap(overrun_, other.overrun_);
  std::swap(magic, other.magic);
  std::swap(version, other.version);
  std::swap(tempo, other.tempo);
  std::swap(sampleRate, other.sampleRate);
  std::swap(size, other.size);
}

void HvChunk::writeHeader() {
  if (countOnly_) {
    reserveWords(headerWords());
    version = getChunkFormatVersion();
    return;
  }
  // The counting pass left the total in the cursor; word 0 records it.
  const int32_t total = cursor_;
  cursor_ = 0;
  writeInt(total);
  writeInt(getChunkFormatVersion());
  writeFloat(tempo);
  writeFloat(sampleRate);
  writeInt(kMagic);
}

bool HvChunk::readHeader(bool silent) {
  cursor_ = 0;
  const int32_t total = readInt();
  version = readInt();
  tempo = readFloat();
  sampleRate = readFloat();
  magic = readInt();
  // Payload readers trust `size`: a length that is no header or that claims
  // more words than are here must not send them past the data.
  const int32_t stored = storedWords();
  if (total >= headerWords() && total <= stored) {
    size = total;
  } else {
    size = stored;
    overrun_ = true;
  }
  if (magic != kMagic) {
    if (!silent) showMessage("\t This is no valid %s format!", getProductName().c_str());
    return false;
  }
  return true;
}

bool HvChunk::isNewerVersion() const { return version > getChunkFormatVersion(); }

void HvChunk::writeInt(int32_t value) {
  if (uint32_t* word = reserveWords(1)) *word = static_cast<uint32_t>(value);
}

void HvChunk::writeFloat(float value) {
  if (uint32_t* word = reserveWords(1)) *word = floatToWord(value);
}

void HvChunk::writeFloats(const float* values, int32_t count) {
  uint32_t* words = reserveWords(count);
  if (words == nullptr) return;
  for (int32_t i = 0; i < count; ++i) {
    const float value =
        values != nullptr ? std::atomic_ref<float>(const_cast<float&>(values[i])).load(std::memory_order_relaxed) : 0.0f;
    words[i] = floatToWord(value);
  }
}

void HvChunk::writeString(const char* text) {
  const size_t length = text != nullptr ? std::strlen(text) : 0;
  if (length > static_cast<size_t>(kMaxWords) * kBytesPerWord) {
    overrun_ = true;  // no word count could hold it
    return;
  }
  const int64_t byteCount = static_cast<int64_t>(length);
  const int64_t textWords = (byteCount + kBytesPerWord - 1) / kBytesPerWord;
  uint32_t* item = reserveWords(1 + textWords);
  if (item == nullptr) return;
  item[0] = static_cast<uint32_t>(byteCount);
  // The padding is written here, not left to a freshly zeroed buffer, so a
  // reused buffer never carries old bytes into the image.
  std::memset(item + 1, 0, static_cast<size_t>(textWords * kBytesPerWord));
  if (byteCount > 0) std::memcpy(item + 1, text, length);
}

int32_t HvChunk::writeBytes(const void* source, int32_t byteCount) {
  const int32_t wordCount = std::max(byteCount, 0) / static_cast<int32_t>(kBytesPerWord);
  // Only the whole words are copied: the cursor moves n/4 words, so a tail
  // of n % 4 bytes would land in the next item (or past the buffer).
  uint32_t* item = reserveWords(wordCount);
  if (item != nullptr && wordCount > 0 && source != nullptr) {
    std::memcpy(item, source, static_cast<size_t>(wordCount * kBytesPerWord));
  }
  return wordCount;
}

int32_t HvChunk::readInt() {
  const unsigned char* item = takeWords(1);
  if (item == nullptr) return 0;
  uint32_t word = 0;
  std::memcpy(&word, item, sizeof word);
  return static_cast<int32_t>(word);
}

int32_t* HvChunk::readIntRef(int32_t* out) {
  const int32_t value = readInt();
  if (out != nullptr) *out = value;
  return out;
}

int32_t HvChunk::readIntOut(int32_t* out) {
  const int32_t value = readInt();
  if (out != nullptr) *out = value;
  return value;
}

float HvChunk::readFloat() { return wordToFloat(static_cast<uint32_t>(readInt())); }

void HvChunk::readFloats(float* out, int32_t count) {
  if (count <= 0) return;
  const int32_t available = static_cast<int32_t>(std::min<int64_t>(count, wordsAfterCursor()));
  const unsigned char* words = available > 0 ? takeWords(available) : nullptr;
  for (int32_t i = 0; i < available; ++i) {
    uint32_t word = 0;
    std::memcpy(&word, words + static_cast<size_t>(i) * kBytesPerWord, sizeof word);
    out[i] = wordToFloat(word);
  }
  if (available == count) return;
  raiseOverrunAtEnd();
  std::fill(out + available, out + count, 0.0f);
}

void HvChunk::readWords4(int32_t* out) {
  for (int i = 0; i < 4; ++i) {
    const int32_t value = readInt();
    if (out != nullptr) out[i] = value;
  }
}

void HvChunk::readWords4Cleared(int32_t* out) {
  if (out != nullptr) std::fill(out, out + 4, 0);
  readWords4(out);
}

std::optional<std::string> HvChunk::readString() {
  const int32_t length = readInt();
  if (length == 0) return std::nullopt;
  if (length < 0 || length > wordsAfterCursor() * kBytesPerWord) {
    raiseOverrunAtEnd();
    return std::nullopt;
  }
  const unsigned char* bytes = takeWords((length + kBytesPerWord - 1) / kBytesPerWord);
  return std::string(reinterpret_cast<const char*>(bytes), static_cast<size_t>(length));
}

int32_t HvChunk::readBytes(void* destination, int32_t byteCount) {
  const int32_t wordCount = std::max(byteCount, 0) / static_cast<int32_t>(kBytesPerWord);
  const size_t copied = static_cast<size_t>(wordCount * kBytesPerWord);
  const unsigned char* item = takeWords(wordCount);
  if (destination != nullptr && copied > 0) {
    if (item != nullptr) {
      std::memcpy(destination, item, copied);
    } else {
      std::memset(destination, 0, copied);
    }
  }
  return wordCount;
}

void HvChunk::readRaw(void* /*destination*/, int32_t /*byteCount*/) {}

void HvChunk::stepBack() {
  if (cursor_ > 0) --cursor_;
}

void HvChunk::skipWords(int32_t wordCount) {
  if (wordCount > 0) takeWords(wordCount);
}

bool HvChunk::isStoredAsCounted() const {
  return !countOnly_ && owned_ != nullptr && !overrun_ && cursor_ == capacity_;
}

void HvChunk::patchInt(int32_t position, int32_t value) {
  if (countOnly_ || owned_ == nullptr || position < 0 || position >= cursor_ || position >= capacity_) return;
  owned_[static_cast<size_t>(position)] = static_cast<uint32_t>(value);
}

uint32_t* HvChunk::reserveWords(int64_t count) {
  if (count <= 0) return nullptr;
  if (countOnly_) {
    if (count > kMaxWords - cursor_) {
      overrun_ = true;  // the total could not be stored as a word count
      return nullptr;
    }
    cursor_ += static_cast<int32_t>(count);
    return nullptr;
  }
  if (owned_ == nullptr || count > wordsAfterCursor()) {
    raiseOverrunAtEnd();
    return nullptr;
  }
  uint32_t* item = owned_.get() + cursor_;
  cursor_ += static_cast<int32_t>(count);
  return item;
}

const unsigned char* HvChunk::takeWords(int64_t count) {
  if (count <= 0) return nullptr;
  if (data_ == nullptr || count > wordsAfterCursor()) {
    raiseOverrunAtEnd();
    return nullptr;
  }
  const unsigned char* item = data_ + static_cast<int64_t>(cursor_) * kBytesPerWord;
  cursor_ += static_cast<int32_t>(count);
  return item;
}

void HvChunk::raiseOverrunAtEnd() {
  overrun_ = true;
  cursor_ = capacity_;
}

void HvChunk::dropImage() {
  owned_.reset();
  ownedWords_ = 0;
  data_ = nullptr;
  capacity_ = 0;
  cursor_ = 0;
}
