#pragma once
// One MIDI channel's part of a MIDI-file recording: the channel's events in
// arrival order, each stamped with its absolute time in ticks.

#include <cstdint>
#include <memory>
#include <vector>

#include "platform/vst/VstEvents.h"

/**
 * The recorded events of one channel. A recorded event is a zeroed
 * VstMidiEvent holding only the four MIDI bytes and, in `deltaFrames`, its
 * absolute tick. Events are only ever appended. Records on the audio thread
 * (one allocation per event); read by the file writer while no event is
 * being recorded.
 */
class MidiRecorderTrack {
 public:
  /** The largest tick kept: the longest delta time a file's four-byte variable-length field holds (2^28 - 1). */
  static constexpr int32_t kLastTick = 0x0FFFFFFF;

  /** An empty track of `ticksPerQuarter` ticks per quarter note that keeps note-ons until `lengthLimit` quarter notes. */
  MidiRecorderTrack(uint32_t ticksPerQuarter, double lengthLimit);

  /**
   * Stamps `event` with `position` (quarter notes, rounded to the nearest
   * 1/240, halves up; below 0 or not a number counts as 0) and appends it;
   * at and after the length limit only note-offs are kept.
   */
  void record(const VstMidiEvent& event, double position);

  /** The recorded events, in arrival order. */
  const std::vector<std::unique_ptr<VstMidiEvent>>& events() const { return events_; }

  /** True for a note-off: status 0x8n, or 0x9n with velocity 0. */
  static bool isNoteOff(const VstMidiEvent& event);

  /** The tick of `position` quarter notes, as `record` stamps it (rounded to 1/240, held to 0..kLastTick). */
  static int32_t tickOf(uint32_t ticksPerQuarter, double position);

 private:
  std::vector<std::unique_ptr<VstMidiEvent>> events_;
  uint32_t ticksPerQuarter_;
  double lengthLimit_;
};
