#pragma once
// Records the MIDI the engine sends to the host, one track per MIDI channel,
// stamped with its musical time, and writes it as a Standard MIDI File (one
// track chunk per channel that holds events, each with its own tempo and
// 4/4 time signature); the written file can then be dragged out of the
// plug-in window as a file of the desktop.
//
// The engine block hands its output over with `recordBlockEvents` (or event
// by event with `recordMidiEvent`) on the audio thread; writing, dragging
// and destroying belong to the user-interface thread and must not overlap a
// block that records (the engine's writer guard keeps them apart).

#include <array>
#include <cstdint>
#include <cstdio>
#include <string>

#include "platform/vst/VstEvents.h"
#include "plugin/midi/MidiRecorderTrack.h"

/** The MIDI recorder and Standard MIDI File writer. */
class MidiFileRecorder {
 public:
  /** Channels, one track each. */
  static constexpr int kTracks = 16;
  /** Smallest tempo whose microseconds per quarter note fit the tempo event's three bytes. */
  static constexpr int kLowestTempo = 4;
  /** Ticks per quarter note the file's 16-bit division field can carry (its top bit stays clear). */
  static constexpr int kLowestDivision = 1;
  static constexpr int kHighestDivision = 32767;

  /**
   * An empty recording at `tempoBpm` whole beats per minute that keeps
   * note-ons until `lengthLimit` quarter notes, with `ticksPerQuarter` ticks
   * per quarter note. A tempo below 4 or a division outside 1 to 32,767
   * gives a recorder that records nothing and writes no file.
   */
  MidiFileRecorder(int tempoBpm, double lengthLimit, int ticksPerQuarter);
  ~MidiFileRecorder() = default;
  MidiFileRecorder(const MidiFileRecorder&) = delete;
  MidiFileRecorder& operator=(const MidiFileRecorder&) = delete;

  /** True when the tempo and the division can be written (see the constructor). */
  bool canRecord() const { return canRecord_; }

  /**
   * Hands `event` to the track of its channel (the status byte's low four
   * bits) at `position` quarter notes (see MidiRecorderTrack::record). True
   * when the recorder took it (also when the length limit dropped it); false
   * for a recorder that records nothing and for an event that is no channel
   * message (status 0x80 to 0xEF with data bytes below 0x80), which would
   * break the file. Audio thread; allocates one event.
   */
  bool recordMidiEvent(const VstMidiEvent& event, double position);

  /**
   * The engine block's hand-over: every MIDI event (`kVstMidiType`) of
   * `events` at the block's song position `ppqPos`, in list order; other
   * event types are passed by. Answers the events taken. Audio thread.
   */
  int recordBlockEvents(const VstEvents& events, double ppqPos);

  /**
   * Writes everything recorded so far to `path`, replacing any file there
   * only once the new one is complete, flushed and closed. False, with the
   * old file kept and no partial file left, when the file cannot be made,
   * a write, seek, flush or close fails, or the recorder records nothing.
   * Once the file was opened, `filePath()` names `path`, even after a
   * failure. User-interface thread.
   */
  bool writeMidiFile(const char* path);

  /**
   * Writes the same file into `stream` from its current position: a
   * seekable stream opened for writing, left open and flushed. False when a
   * write, seek or flush fails or the recorder records nothing.
   */
  bool writeMidiStream(std::FILE* stream);

  /**
   * The tempo event carries `microsecondsPerQuarter` (1 to 2^24 - 1) instead
   * of 60,000,000 / the whole tempo, so that a fractional tempo is kept to
   * the microsecond. User-interface thread, before writing.
   */
  void setTempoMicroseconds(uint32_t microsecondsPerQuarter);

  /**
   * Ends the file at `position` quarter notes (on the events' 1/240 grid):
   * each track's end-of-track event stands at that tick, or right after its
   * last event when that is later, and a recording without any event is
   * written with one track (tempo, time signature and end). Without it the
   * end follows the last event and an empty recording has no track.
   * User-interface thread, before writing.
   */
  void setFileEnd(double position);

  /**
   * Drags the file named by `filePath()` out as a file object of the
   * desktop, offering copy and link; returns when the user drops or cancels.
   * Nothing is dragged, and nothing reported, when OLE does not start, the
   * path does not fit 255 UTF-16 units or names nothing, or the desktop
   * gives no data object for it. User-interface thread.
   */
  void dragFileOut();

  /** Channels whose track holds at least one event. */
  int countUsedTracks() const;

  /** The path that `writeMidiFile` last opened; empty before. */
  const std::string& filePath() const { return filePath_; }

  /** The track of channel `channel` (0 to 15, held to that range). */
  const MidiRecorderTrack& track(int channel) const;

 private:
  bool writeMidiHeader();
  bool writeTrackStart(long& lengthFieldPosition);
  bool writeTempoEvent();
  bool writeTimeSignatureEvent();
  bool writeEndOfTrack();
  uint16_t writeVarLen(int value);
  bool writeTrack(const MidiRecorderTrack& track);
  bool writeTracks();
  int tracksToWrite() const;
  bool writeBytes(const uint8_t* bytes, std::size_t count);
  bool writeBigEndian(uint32_t value, int byteCount);

  std::array<MidiRecorderTrack, kTracks> tracks_;
  uint32_t ticksPerQuarter_;
  uint32_t tempoBpm_;
  uint32_t microsecondsPerQuarter_ = 0;  // 0: from tempoBpm_
  int32_t endTick_ = -1;                 // -1: no file end set
  bool canRecord_;
  int32_t previousTick_ = 0;
  std::FILE* stream_ = nullptr;  // open only while writeMidiFile runs
  std::string filePath_;
};
