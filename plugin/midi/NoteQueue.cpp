#include "plugin/midi/NoteQueue.h"

#include <cassert>

namespace {

// Notes are matched as signed bytes, as the step evaluation hands them over.
bool sameNote(const NoteQueueEntry& entry, int note) {
  return static_cast<int8_t>(entry.note) == static_cast<int8_t>(note);
}

}  // namespace

NoteQueue::NoteQueue() = default;

void NoteQueue::insertNote(uint32_t time, int note, int velocity, uint32_t length, int channel) {
  // The engine schedules every note-on for now; a later start would need its
  // own rule for where the note-off goes, and nothing asks for one.
  assert(time == 0);
  (void)time;
  const auto status = static_cast<uint8_t>(kNoteOnStatus | (channel & 15));

  if (head_ == nullptr) {
    restartWithNote(note, velocity, length, status);
    return;
  }

  NoteQueueEntry* previous = nullptr;
  NoteQueueEntry* found = head_;
  while (found != nullptr && !sameNote(*found, note)) {
    previous = found;
    found = found->next;
  }
  // The note's first entry says what it is doing: a note-off means it sounds
  // (retrigger), a note-on means it has not started yet (replace).
  const bool retrigger = found != nullptr && found->velocity == 0;
  uint32_t freed = 0;
  if (found != nullptr) {
    if (retrigger) {
      freed = 1;
    } else {
      for (const NoteQueueEntry* e = found; e != nullptr; e = e->next) {
        if (sameNote(*e, note)) ++freed;
      }
    }
  }
  // A note goes in whole or not at all: a lone note-on would hang forever.
  const uint32_t needed = retrigger ? 3 : 2;
  if (kPoolSize - takenCount_ + freed < needed) return;

  if (found != nullptr) {
    removeEntry(previous, found);
    if (!retrigger) {
      NoteQueueEntry* before = previous;
      NoteQueueEntry* e = previous != nullptr ? previous->next : head_;
      while (e != nullptr) {
        if (sameNote(*e, note)) {
          removeEntry(before, e);
          e = before != nullptr ? before->next : head_;
        } else {
          before = e;
          e = e->next;
        }
      }
    }
  }

  // The new note-on goes behind everything already due now.
  NoteQueueEntry* before = nullptr;
  NoteQueueEntry* e = head_;
  while (e != nullptr && e->delta == 0) {
    before = e;
    e = e->next;
  }
  if (retrigger) {
    NoteQueueEntry* off = takeEntry(0, note, 0, status);
    linkAfter(before, off);
    before = off;
  }
  NoteQueueEntry* on = takeEntry(0, note, velocity, status);
  linkAfter(before, on);

  // The note-off goes `length` samples on, behind every entry of that time.
  uint32_t remaining = length;
  before = on;
  for (e = on->next; e != nullptr; e = e->next) {
    if (remaining < e->delta) {
      e->delta -= remaining;
      linkAfter(before, takeEntry(remaining, note, 0, status));
      return;
    }
    remaining -= e->delta;
    before = e;
  }
  linkAfter(before, takeEntry(remaining, note, 0, status));
}

bool NoteQueue::advance(uint32_t frames) {
  bool due = false;
  for (NoteQueueEntry* e = head_; e != nullptr; e = e->next) {
    if (e->delta >= frames) {
      e->delta -= frames;
      break;
    }
    frames -= e->delta;
    e->delta = 0;
    due = true;
  }
  return due;
}

NoteQueueEntry* NoteQueue::popDue() {
  NoteQueueEntry* entry = head_;
  if (entry == nullptr || entry->delta != 0) return nullptr;
  head_ = entry->next;
  entry->next = nullptr;
  release(entry);
  return entry;
}

NoteQueueEntry* NoteQueue::allocateEntry(uint32_t delta, int note, int velocity) {
  return takeEntry(delta, note, velocity, kNoteOnStatus);
}

NoteQueueEntry* NoteQueue::takeEntry(uint32_t delta, int note, int velocity, uint8_t status) {
  // Slots are handed out in turn, but one still linked into the list is
  // skipped: a long note among many short ones keeps its note-off.
  for (uint32_t step = 0; step < kPoolSize; ++step) {
    const uint32_t slot = (allocCount_ + step) % kPoolSize;
    if (taken_[slot]) continue;
    taken_[slot] = true;
    ++takenCount_;
    allocCount_ += step + 1;
    NoteQueueEntry& entry = pool_[slot];
    entry.status = status;
    entry.note = static_cast<uint8_t>(note);
    entry.velocity = static_cast<uint8_t>(velocity);
    entry.delta = delta;
    entry.next = nullptr;
    return &entry;
  }
  return nullptr;
}

void NoteQueue::restartWithNote(int note, int velocity, uint32_t length, uint8_t status) {
  // Nothing is pending: the pool starts over from slot 0.
  taken_.fill(false);
  takenCount_ = 0;
  allocCount_ = 0;
  NoteQueueEntry* on = takeEntry(0, note, velocity, status);
  NoteQueueEntry* off = takeEntry(length, note, 0, status);
  head_ = on;
  off->linkBehind(*on);
}

uint32_t NoteQueue::slotOf(const NoteQueueEntry* entry) const {
  return static_cast<uint32_t>(entry - pool_.data());
}

void NoteQueue::release(NoteQueueEntry* entry) {
  const uint32_t slot = slotOf(entry);
  if (taken_[slot]) {
    taken_[slot] = false;
    --takenCount_;
  }
}

void NoteQueue::removeEntry(NoteQueueEntry* previous, NoteQueueEntry* entry) {
  NoteQueueEntry* successor = entry->next;
  if (successor != nullptr) successor->delta += entry->delta;
  if (previous != nullptr) {
    previous->next = successor;
  } else {
    head_ = successor;
  }
  entry->next = nullptr;
  release(entry);
}

void NoteQueue::linkAfter(NoteQueueEntry* previous, NoteQueueEntry* entry) {
  if (previous != nullptr) {
    entry->linkBehind(*previous);
  } else {
    entry->next = head_;
    head_ = entry;
  }
}
