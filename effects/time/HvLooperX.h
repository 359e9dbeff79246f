#pragma once
// The gate-driven looper: it records its input into a one-bar history all
// the time; when the gate opens it captures a loop of a tempo-synced length,
// records the loop live from that moment and plays it at a variable speed
// through a speed-dependent low-pass, with a seam cross-fade into the bar
// before the capture, a decay and a 64-frame blend when it is captured again
// while playing. The owner's thread runs every call; blocks of at most
// tickLength frames (the runner splits).

#include <cstdint>
#include <string>
#include <vector>

#include "effects/base/EqualPowerMixGlide.h"
#include "effects/base/HvEffect.h"
#include "effects/base/TriggerValue.h"
#include "foundation/HvBPMChangeInterface.h"
#include "foundation/SampleBuffer.h"

/**
 * The looper "Looper": parameters 0 "Size" (the loop, a note value, 1 the
 * longest), 1 "Direction" (the speed, 0 to 1), 2 "XFade" (the seam, taken at
 * the next wrap or capture), 3 "Decay" (the loop fades out in 45 ms at 0 to
 * about 1.5 s, never from about 0.9897) and 4 "Gate". Built as (id, context,
 * table); a null table means wholeNoteTable. setMix sets the target of the
 * equal-power mix glide. Loop lengths are held to 1..a bar.
 */
class HvLooperX : public HvEffect, public HvBPMChangeInterface {
 public:
  static constexpr int kParameterCount = 5;

  HvLooperX(int id, HvSystemInfo* context, const NoteValueSplit* table);
  /** Leaves the tempo-listener list, then frees the six buffers. */
  ~HvLooperX() override;

  /** Records the input, then, while playing, the loop over the dry share. */
  void process(float* left, float* right, int frames) override;
  /** Stores the value and maps it (indices 0..4); others are ignored. */
  void setParameter(int index, float value) override;
  /** Nothing. */
  void setOption(int which, int value) override;
  /** Clears the buffers, the positions, the filters and the mix glide. */
  void reset() override;
  /** The mix glide's step towards the target. */
  void smoothParameters() override;
  /** Follows the bar length (storage for the slowest tempo); after a new rate also Size and the decay again. */
  void sampleRateChanged(bool tempoChange) override;
  /** captureLoop; answers 1. */
  int start() override;
  /** Playback off at once; the loop's recording goes on until it is full. */
  void stop() override;
  /** True. */
  bool getPropertyFlag() override;
  /** The mix glide's target. */
  void setMix(float mix) override;
  /** Size: the note value's name; Direction: the bipolar percentage; XFade: the percentage; others: nothing. */
  void getParameterDisplay(int index, float value, char* text, std::size_t textSize) override;
  /** True for feature 1. */
  bool hasFeature(int which) override;
  /** Index 0: the current list's names from its last entry to its first. */
  void getValueNames(int index, std::vector<std::string>& names) override;
  /** 0: the number of note values; otherwise 0. */
  float getInfo(int which) override;
  /** sampleRateChanged(true), then the loop length from Size at the new tempo. */
  void bpmChanged() override;
  /** The capture: from idle the loop starts at full level with the pending length; while playing it restarts with a
   * 64-frame blend. Answers 1. */
  virtual int captureLoop();

  /** The speed (the Direction's mapping, without storing a value). */
  void setSpeed(float value);
  /** The seam's share (the XFade's mapping, without storing a value). */
  void setCrossfadeAmount(float value);

  int32_t getBarLength() const { return barLength; }
  int32_t getLoopLength() const { return loopLength; }
  int32_t getPendingLoopLength() const { return pendingLoopLength; }
  int32_t getLoopWrite() const { return loopWrite; }
  bool isRecording() const { return recording; }
  bool isPlaying() const { return playing; }
  float getEnvelope() const { return envelope; }
  float getDecayTime() const { return decayTime; }
  float getRestartFade() const { return restartFade; }
  float getPlayPosition() const { return playPosition; }
  const SampleBuffer& getLoopLeft() const { return loopLeft; }
  const SampleBuffer& getPreRollLeft() const { return preRollLeft; }

 private:
  void sizeBuffers(bool newRate);
  void setLoopSize(float value);
  void applyDecay();
  int32_t heldLength(int64_t frames) const;
  void recordInput(const float* left, const float* right, int frames);

  EqualPowerMixGlide mixGlide;
  float filterLeft[3] = {};  ///< high, band, low
  float filterRight[3] = {};
  SampleBuffer loopLeft;
  SampleBuffer loopRight;
  SampleBuffer historyLeft;
  SampleBuffer historyRight;
  SampleBuffer preRollLeft;
  SampleBuffer preRollRight;
  float restartFade = 1.0f;  ///< frames of the restart blend still to run
  float heldLeft = 0.0f;
  float heldRight = 0.0f;
  float decayTime = 0.515f;  ///< as if Decay 0.5 had been applied
  float envelope = 0.0f;
  float decayStep = 0.0f;
  int32_t barLength = 0;
  int32_t loopLength = 0;
  int32_t pendingLoopLength = 0;
  int32_t historyWrite = 0;
  int32_t loopWrite = 0;
  bool recording = false;
  float playPosition = 0.0f;
  float speed = 0.0f;
  float crossfadeLength = 0.0f;
  float crossfadeAmount = 0.0f;
  bool playing = false;
  TriggerValue gateValue;
};
