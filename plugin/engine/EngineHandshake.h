#pragma once
// The hand-shake between the engine block on the audio thread and the
// writers on other threads that replace what the block reads (the state
// reader, MIDI learn, the controller map, library rescans, a new sample rate).
//
// Three flags live in the plug-in: `audioBusy` (a block runs), the request
// count `processRequest` (writers that want the block held off) and
// `modelEditing` (lists are being rebuilt: MIDI input drops what drives
// them). The block sets `audioBusy` first and then reads the count; a
// writer adds itself to the count first and then waits for `audioBusy` to
// clear. With both in one total order at most one of them goes ahead, so a
// write never overlaps a running block. While the count is above 0 the block
// writes silence and touches nothing else.
//
// The writers off the audio thread are serialised by one mutex: two at once
// would both pass the wait and edit together. It is recursive, so a writer
// may call another writer's code (a state read applying a map) without
// locking itself out. The audio thread never takes it.

#include <atomic>
#include <mutex>

/** The mutex that serialises the writers of one plug-in off the audio thread. */
using EngineWriterMutex = std::recursive_timed_mutex;

/**
 * Block side, first thing of every block (audio thread): sets `audioBusy`,
 * then reads the request count. True: the block may run and must end with
 * `leaveEngineBlock`. False: a writer holds the block off; `audioBusy` is
 * already cleared again and the block writes silence and returns.
 */
bool enterEngineBlock(std::atomic<bool>& audioBusy, const std::atomic<int>& processRequest) noexcept;

/** Block side, last thing of a block that entered (audio thread): clears `audioBusy`. */
void leaveEngineBlock(std::atomic<bool>& audioBusy) noexcept;

/**
 * A writer's hold on the engine for its lifetime (user-interface or host
 * thread, never the audio thread). It takes the writers' mutex, adds itself
 * to the request count and polls `audioBusy` with 1 ms sleeps. `maxSleeps`
 * bounds the whole wait, for the mutex and for the block together, in
 * milliseconds (kUnbounded: as long as it takes). Past it the guard gives
 * up: the count and the mutex are released at once and `held()` is false. A
 * held guard releases both when it is destroyed or `release`d.
 */
class EngineWriterGuard {
 public:
  /** Wait as long as it takes (state reader, controller map, rescans, rate changes). */
  static constexpr int kUnbounded = -1;
  /** The limit of the MIDI-learn edits: 499 sleeps of 1 ms. */
  static constexpr int kMidiLearnSleeps = 499;

  EngineWriterGuard(const std::atomic<bool>& audioBusy, std::atomic<int>& processRequest,
                    EngineWriterMutex& writers, int maxSleeps);
  ~EngineWriterGuard();
  EngineWriterGuard(const EngineWriterGuard&) = delete;
  EngineWriterGuard& operator=(const EngineWriterGuard&) = delete;

  /** True while the engine is held off: the writer may change what the block reads. */
  bool held() const { return held_; }
  explicit operator bool() const { return held_; }
  /** Lets the engine run again (the request count drops by one, the mutex is freed); a second call does nothing. */
  void release() noexcept;

 private:
  std::atomic<int>& processRequest_;
  EngineWriterMutex& writers_;
  bool held_ = false;
};

/**
 * A writer on the audio thread itself (the state reader run by a MIDI
 * program change inside a block): adds itself to the request count for its
 * lifetime and never waits, since the block that runs it is the only one.
 * It takes no mutex (no other writer can be past its wait while a block
 * runs) and, the request being a count, never clears another writer's.
 */
class AudioThreadWriteRequest {
 public:
  explicit AudioThreadWriteRequest(std::atomic<int>& processRequest) noexcept;
  ~AudioThreadWriteRequest();
  AudioThreadWriteRequest(const AudioThreadWriteRequest&) = delete;
  AudioThreadWriteRequest& operator=(const AudioThreadWriteRequest&) = delete;

 private:
  std::atomic<int>& processRequest_;
};

/**
 * Sets `modelEditing` for its lifetime, around the rebuild of lists that MIDI
 * input drives; restores what it found, so a scope inside another (a map
 * applied by a state read) leaves the outer one's flag set.
 */
class ModelEditingScope {
 public:
  explicit ModelEditingScope(std::atomic<bool>& modelEditing) noexcept
      : modelEditing_(modelEditing), outer_(modelEditing.exchange(true)) {}
  ~ModelEditingScope() { modelEditing_.store(outer_); }
  ModelEditingScope(const ModelEditingScope&) = delete;
  ModelEditingScope& operator=(const ModelEditingScope&) = delete;

 private:
  std::atomic<bool>& modelEditing_;
  bool outer_;
};
