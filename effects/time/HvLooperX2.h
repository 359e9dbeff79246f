#pragma once
// The repeating segment looper: when its gate opens it records the next bar
// of input and plays it back as a train of repeats, each from the start of
// the recording (the first at full level, the later ones faded in over 40
// frames), sounding for the "Env" share of its length, fading out over 40
// frames and resting until its length has passed. From repeat to repeat the
// read rate is multiplied by "P.Chng" and the length by "S.Chng". The input
// always sounds underneath. The owner's thread runs every call; blocks of at
// most tickLength frames (the runner splits).

#include <cstdint>
#include <string>
#include <vector>

#include "effects/base/EqualPowerMixGlide.h"
#include "effects/base/HvEffect.h"
#include "effects/base/TriggerValue.h"
#include "foundation/HvBPMChangeInterface.h"
#include "foundation/SampleBuffer.h"

/**
 * The looper "Looper": parameters 0 "Size" (a repeat's length, a note value,
 * 1 the longest), 1 "Env" (the sounding share), 2 "S.Chng" (the length's
 * factor per repeat, 0.5 to 1.5), 3 "P.Chng" (the rate's factor per repeat,
 * 0.85 to 1.15) and 4 "Gate". Built as (id, context, table); a null table
 * means wholeNoteTable. setMix sets the target of the equal-power mix glide.
 */
class HvLooperX2 : public HvEffect, public HvBPMChangeInterface {
 public:
  static constexpr int kParameterCount = 5;
  static constexpr uint32_t kShortestRepeat = 322;
  static constexpr uint32_t kFadeFrames = 40;

  HvLooperX2(int id, HvSystemInfo* context, const NoteValueSplit* table);
  /** Leaves the tempo-listener list, then frees both loop buffers. */
  ~HvLooperX2() override;

  /** While playing: records the bar after the gate and adds the repeats over the dry share. */
  void process(float* left, float* right, int frames) override;
  /** Stores the value and maps it (indices 0..4); others are ignored. */
  void setParameter(int index, float value) override;
  /** Nothing. */
  void setOption(int which, int value) override;
  /** Clears the recording, the position and the mix glide; the phases stay. */
  void reset() override;
  /** The mix glide's step towards the target. */
  void smoothParameters() override;
  /** Follows the bar length (storage for the slowest tempo); a new rate clears the recording and takes Size again. */
  void sampleRateChanged(bool tempoChange) override;
  /** captureLoop; answers 1. */
  int start() override;
  /** Everything ends at once. */
  void stop() override;
  /** True. */
  bool getPropertyFlag() override;
  /** The mix glide's target. */
  void setMix(float mix) override;
  /** Size: the note value's name; Env: the percentage; S.Chng, P.Chng: the bipolar percentage; Gate: nothing. */
  void getParameterDisplay(int index, float value, char* text, std::size_t textSize) override;
  /** True for features 2 and 3. */
  bool hasFeature(int which) override;
  /** Index 0: the current list's names from its last entry to its first. */
  void getValueNames(int index, std::vector<std::string>& names) override;
  /** 0: the number of note values; otherwise 0. */
  float getInfo(int which) override;
  /** sampleRateChanged(true), then the pending length from Size at the new tempo. */
  void bpmChanged() override;
  /** Records the next bar; from idle it sounds at once, in the rest it fades in, while sounding it first fades out.
   * Answers 1. */
  virtual int captureLoop();

  /** Which part of a repeat is running. */
  enum class Phase { idle, attack, sustain, release, rest };
  Phase getPhase() const;
  float getRate() const { return rate; }
  uint32_t getRepeatLength() const { return repeatLength; }
  uint32_t getPendingLoopLength() const { return pendingLoopLength; }
  uint32_t getSoundLength() const { return soundLength; }
  uint32_t getRepeatCounter() const { return repeatCounter; }
  uint32_t getBarLength() const { return barLength; }
  float getSizeChange() const { return sizeChange; }
  float getPitchChange() const { return pitchChange; }
  float getPlayPosition() const { return playPosition; }
  bool isRecording() const { return recording; }
  const SampleBuffer& getLoopLeft() const { return loopLeft; }

 private:
  void sizeBuffers(bool newRate);
  void setLoopSize(float value);
  uint32_t clampedRepeat(uint64_t frames) const;
  uint32_t firstSoundLength() const;
  void startRecaptured();
  void startNextRepeat();
  float readAt(const SampleBuffer& buffer, float position) const;

  EqualPowerMixGlide mixGlide;
  uint32_t repeatCounter = 0;
  uint32_t soundLength = 0;  ///< frames a repeat sounds: fade-in, sustain and fade-out
  uint32_t captureCounter = 0;
  SampleBuffer loopLeft;
  SampleBuffer loopRight;
  bool releasing = false;
  float releaseGain = 0.0f;
  bool attacking = false;
  float attackGain = 0.0f;
  bool sustaining = false;
  bool waiting = false;
  float envAmount = 0.0f;
  float pitchChange = 1.0f;
  float sizeChange = 1.0f;
  uint32_t barLength = 0;
  uint32_t repeatLength = kShortestRepeat;
  uint32_t pendingLoopLength = 0;
  bool recording = false;
  uint32_t loopWrite = 0;
  float playPosition = 0.0f;
  float rate = 1.0f;
  bool playing = false;
  bool recapturePending = false;
  TriggerValue gateValue;
};
