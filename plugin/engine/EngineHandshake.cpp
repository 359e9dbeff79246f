#include "plugin/engine/EngineHandshake.h"

#include <chrono>

#include "platform/win/Sleep.h"

// Every access to the two flags uses sequentially consistent order on
// purpose: the block's "set busy, then read the count" and the writer's
// "raise the count, then read busy" must fall into one total order, or both
// could go ahead.

bool enterEngineBlock(std::atomic<bool>& audioBusy, const std::atomic<int>& processRequest) noexcept {
  audioBusy.store(true);
  if (processRequest.load() > 0) {
    audioBusy.store(false);
    return false;
  }
  return true;
}

void leaveEngineBlock(std::atomic<bool>& audioBusy) noexcept { audioBusy.store(false); }

EngineWriterGuard::EngineWriterGuard(const std::atomic<bool>& audioBusy, std::atomic<int>& processRequest,
                                     EngineWriterMutex& writers, int maxSleeps)
    : processRequest_(processRequest), writers_(writers) {
  const bool bounded = maxSleeps != kUnbounded;
  int sleepsLeft = maxSleeps < 0 ? 0 : maxSleeps;
  if (!bounded) {
    writers_.lock();
  } else {
    // Another writer's hold counts against the same budget as the block's.
    const auto start = std::chrono::steady_clock::now();
    if (!writers_.try_lock_for(std::chrono::milliseconds(sleepsLeft))) return;
    const auto waited = std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() - start);
    sleepsLeft -= static_cast<int>(waited.count());
  }

  processRequest_.fetch_add(1);
  while (audioBusy.load()) {
    if (bounded && sleepsLeft <= 0) {
      processRequest_.fetch_sub(1);
      writers_.unlock();
      return;
    }
    win::Sleep(1);
    --sleepsLeft;
  }
  held_ = true;
}

EngineWriterGuard::~EngineWriterGuard() { release(); }

void EngineWriterGuard::release() noexcept {
  if (!held_) return;
  held_ = false;
  processRequest_.fetch_sub(1);
  writers_.unlock();
}

AudioThreadWriteRequest::AudioThreadWriteRequest(std::atomic<int>& processRequest) noexcept
    : processRequest_(processRequest) {
  processRequest_.fetch_add(1);
}

AudioThreadWriteRequest::~AudioThreadWriteRequest() { processRequest_.fetch_sub(1); }
