#pragma once
// One incoming MIDI event as the engine keeps it between the host's event
// delivery and the control tick that applies it: the event's time in the
// block, an internal code for what it is, and its two data bytes.

#include <cstdint>

/** The internal codes of input records; any other code (a cancelled record carries -1) is ignored. */
struct MidiInputCode {
  static constexpr int32_t kNone = -1;            ///< a default-built or cancelled record
  static constexpr int32_t kNoteOn = 200;         ///< 0x90-0x9F with a velocity above 0
  static constexpr int32_t kNoteOff = 201;        ///< 0x80-0x8F, or 0x90-0x9F with velocity 0
  static constexpr int32_t kAllNotesOff = 202;    ///< controller 123 on channel 1 (status 0xB0)
  static constexpr int32_t kController = 203;     ///< every other controller (0xB0-0xBF)
  static constexpr int32_t kPitchBend = 204;      ///< 0xE0-0xEF
  static constexpr int32_t kProgramChange = 205;  ///< 0xC0-0xCF
  static constexpr int32_t kAftertouch = 206;     ///< channel aftertouch, 0xD0-0xDF
};

/**
 * One pending input record. The data bytes are kept sign-extended from a
 * signed byte, so a byte of 0x80 or more (not valid MIDI data) reads
 * negative; the input application ignores such values. A plain value: copy
 * it freely, on any thread.
 */
struct MidiEventRecord {
  static constexpr int32_t kMidiKind = 100;

  int32_t kind = kMidiKind;  ///< 100 for every record made from a MIDI event
  int32_t count = 1;         ///< always 1
  int32_t deltaFrames = 0;   ///< samples from the start of the block it arrived in; reduced while it waits
  int32_t code = MidiInputCode::kNone;  ///< MidiInputCode, -1 when none
  int32_t data1 = 0;                    ///< note, controller, program, pressure or pitch-bend low part
  int32_t data2 = 0;                    ///< velocity, controller value or pitch-bend high part
  uint8_t flagA = 0;
  uint8_t flagB = 0;
  int32_t extra = 0;

  /** True for a note-on (code 200). */
  bool isNoteOn() const { return code == MidiInputCode::kNoteOn; }
  /** Samples left until the record is due; 0 or less means due now. */
  int32_t getDeltaFrames() const { return deltaFrames; }
  /** The internal code (MidiInputCode). */
  int32_t getCode() const { return code; }
  /** The second data byte, sign-extended. */
  int32_t getData2() const { return data2; }
};
