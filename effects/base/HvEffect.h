#pragma once
// The effect base: a stereo processor that works in place on two channel
// buffers, with a fixed number of normalised parameters (name, current value,
// stored value), a dry/wet mix, a sync mode that picks one of the four
// note-value lists of tempo-synced parameters, and hooks for reset, per-block
// smoothing and sample-rate changes.
//
// The order of the virtual operations is the order every effect shares; the
// engine and the effect library reach effects only through it. Operations
// that no effect uses yet (the spare hooks) keep their place in that order.

#include <array>
#include <atomic>
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "foundation/HvBPMChangeInterface.h"

class HvSystemInfo;
class NoteValueList;
class NoteValueSplit;
class RegisteredBufferList;

/** Size of an effect's name buffer and of each parameter-name buffer: 31 characters and the NUL. */
inline constexpr std::size_t kEffectNameSize = 32;

/** The values of an effect's status word: what a host may read of its buffers. */
enum EffectStatus : int32_t {
  kStatusReady = 0,             ///< buffers ready, or nothing had to change
  kStatusAllocationFailed = 1,  ///< an allocation failed; the effect passes its input unchanged
  kStatusResizing = 2,          ///< buffers are being resized
  kStatusNoBuffer = 3,          ///< the computed length came out 0
};

/**
 * Base of every audio effect. Built and destroyed on the host's thread.
 * process, processFrame, processWet and smoothParameters run on the audio
 * thread; setParameter, setMix and setSyncMode may come from any thread
 * between blocks; sampleRateChanged never runs while process of the same
 * effect does. Nothing here locks.
 */
class HvEffect {
 public:
  /**
   * `parameterCount` parameters (a negative count counts as 0), each named
   * "no name set" with stored value 0.5 and current value 0.0. `context` is
   * never null and outlives the effect, as does `syncLists` (null when the
   * effect has no tempo-synced parameter).
   */
  HvEffect(int id, int parameterCount, HvSystemInfo* context, const NoteValueSplit* syncLists);
  /** Frees the per-parameter arrays. Derived effects first free their own buffers and leave the tempo-listener list. */
  virtual ~HvEffect();

  HvEffect(const HvEffect&) = delete;
  HvEffect& operator=(const HvEffect&) = delete;

  /** One stereo frame in place. The base does nothing. */
  virtual void processFrame(float* left, float* right);
  /** `frames` samples of both channels in place, input and effect mixed. The base does nothing. */
  virtual void process(float* left, float* right, int frames);
  /** Like process, but the output is the effect signal alone. The base does nothing. */
  virtual void processWet(float* left, float* right, int frames);
  /** Stores the normalised `value` as parameter `index`'s current value (an index outside the parameters does nothing); effects then derive their state from it. */
  virtual void setParameter(int index, float value);
  /** A mode switch (`which` 0, some effects also −1). The base does nothing. */
  virtual void setOption(int which, int value);
  /** The mode switch `which`. The base answers 0. */
  virtual int getOption(int which);
  /** Spare operation kept in the shared order; does nothing. */
  virtual void spareHook1(int a, int b);
  /** Spare operation kept in the shared order; answers 0. */
  virtual int spareHook2(int a);
  /** Spare operation kept in the shared order; does nothing. */
  virtual void spareHook3(int a);
  /** Spare operation kept in the shared order; answers 0. */
  virtual int spareHook4();
  /** Spare operation kept in the shared order; answers 0. */
  virtual int spareHook5();
  /** Copies parameter `index`'s name, NUL included, into `text` (which holds kEffectNameSize bytes); "unused" for an index outside the parameters. */
  virtual void getParameterName(int index, char* text);
  /** Clears delay lines, filter states and positions. The base does nothing. */
  virtual void reset();
  /** Once per control block, on the audio thread: recomputes the per-sample glide steps. The base does nothing. */
  virtual void smoothParameters();
  /**
   * Re-derives everything that depends on the context's sample rate or
   * samples per beat; `tempoChange` is true when the call comes from
   * bpmChanged. The base does nothing.
   */
  virtual void sampleRateChanged(bool tempoChange);
  /** Starts the effect (the loopers play); answers 1. */
  virtual int start();
  /** Stops the effect (loopers stop, reverbs clear their lines). The base does nothing. */
  virtual void stop();
  /** The effect's property flag; the base answers false, most effects true. */
  virtual bool getPropertyFlag();
  /** Spare operation kept in the shared order; does nothing. */
  virtual void spareHook6(int a);
  /** Spare operation kept in the shared order; does nothing. */
  virtual void spareHook7(int a);
  /**
   * Dry/wet mix, 0 = input only, 1 = effect only: stores `mix` and sets the
   * equal-power gains wetGain = √mix, dryGain = √(1 − mix). The gains are
   * taken from mix held in 0..1 (NaN as 0), so they stay finite.
   */
  virtual void setMix(float mix);
  /** Parameter `index`'s stored value (what the host is shown); 0.0 for an index outside the parameters. */
  virtual float getParameter(int index);
  /** Spare operation kept in the shared order; answers 1. */
  virtual int spareHook8(int a, int b);
  /** Spare operation kept in the shared order; does nothing. */
  virtual void spareHook9(int a);
  /** Replaces the list in which the effect registers its buffers and filter states. */
  virtual void setMemoryRegions(RegisteredBufferList* regions);
  /** Writes the display text of `value` for parameter `index` into `text` (`textSize` bytes, NUL included). The base writes "%f". */
  virtual void getParameterDisplay(int index, float value, char* text, std::size_t textSize);
  /** Whether the effect has feature `which`. The base answers false. */
  virtual bool hasFeature(int which);
  /** Stores the sync mode (0..3) and re-applies every current value, so synced parameters follow the new list. */
  virtual void setSyncMode(int mode);
  /** Tempo-synced effects append the entry names of the current sync list for their sync parameter. The base does nothing. */
  virtual void getValueNames(int index, std::vector<std::string>& names);
  /** Information `which`; tempo-synced effects answer the current sync list's entry count for 0. The base answers 0.0. */
  virtual float getInfo(int which);

