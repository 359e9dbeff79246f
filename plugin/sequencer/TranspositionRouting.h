#pragma once
// The transposition routing: the held transposition key becomes either a
// semitone or a scale-step transposition of the step's pitch, by the
// transposition mode, and the value the recording writes into the pitch
// lane. 12 stands for no transposition on both paths.

#include <atomic>

/**
 * Inputs and outputs of the routing. The key selection writes
 * `transposeKey` (audio thread), the parameter entry the three settings
 * (any thread); `route` and `computeRecordingValue` derive the outputs, on
 * the audio thread and on the thread that changes the transposition mode.
 * Every field is atomic, so the two never race; each routing writes
 * outputs of one input set, and the audio thread routes again at its next
 * key selection. No allocation.
 */
struct TranspositionRouting {
  static constexpr float kNoTransposition = 12.0f;
  static constexpr float kNoKey = -1.0f;

  /** Derives `keyValue` and the two transpositions from the inputs. */
  void route();

  /** Derives `recordingValue`: the key less 12 (keyboard mode 0) or 24 (mode 1), limited to −12..12. */
  void computeRecordingValue();

  // inputs
  std::atomic<float> transposeKey{kNoKey};  ///< the selected map's transposition key (held note − 60), −1 when none
  // The three settings are written by the parameter entry from any thread.
  std::atomic<float> keyboardMode{0.0f};       ///< 0 transposition keys 60..84, 1 60..108 (parameter 578)
  std::atomic<float> recording{0.0f};          ///< 1 while recording (parameter 555)
  std::atomic<float> transpositionMode{0.0f};  ///< 0 semitones, 1 scale steps (parameter 387)

  // outputs
  /** The key's value: transposeKey (mode 0) or transposeKey − 12 (mode 1) while a key is held and not recording, else 12. */
  std::atomic<float> keyValue{kNoTransposition};
  std::atomic<float> semitoneTransposition{kNoTransposition};   ///< T_t: the key's value in transposition mode 0, else 12
  std::atomic<float> scaleStepTransposition{kNoTransposition};  ///< T_s: the key's value in transposition mode 1, else 12
  std::atomic<float> recordingValue{0.0f};                      ///< what a recording writes into the pitch lane
};
