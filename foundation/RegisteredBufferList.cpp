#include "foundation/RegisteredBufferList.h"

#include <algorithm>
#include <cstring>

void RegisteredBufferList::add(void* start, size_t bytes) { entries_.push_back({start, bytes}); }

void RegisteredBufferList::remove(const void* start) {
  auto found = std::find_if(entries_.begin(), entries_.end(),
                            [start](const RegisteredBuffer& entry) { return entry.start == start; });
  if (found != entries_.end()) entries_.erase(found);
}

size_t RegisteredBufferList::zeroAll() const {
  size_t total = 0;
  for (const RegisteredBuffer& entry : entries_) {
    if (entry.start == nullptr) continue;
    std::memset(entry.start, 0, entry.bytes);
    total += entry.bytes;
  }
  return total;
}
