#include "plugin/engine/AudioThread.h"

namespace {

// A plain counter per thread: constant-initialised, so reading or changing
// it never allocates.
thread_local constinit int audioScopeDepth = 0;

}  // namespace

AudioThreadScope::AudioThreadScope() { ++audioScopeDepth; }

AudioThreadScope::~AudioThreadScope() { --audioScopeDepth; }

bool onAudioThread() { return audioScopeDepth > 0; }
