#pragma once
// Stand-in for the VST 2 time information: the host's transport as the
// plug-in asks for it once per block (audioMasterGetTime). Positions in
// quarter notes unless stated.

#include "platform/vst/VstTypes.h"

/** `flags` bits of VstTimeInfo. */
inline constexpr VstInt32 kVstTransportPlaying = 2;      ///< the transport runs
inline constexpr VstInt32 kVstTransportCycleActive = 4;  ///< the loop (cycle) is on
inline constexpr VstInt32 kVstPpqPosValid = 0x200;       ///< ppqPos holds a position
inline constexpr VstInt32 kVstTempoValid = 0x400;        ///< tempo holds a tempo
inline constexpr VstInt32 kVstBarsValid = 0x800;         ///< barStartPos holds a position
inline constexpr VstInt32 kVstCyclePosValid = 0x1000;    ///< cycleStartPos and cycleEndPos hold a loop

/** The host's transport at the start of the current block. */
struct VstTimeInfo {
  double samplePos;      ///< samples since the song start
  double sampleRate;     ///< Hz
  double nanoSeconds;    ///< system time
  double ppqPos;         ///< song position
  double tempo;          ///< beats (quarter notes) per minute
  double barStartPos;    ///< position of the start of the current bar
  double cycleStartPos;  ///< loop start
  double cycleEndPos;    ///< loop end
  VstInt32 timeSigNumerator;
  VstInt32 timeSigDenominator;
  VstInt32 smpteOffset;         ///< in subframes
  VstInt32 smpteFrameRate;
  VstInt32 samplesToNextClock;  ///< distance to the next MIDI clock
  VstInt32 flags;               ///< kVstTransport... and ...Valid bits
};
