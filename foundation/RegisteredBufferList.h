#pragma once
// The plug-in's list of registered buffers: every block of audio state that
// must start from silence (delay lines, filter and oscillator states, sample
// buffers) is entered here while it lives, so that the owner can zero all of
// them at once when audio is suspended or a state has been loaded.

#include <cstddef>
#include <vector>

/** One registered block: its start address and its length in bytes. */
struct RegisteredBuffer {
  void* start;
  size_t bytes;
};

/**
 * The registered-buffer list. Changed and zeroed on the host's and the
 * user-interface side, and by an effect's rate set-up between two audio
 * blocks; the host never processes while it changes buffers, so no lock.
 */
class RegisteredBufferList {
 public:
  /** Appends {start, bytes}; the same block may be listed more than once. */
  void add(void* start, size_t bytes);

  /** Erases the first entry whose start is `start`; nothing when none. */
  void remove(const void* start);

  /** Writes zero bytes over every listed block; answers the bytes written. */
  size_t zeroAll() const;

  /** The entries in the order they were added. */
  const std::vector<RegisteredBuffer>& entries() const { return entries_; }

  size_t size() const { return entries_.size(); }

 private:
  std::vector<RegisteredBuffer> entries_;
};
