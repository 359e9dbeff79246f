#pragma once
// The whole-network operations of the sequencer's derived values:
// recompute-all, run after every note event, at construction and by the rate
// and tempo set-up, and the transport change, run when the play state
// changes. Both walk the key-map and key-selection families (the held-note
// side of the sequencer) through hook points, then the transposition
// routing.

#include "plugin/sequencer/TranspositionRouting.h"
#include "plugin/values/EngineInterfaces.h"

class HvSystemInfo;

/**
 * The hook points of the key-map families (one per keyboard mode, map 0 and
 * map 1) and of the key selection, in the places recompute-all and the
 * transport change run them. The sequencer's key handling implements them;
 * until it exists the network runs without (null hooks).
 */
class KeyNetworkHooks {
 public:
  /** Copies the held notes plus the input octave shift into map `map` and evaluates it: transposition and pattern keys, key-sync selection, action keys. */
  virtual void evaluateKeyMap(int map) = 0;
  /** Map `map`'s key-sync latches and its pattern latch. */
  virtual void latchKeyMap(int map) = 0;
  /** Map `map`'s action-key presence flag. */
  virtual void updateActionKeyPresence(int map) = 0;
  /** The action-key sums, which set the performance actions through the parameter entry. */
  virtual void applyActionKeySums() = 0;
  /** The key-selected pattern of the selected map; also gives the routing its `transposeKey`. */
  virtual void selectKeySelectedPattern() = 0;
  /** The key reset token. */
  virtual void updateKeyResetToken() = 0;
  /** The recording: writes `recordingValue` into the pitch lane when the record gate rises. */
  virtual void writeRecording(float recordingValue) = 0;
  /** Map `map`'s play-dependent selections after a play-state change: synced or live values, pattern latch. */
  virtual void updatePlaySelections(int map) = 0;

 protected:
  ~KeyNetworkHooks() = default;
};

/**
 * The network's whole operations over the routing and the key hooks. Runs on
 * the thread of its trigger (audio thread for note events and transport,
 * host thread at set-up); allocates and locks nothing.
 */
class DerivedValueNetwork : public WholeNetworkOperations {
 public:
  static constexpr int kKeyMapCount = 2;
  static constexpr float kPlayTriggerScale = 0.9f;

  /** Reads the play state of `context`; `hooks` may be null (and set later). */
  DerivedValueNetwork(const HvSystemInfo& context, KeyNetworkHooks* hooks);

  /** The key families' hooks; null runs none. Not while the network runs. */
  void setHooks(KeyNetworkHooks* hooks) { hooks_ = hooks; }

  /**
   * Map 0 (evaluate, latches, action-key presence), the same for map 1, the
   * action-key sums, the key-selected pattern, the key reset token, the
   * recording value and write, the transposition routing.
   */
  void recomputeAll() override;

  /** Both maps' play-dependent selections, the trigger drive of trigger mode 2 (0.9 · play state), the transposition routing. */
  void transportChanged() override;

  TranspositionRouting routing;   ///< the transposition routing family
  float playTriggerDrive = 0.0f;  ///< the trigger drive of trigger mode 2: 0.9 · play state

 private:
  const HvSystemInfo& context_;
  KeyNetworkHooks* hooks_;
};
