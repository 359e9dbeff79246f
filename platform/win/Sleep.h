#pragma once
// Stand-in for the system's Sleep: the calling thread waits the given time.
// The user-interface writers poll the engine's busy flag with 1 ms sleeps.

#include <cstdint>

namespace win {

/** Suspends the calling thread for `milliseconds` (0 only gives up the rest of its time slice). Any thread but the audio thread. */
void Sleep(uint32_t milliseconds);

/** The milliseconds the calling thread has asked to sleep so far (a stand-in's record, read by tests). */
uint64_t sleptMilliseconds();

}  // namespace win
