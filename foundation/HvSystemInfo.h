#pragma once
// The sample-rate and tempo context of one plug-in instance. Every lane and
// DSP object is handed it: rate and tempo with the time constants derived
// from them, the control tick, the engine's beat position and play state, the
// held notes and controller values of the MIDI input, the note-frequency and
// semitone tables, the chord analyser, the lanes' random range and the list
// of registered lanes that the global lane commands walk.

#include <algorithm>
#include <array>
#include <atomic>
#include <cmath>
#include <cstddef>
#include <vector>

#include "foundation/ChordAnalyse.h"

class HvInitInterface;
class RegisteredBufferList;
class TempoListenerList;

/** One entry of an interpolation table: the value and the difference to the next entry. */
struct TablePair {
  float value;
  float difference;
};

/**
 * The context. Built by the plug-in before any lane, outlives them all.
 * Rate, tick and tempo setters run on the host's thread outside processing
 * (the tempo also on the audio thread, between ticks); the audio thread
 * writes position, play state, counter and the MIDI-input fields. Nothing
 * here locks or allocates after construction, lane registration aside.
 */
class HvSystemInfo {
 public:
  static constexpr int kNoteFrequencyCount = 165;  ///< MIDI notes −36 to 128
  static constexpr int kLowestNote = -36;
  static constexpr int kSemitoneRatioCount = 257;  ///< 2^(k/12) for k = −128 to 128
  static constexpr int kHeldBufferCount = 5;
  static constexpr int kControllerCount = 128;
  /** The slowest tempo the context keeps, in BPM: slower tempos are raised to it. */
  static constexpr double kLowestTempo = 45.0;
  /** Tempos from this one on, in BPM, are not taken. */
  static constexpr double kTempoCeiling = 500.0;
  /** The sample rates the context takes, in Hz: from the standard 11,025 up. */
  static constexpr float kLowestSampleRate = 11025.0f;
  static constexpr float kHighestSampleRate = 196000.0f;
  /** True for a rate the context takes (NaN is none). */
  static constexpr bool takesSampleRate(float rate) { return rate >= kLowestSampleRate && rate <= kHighestSampleRate; }

  /**
   * `heldCapacity` held-note slots (the plug-in passes 4); the owner's two
   * lists, either may be null. Tables filled, rate fields for 44,100 Hz and a
   * tick of 200; samples and ticks per beat keep 22100 and 110.5 until the
   * first setter.
   */
  HvSystemInfo(int heldCapacity, RegisteredBufferList* bufferOwner, TempoListenerList* tempoListeners);
  /** Frees the held buffers; lanes still registered are let go (they must not outlive it). */
  virtual ~HvSystemInfo();

  HvSystemInfo(const HvSystemInfo&) = delete;
  HvSystemInfo& operator=(const HvSystemInfo&) = delete;

  /** Takes `rate` in Hz when it is within 11,025..196,000 (else, NaN included, nothing changes); then the time constants. */
  void setSampleRate(float rate);
  /** Beats per minute: below 45 stores 45; 500 or more, or not finite, changes nothing; then the time constants. */
  void setTempo(double bpm);
  /** The control tick in samples (1 or more; others change nothing); re-applies the rate, then the time constants. */
  void setTickLength(int samples);
  /** Re-derives samples per ms, ticks per ms, samples and ticks per beat, time1024 and rateOverTwoPi. */
  void updateTimeConstants();

  /** Frequency in Hz of a fractional MIDI note, interpolated in the table; `note` clamped to −36..127 (NaN as 0). */
  float noteToFrequency(float note) const {
    if (std::isnan(note)) note = 0.0f;
    note = std::clamp(note, static_cast<float>(kLowestNote), 127.0f);
    const float position = note - static_cast<float>(kLowestNote);
    const int index = static_cast<int>(position);
    const TablePair& entry = noteFrequency[static_cast<size_t>(index)];
    return entry.value + (position - static_cast<float>(index)) * entry.difference;
  }

  /** Appends `lane` to the lane list (lanes do this through HvInitInterface). */
  void addLane(HvInitInterface* lane);
  /** Erases the first entry of the lane list that is `lane`; nothing when none. */
  void removeLane(const HvInitInterface* lane);

