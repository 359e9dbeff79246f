#include "foundation/SampleBuffer.h"

#include <algorithm>
#include <cstring>
#include <new>

#include "foundation/RegisteredBufferList.h"

SampleBuffer::SampleBuffer(int size, RegisteredBufferList* owner, bool tracked, bool aligned) {
  init(size, tracked, aligned, owner);
}

SampleBuffer::~SampleBuffer() { release(); }

void SampleBuffer::init(int size, bool tracked, bool aligned, RegisteredBufferList* owner) {
  release();
  tracked_ = tracked;
  aligned_ = aligned;
  this->owner = owner;
  allocate(size);
}

void SampleBuffer::allocate(int n) {
  release();
  n = std::max(n, 0);
  if (n == 0) return;
  data = allocateBlock(n);
  capacity = n;
  size = n;
  registerBlock(data, n);
  std::memset(data, 0, sizeof(float) * static_cast<size_t>(n));
}

void SampleBuffer::resize(int n) {
  n = std::max(n, 0);
  if (n > capacity) {
    allocate(n);
  } else {
    size = n;
  }
}

void SampleBuffer::resizeFloatBuffer(int n) {
  n = std::max(n, 0);
  if (n <= capacity) {
    size = n;
    return;
  }
  float* grown = allocateBlock(n);
  if (capacity > 0) std::memcpy(grown, data, sizeof(float) * static_cast<size_t>(capacity));
  std::memset(grown + capacity, 0, sizeof(float) * static_cast<size_t>(n - capacity));
  float* old = data;
  data = grown;
  capacity = n;
  size = n;
  if (old != nullptr) release(old);  // null would name the new block
  registerBlock(grown, n);
}

void SampleBuffer::setListValues(int index, const std::array<int32_t, kListValueCount>& words) {
  // The caller was trusted to stay inside the block; a bad index now writes nothing.
  if (index < 0 || static_cast<int64_t>(index) + kListValueCount - 1 >= capacity) return;
  std::memcpy(data + index, words.data(), sizeof(int32_t) * kListValueCount);
}

void SampleBuffer::clear() {
  if (data != nullptr) std::memset(data, 0, sizeof(float) * static_cast<size_t>(capacity));
}

void SampleBuffer::release(float* block) {
  const bool ownBlock = block == nullptr || block == data;
  if (ownBlock) block = data;
  if (block != nullptr) {
    unregisterBlock(block);
    freeBlock(block);
  }
  if (ownBlock) {
    data = nullptr;
    capacity = 0;
    size = 0;
  }
}

float* SampleBuffer::allocateBlock(int n) const {
  const size_t bytes = sizeof(float) * static_cast<size_t>(n);
  void* block = aligned_ ? ::operator new(bytes, std::align_val_t{kAlignment}) : ::operator new(bytes);
  return static_cast<float*>(block);
}

void SampleBuffer::freeBlock(float* block) const {
  if (aligned_) {
    ::operator delete(block, std::align_val_t{kAlignment});
  } else {
    ::operator delete(block);
  }
}

void SampleBuffer::registerBlock(float* block, int n) const {
  if (tracked_ && owner != nullptr) owner->add(block, sizeof(float) * static_cast<size_t>(n));
}

void SampleBuffer::unregisterBlock(const float* block) const {
  if (tracked_ && owner != nullptr) owner->remove(block);
}