  /** Parameter `index`'s current value, as last passed to setParameter; 0.0 for an index outside the parameters. */
  float getValue(int index) const;
  /** Sets what getParameter answers for `index`, applying nothing (an index outside the parameters does nothing). */
  void setStoredValue(int index, float value);
  /** Stores `value` as `index`'s stored value, then setParameter(index, value) (an index outside the parameters does nothing). */
  void setStoredValueAndApply(int index, float value);
  /** The display name buffer (kEffectNameSize bytes). */
  char* getName();
  /** Sets auxValue. */
  void setAuxValue(float value);
  /** The note-value list of the current sync mode; null when the effect has no sync table. */
  const NoteValueList* getSyncList() const;
  /** getParameterDisplay of `index`'s current value (an index outside the parameters does nothing). */
  void getValueDisplay(int index, char* text, std::size_t textSize);
  /** setParameter(i, current value i) for every parameter, in index order. */
  void reapplyValues();

  int getId() const { return id; }
  int getParameterCount() const { return parameterCount; }
  /** The status word (EffectStatus); nothing in the library reads it. */
  int32_t getStatus() const { return status; }

 protected:
  /** True for 0 <= index < parameterCount. */
  bool isParameter(int index) const;
  /** Copies `text` into the name buffer, at most 31 characters. */
  void setName(const char* text);
  /** Copies `text` into parameter `index`'s name buffer, at most 31 characters (an index outside the parameters does nothing). */
  void setParameterName(int index, const char* text);

  /** Current normalised value of each parameter: written by setParameter on any thread, read on the audio thread. */
  std::vector<std::atomic<float>> values;
  /** A normalised value with its own setter; nothing reads it. */
  float auxValue = 0.5f;
  float dryGain = 0.70710677f;  ///< gain of the input signal in the base mix
  float wetGain = 0.70710677f;  ///< gain of the effect signal in the base mix
  float mix = 0.5f;             ///< dry/wet mix, 0 = input only, 1 = effect only
  /** Buffer state of effects that reallocate (EffectStatus). */
  int32_t status = kStatusReady;
  char name[kEffectNameSize] = "HvEffect unspecified";
  /** One kEffectNameSize buffer per parameter. */
  std::vector<std::array<char, kEffectNameSize>> parameterNames;
  /** Normalised value of each parameter as getParameter reports it. */
  std::vector<float> storedValues;
  int32_t id;                  ///< chosen by the creator; the base does not read it
  int32_t parameterCount;      ///< 0 or more
  HvSystemInfo* context;       ///< borrowed, never null
  RegisteredBufferList* memoryRegions = nullptr;  ///< where derived effects register their state blocks
  int32_t syncMode = 0;        ///< 0..3: which list of the sync table
  const NoteValueSplit* syncLists;  ///< borrowed, or null
};

/** Enters `listener` in `list` (nothing when either is null). Called by a tempo-synced effect's constructor. */
void addBpmListener(TempoListenerList* list, HvBPMChangeInterface* listener);
/** Erases the first entry of `list` equal to `listener`; nothing when absent or when `list` is null. */
void removeBpmListener(TempoListenerList* list, HvBPMChangeInterface* listener);