  /** Global copy: `copy(from, to)` on every registered lane with `id`, in list order; then requests a redraw. */
  void copyAll(int id, int from, int to);
  /** Global paste: `paste(from, to)` on every registered lane with `id`; then requests a redraw. */
  void pasteAll(int id, int from, int to);
  /** Global random: `randomize()` on every registered lane with `id`; then requests a redraw. */
  void randomizeAll(int id);
  /** Global shift backward: `rotateLeft(from, to)` on every registered lane with `id`; then requests a redraw. */
  void rotateLeftAll(int id, int from, int to);
  /** Global shift forward: `rotateRight(from, to)` on every registered lane with `id`; then requests a redraw. */
  void rotateRightAll(int id, int from, int to);

  // The audio thread writes these three at a tempo change; the state writer,
  // the delay's parameter entry and lane resizes read them on other threads.
  std::atomic<double> tempo{120.0};             ///< beats per minute
  std::atomic<float> samplesPerBeat{22100.0f};  ///< sample rate · 60 / tempo
  float tickLengthFloat = 200.0f;   ///< the control tick in samples (the plug-in sets 32)
  int tickLength = 200;             ///< the same as an integer
  int tickCounter = 0;              ///< samples since the last control tick
  float smoothingRate = 0.005f;     ///< 1 / tick length: the per-sample glide rate
  float sampleRate = 44100.0f;      ///< Hz
  float heldCapacity;               ///< number of held-note slots
  float ppqPositionFloat = 0.0f;    ///< the engine's beat position in quarter notes
  double ppqPosition = 0.0;         ///< the same in double precision
  std::atomic<float> ticksPerBeat{110.5f};  ///< samples per beat / tick length
  int heldOrderCount = 1;           ///< entries used in heldOrder
  float heldValue = 0.0f;           ///< held-note value written at each note-on
  float heldCount = 0.0f;           ///< occupied held-note slots
  float programNumber = 0.0f;       ///< last MIDI program change
  float playState = 0.0f;           ///< 0 stopped, 1 playing
  float pitchBend = 0.0f;           ///< last pitch bend, −1..1
  float rateRatio = 0.0f;           ///< sample rate / 44,100
  float sampleTime = 0.0f;          ///< 1 / sample rate, seconds
  float twoSampleTime = 0.0f;       ///< 2 / sample rate
  float radiansPerSample = 0.0f;    ///< 2π / sample rate
  float halfRadiansPerSample = 0.0f;///< π / sample rate
  float tickTime = 0.0f;            ///< tick length / sample rate: seconds per tick
  float ticksPerMs = 0.0f;          ///< control ticks per millisecond
  float samplesPerMs = 0.0f;        ///< samples per millisecond
  float rateOverTwoPi = 0.0f;       ///< sample rate / 2π
  float time1024 = 0.0f;            ///< 1024 / sample rate
  float lastNote = 0.0f;            ///< note number of the last note-on
  float lastFrequency = 0.0f;       ///< its frequency in Hz
  float lastVelocity = 0.0f;        ///< its velocity, 0..1

  std::vector<int> heldOrder;       ///< heldCapacity entries: the order held slots were filled
  std::array<TablePair, kNoteFrequencyCount> noteFrequency{};  ///< entry i: MIDI note i − 36
  std::array<TablePair, kSemitoneRatioCount> semitoneRatio{};  ///< entry i: ratio 2^((i − 128)/12)
  /** Five arrays of heldCapacity floats, 16-byte aligned: [2] note numbers, [3] frequencies, [4] velocities. */
  std::array<float*, kHeldBufferCount> heldBuffers{};
  std::array<float, kControllerCount> controllerValue{};  ///< last value of each MIDI controller, 0..1
  float aftertouchValue = 0.0f;     ///< last channel aftertouch, 0..1

  RegisteredBufferList* bufferOwner;    ///< the owner's registered-buffer list, may be null
  TempoListenerList* tempoListeners;    ///< the owner's tempo-listener list, may be null
  ChordAnalyse chordAnalyser;

  const int serial;                 ///< 0 for the first context of the process, then 1, 2, …
  // Set from the parameter entry on any thread (a learned controller reaches
  // it on the audio thread) while a randomise may read them: atomic.
  std::atomic<float> randomLow{0.0f};   ///< lower end of the lanes' random range, 0..1
  std::atomic<float> randomHigh{1.0f};  ///< upper end of the lanes' random range, 0..1
  std::vector<HvInitInterface*> lanes;  ///< registered step-edit interfaces, in registration order
  /** Set by the global lane commands; the editor's idle pass clears it and redraws. */
  std::atomic<bool> redrawRequest{false};

 private:
  void storeRateFields(float rate);
  void updateRateConstants();
  void buildTables();
  template <typename Operation>
  void forEachLane(int id, Operation operation);
};
