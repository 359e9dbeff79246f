#include "plugin/midi/HeldNoteInput.h"

#include <algorithm>
#include <cstddef>

#include "foundation/HvSystemInfo.h"

namespace {

constexpr std::size_t kNoteBuffer = 2;
constexpr std::size_t kFrequencyBuffer = 3;
constexpr std::size_t kVelocityBuffer = 4;

}  // namespace

int HeldNoteInput::slotCount() const {
  return std::clamp(static_cast<int>(system_.heldCapacity), 0, kHeldSlotCount);
}

bool HeldNoteInput::held(int slot) const { return system_.heldBuffers[kVelocityBuffer][slot] != 0.0f; }

bool HeldNoteInput::anyHeld() const {
  for (int slot = 0; slot < slotCount(); ++slot) {
    if (held(slot)) return true;
  }
  return false;
}

void HeldNoteInput::noteOn(int note, int velocity) {
  const int slots = slotCount();
  if (slots == 0 || note < 0 || note > 127 || velocity < 0 || velocity > 127) return;

  const float value = static_cast<float>(velocity) / 128.0f +
                      velocityOffsets_[static_cast<std::size_t>(velocityOffsetIndex_)];
  velocityOffsetIndex_ = (velocityOffsetIndex_ + 1) % static_cast<int>(velocityOffsets_.size());

  int slot = heldWritePosition_ >= slots || heldWritePosition_ < 0 ? 0 : heldWritePosition_;
  if (held(slot)) {
    int free = -1;
    for (int s = slot + 1; s < slots && free < 0; ++s) {
      if (!held(s)) free = s;
    }
    for (int s = 0; s < slot && free < 0; ++s) {
      if (!held(s)) free = s;
    }
    if (free >= 0) slot = free;  // else the note in `slot` is replaced
  }

  int heldBefore = 0;
  for (int s = 0; s < slots; ++s) heldBefore += held(s) ? 1 : 0;
  system_.heldCount = static_cast<float>(heldBefore);
  system_.heldValue = heldBefore == 0 ? 1.0f : 0.0f;

  const float n = static_cast<float>(note + 36);
  const auto i = static_cast<std::size_t>(note + 36);
  const TablePair& pair = system_.noteFrequency[i];
  const float frequency = pair.value + (n - static_cast<float>(i)) * pair.difference;

  system_.heldBuffers[kVelocityBuffer][slot] = value;
  system_.heldBuffers[kNoteBuffer][slot] = static_cast<float>(note);
  system_.heldBuffers[kFrequencyBuffer][slot] = frequency;
  system_.lastVelocity = value;
  system_.lastNote = static_cast<float>(note);
  system_.lastFrequency = frequency;

  heldWritePosition_ = slot + 1 >= slots ? 0 : slot + 1;
  system_.heldOrderCount = kHeldSlotCount;
}

bool HeldNoteInput::noteOff(int note) {
  const int slots = slotCount();
  for (int s = 0; s < slots; ++s) {
    if (held(s) && system_.heldBuffers[kNoteBuffer][s] == static_cast<float>(note)) {
      system_.heldBuffers[kVelocityBuffer][s] = 0.0f;
      updateLastHeldNote();
      return true;
    }
  }
  return false;
}

void HeldNoteInput::allNotesOff() {
  for (int s = 0; s < slotCount(); ++s) system_.heldBuffers[kVelocityBuffer][s] = 0.0f;
  system_.lastVelocity = 0.0f;
  system_.aftertouchValue = 0.0f;
  heldWritePosition_ = 0;
}

void HeldNoteInput::updateLastHeldNote() {
  system_.heldValue = 0.0f;
  const int slots = slotCount();
  const int start = std::clamp(heldWritePosition_, 0, slots);
  int found = -1;
  for (int s = start - 1; s >= 0 && found < 0; --s) {
    if (held(s)) found = s;
  }
  for (int s = slots - 1; s >= start && found < 0; --s) {
    if (held(s)) found = s;
  }
  if (found < 0) {
    system_.lastVelocity = 0.0f;
    system_.aftertouchValue = 0.0f;
    return;
  }
  system_.lastVelocity = system_.heldBuffers[kVelocityBuffer][found];
  system_.lastNote = system_.heldBuffers[kNoteBuffer][found];
}
