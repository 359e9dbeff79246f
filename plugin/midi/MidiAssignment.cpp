#include "plugin/midi/MidiAssignment.h"

#include <algorithm>
#include <utility>

MidiAssignmentList::MidiAssignmentList() { reserve(0); }

MidiAssignment MidiAssignmentList::at(int32_t index) const {
  if (index < 0 || index >= size()) return {};
  return MidiAssignment::unpack(entries_[static_cast<std::size_t>(index)].load(std::memory_order_relaxed));
}

bool MidiAssignmentList::tryAppend(MidiAssignment entry) noexcept {
  const int32_t count = count_.load(std::memory_order_relaxed);
  if (count >= capacity_) return false;
  entries_[static_cast<std::size_t>(count)].store(entry.packed(), std::memory_order_relaxed);
  count_.store(count + 1, std::memory_order_release);
  return true;
}

void MidiAssignmentList::clear() noexcept { count_.store(0, std::memory_order_release); }

void MidiAssignmentList::append(MidiAssignment entry) {
  const int32_t count = size();
  if (count + 1 >= capacity_) reserve(std::max(count + 1, 2 * count));
  tryAppend(entry);
}

void MidiAssignmentList::reserve(int32_t entries) {
  const int32_t wanted = std::max(entries, 0) + kReservedEntries;
  if (wanted <= capacity_) return;
  auto grown = std::make_unique<std::atomic<uint32_t>[]>(static_cast<std::size_t>(wanted));
  const int32_t count = size();
  for (int32_t i = 0; i < count; ++i) {
    grown[static_cast<std::size_t>(i)].store(entries_[static_cast<std::size_t>(i)].load(std::memory_order_relaxed),
                                             std::memory_order_relaxed);
  }
  entries_ = std::move(grown);
  capacity_ = wanted;
}

void MidiAssignmentList::swap(MidiAssignmentList& other) noexcept {
  entries_.swap(other.entries_);
  std::swap(capacity_, other.capacity_);
  const int32_t mine = count_.load(std::memory_order_relaxed);
  count_.store(other.count_.load(std::memory_order_relaxed), std::memory_order_release);
  other.count_.store(mine, std::memory_order_release);
}
