#pragma once
// The transport query object of a MIDI process: the host's tempo, meter,
// play state and position, and the conversion of a position in samples into
// ticks of 960,000 per quarter note. Every query answers
// kRtasErrorUnsupported, leaving its outputs untouched, when the host does
// not answer it. Audio thread or any other; nothing locks or allocates.

#include <cstdint>

#include "platform/rtas/RtasTypes.h"

class CEffectProcessMIDI;

class CEffectMIDITransport {
 public:
  /** Ticks per quarter note of convertSamplesToTicks. */
  static constexpr std::int64_t kTicksPerQuarter = 960000;

  /** A transport object bound to a process's MIDI part. */
  explicit CEffectMIDITransport(CEffectProcessMIDI* owner);
  ~CEffectMIDITransport();
  CEffectMIDITransport(const CEffectMIDITransport&) = delete;
  CEffectMIDITransport& operator=(const CEffectMIDITransport&) = delete;

  /** Beats per minute. */
  RtasResult getCurrentTempo(double* bpm) const;
  /** Whether the transport runs. */
  RtasResult isTransportPlaying(bool* playing) const;
  /** The meter, e.g. 3 and 4 for 3/4. */
  RtasResult getCurrentMeter(std::int32_t* numerator, std::int32_t* denominator) const;
  /** Samples since the song start of the running transport, at the start of the current block. */
  RtasResult getPlayingPosition(std::int64_t* samples) const;
  /** Samples since the song start where the stopped transport stands. */
  RtasResult getStoppedPosition(std::int64_t* samples) const;
  /** Ticks (960,000 per quarter note) of a position in samples, at the host's tempo and sample rate, to the nearest tick. */
  RtasResult convertSamplesToTicks(std::int64_t samples, std::int64_t* ticks) const;

  CEffectProcessMIDI* owner() const { return owner_; }

 private:
  CEffectProcessMIDI* owner_;
};
