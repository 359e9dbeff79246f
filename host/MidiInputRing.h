#pragma once
// The MIDI a process receives between two blocks: the input node's callback
// pushes each message, render takes them all at the start of the next block.
// A fixed ring of `Capacity` three-byte messages for one producer and one
// consumer, without locks: a message pushed while render takes is either
// taken now or in the next block, never lost (below the capacity) and never
// taken twice. A push into a full ring is dropped.
//
// One producer: the library calls the input node's callback for one packet
// at a time. One consumer: the audio thread.

#include <array>
#include <atomic>
#include <cstddef>
#include <cstdint>

template <std::size_t Capacity>
class MidiInputRing {
 public:
  /** One MIDI message: status and two data bytes. */
  using Message = std::array<std::uint8_t, 3>;

  /** Appends a message; false (dropped) when the ring holds Capacity messages. Producer only. */
  bool push(const Message& message) {
    const std::size_t written = written_.load(std::memory_order_relaxed);
    if (written - read_.load(std::memory_order_acquire) >= Capacity) return false;
    messages_[written % Capacity] = message;
    written_.store(written + 1, std::memory_order_release);
    return true;
  }

  /** Hands every waiting message, oldest first, to `take`; answers how many. Consumer only. */
  template <typename Take>
  std::size_t takeAll(Take&& take) {
    const std::size_t written = written_.load(std::memory_order_acquire);
    std::size_t read = read_.load(std::memory_order_relaxed);
    const std::size_t taken = written - read;
    for (; read != written; ++read) take(messages_[read % Capacity]);
    read_.store(read, std::memory_order_release);
    return taken;
  }

  /** Messages waiting (a snapshot). Any thread. */
  std::size_t size() const { return written_.load(std::memory_order_acquire) - read_.load(std::memory_order_acquire); }

 private:
  std::array<Message, Capacity> messages_{};
  std::atomic<std::size_t> written_{0};
  std::atomic<std::size_t> read_{0};
};
