#pragma once
// Which thread is the audio thread. The engine block marks the thread it runs
// on for the block's duration; work that must not run there (anything that
// allocates, locks or touches the shared copy stores) asks before it starts
// and hands itself to the user-interface side instead.

/**
 * Marks the calling thread as the audio thread while it lives (scopes nest).
 * The engine block opens one around its processing. Allocates nothing.
 */
class AudioThreadScope {
 public:
  AudioThreadScope();
  ~AudioThreadScope();
  AudioThreadScope(const AudioThreadScope&) = delete;
  AudioThreadScope& operator=(const AudioThreadScope&) = delete;
};

/** True while the calling thread is inside an `AudioThreadScope`. Any thread; allocates nothing. */
bool onAudioThread();
