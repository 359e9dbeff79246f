#pragma once
// "Reverb HQ", the library's room reverb on the eight-lane network
// (ReverbNetwork.h), and its twin with an input gate: RevOstroweEco mixes
// dry and wet under a gliding mix; RevOstroweEcoShot feeds the network only
// while "Input" is open (the tail rings on when it closes) and blends dry
// and wet through a table of sources, at once. The owner's thread runs
// every call; blocks of at most tickLength frames (the runner splits).

#include "effects/base/HvEffect.h"
#include "effects/time/ReverbNetwork.h"
#include "foundation/HvAligned.h"

/**
 * Parameters 0 "Room Size" (5 m to 50 m, glided over 35 ms), 1 "Reverb
 * Time" (decay-time factor 0.5 to 2), 2 "Reflectivity" (how much faster the
 * low frequencies die, quantised to 0.001); others are ignored. Built as
 * (id, context, table), the table passed to the base and not used. Fully
 * dry until setMix.
 */
class RevOstroweEco : public HvEffect, public HvAligned {
 public:
  static constexpr int kParameterCount = 3;

  RevOstroweEco(int id, HvSystemInfo* context, const NoteValueSplit* table);

  /** Input × 0.25 into the network; each channel moves toward its wet sum by the gliding mix. */
  void process(float* left, float* right, int frames) override;
  /** Stores the value and maps it (indices 0 to 2); any other index is ignored. */
  void setParameter(int index, float value) override;
  /** Nothing. */
  void reset() override;
  /** The mix glide, the room-size glide, the read-delay glides. */
  void smoothParameters() override;
  /** The rate's constants and line sizes; the network follows the new rate at once. */
  void sampleRateChanged(bool tempoChange) override;
  /** Zeroes the lines and the one-frame-ago histories. */
  void stop() override;
  /** True. */
  bool getPropertyFlag() override;
  /** The mix glide's target (held into 0..1). */
  void setMix(float mix) override;
  /** "%8.2f" of v × 100 for indices 0 to 2; any other index writes nothing. */
  void getParameterDisplay(int index, float value, char* text, std::size_t textSize) override;

  const ReverbNetwork& getNetwork() const { return network; }
  const GlideValue& getMixGlide() const { return mixGlide; }

 private:
  ReverbNetwork network;
  GlideValue mixGlide;
};

/**
 * The gated twin: parameters 0 to 2 as RevOstroweEco, and 3 "Input" (the
 * network's input is open above 0.5, read once per block). Silent until
 * setMix chooses the pair of sources and the fraction between them.
 */
class RevOstroweEcoShot : public HvEffect, public HvAligned {
 public:
  static constexpr int kParameterCount = 4;

  RevOstroweEcoShot(int id, HvSystemInfo* context, const NoteValueSplit* table);

  /** The gated input × 0.25 into the network; the output blends the ungated input with the wet sums. */
  void process(float* left, float* right, int frames) override;
  /** As RevOstroweEco's for 0 to 2; 3 only stores the value; any other index is ignored. */
  void setParameter(int index, float value) override;
  /** Nothing. */
  void reset() override;
  /** The room-size glide, then the read-delay glides. */
  void smoothParameters() override;
  /** As RevOstroweEco's, then every value applied again, then stop: the lines start clear at the new rate. */
  void sampleRateChanged(bool tempoChange) override;
  /** Zeroes the lines and the one-frame-ago histories. */
  void stop() override;
  /** True. */
  bool getPropertyFlag() override;
  /** Below 1 the blend runs from the dry pair to the wet one by `mix`; at 1 and above wet only (NaN as 0). */
  void setMix(float mix) override;
  /** "%8.2f" of v × 100 for indices 0 to 2; any other index writes nothing. */
  void getParameterDisplay(int index, float value, char* text, std::size_t textSize) override;

  const ReverbNetwork& getNetwork() const { return network; }
  int32_t getMixIndex() const { return mixIndex; }
  float getBlend() const { return blendLeft; }

 private:
  using SourcePair = std::array<const float*, 2>;

  ReverbNetwork network;
  int32_t mixIndex = 0;
  float dryLeft = 0.0f;
  float dryRight = 0.0f;
  float wetLeftSource = 0.0f;
  float wetRightSource = 0.0f;
  float outLeft = 0.0f;
  float outRight = 0.0f;
  std::array<SourcePair, 3> blendSources{};
  const float* lowLeft;
  const float* lowRight;
  const float* highLeft;
  const float* highRight;
  float blendLeft = 0.0f;
  float blendRight = 0.0f;
  float inputLeft = 0.0f;
  float inputRight = 0.0f;
};
