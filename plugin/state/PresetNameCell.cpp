#include "plugin/state/PresetNameCell.h"

#include <algorithm>
#include <cstring>
#include <ostream>

namespace {

constexpr std::size_t kWordBytes = sizeof(uint64_t);

std::size_t wordsFor(std::size_t bytes) { return (bytes + kWordBytes - 1) / kWordBytes; }

}  // namespace

void PresetNameCell::Slot::write(std::string_view text, uint64_t newStamp) noexcept {
  const std::size_t bytes = std::min(text.size(), kCapacity);
  const uint32_t begun = sequence.load(std::memory_order_relaxed) + 1;
  sequence.store(begun, std::memory_order_relaxed);
  std::atomic_thread_fence(std::memory_order_release);
  for (std::size_t w = 0; w < wordsFor(bytes); ++w) {
    uint64_t word = 0;
    std::memcpy(&word, text.data() + w * kWordBytes, std::min(kWordBytes, bytes - w * kWordBytes));
    words[w].store(word, std::memory_order_relaxed);
  }
  length.store(static_cast<uint32_t>(bytes), std::memory_order_relaxed);
  stamp.store(newStamp, std::memory_order_relaxed);
  sequence.store(begun + 1, std::memory_order_release);
}

uint64_t PresetNameCell::Slot::read(char* out, std::size_t& bytes) const noexcept {
  for (;;) {
    const uint32_t before = sequence.load(std::memory_order_acquire);
    if ((before & 1u) != 0) continue;  // a write is running
    bytes = std::min<std::size_t>(length.load(std::memory_order_relaxed), kCapacity);
    const uint64_t answer = stamp.load(std::memory_order_relaxed);
    for (std::size_t w = 0; w < wordsFor(bytes); ++w) {
      const uint64_t word = words[w].load(std::memory_order_relaxed);
      std::memcpy(out + w * kWordBytes, &word, kWordBytes);
    }
    std::atomic_thread_fence(std::memory_order_acquire);
    if (sequence.load(std::memory_order_relaxed) == before) return answer;
  }
}

PresetNameCell::PresetNameCell(std::string_view name) { *this = name; }

PresetNameCell::PresetNameCell(const PresetNameCell& other) { *this = other.get(); }

PresetNameCell& PresetNameCell::operator=(std::string_view name) {
  const std::lock_guard<std::mutex> lock(userWriters_);
  userSlot_.write(name, stamps_.fetch_add(1, std::memory_order_relaxed) + 1);
  return *this;
}

PresetNameCell& PresetNameCell::operator=(const PresetNameCell& other) {
  if (this != &other) *this = std::string_view(other.get());
  return *this;
}

void PresetNameCell::setFromAudioThread(std::string_view name) noexcept {
  audioSlot_.write(name, stamps_.fetch_add(1, std::memory_order_relaxed) + 1);
}

std::string PresetNameCell::get() const {
  char audioText[kCapacity];
  char userText[kCapacity];
  std::size_t audioBytes = 0;
  std::size_t userBytes = 0;
  const uint64_t audioStamp = audioSlot_.read(audioText, audioBytes);
  const uint64_t userStamp = userSlot_.read(userText, userBytes);
  return audioStamp > userStamp ? std::string(audioText, audioBytes) : std::string(userText, userBytes);
}

std::ostream& operator<<(std::ostream& out, const PresetNameCell& cell) { return out << cell.get(); }
