#pragma once
// Reads the bytes of a Standard MIDI File (format 0 or 1) into its channel
// messages, merged over the tracks in time order, each with its time in
// seconds through the file's tempo map. Used by hosts that play a file into
// the plug-in. A pure function of the bytes: any thread.

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

/** One channel message of a MIDI file (status 0x80 to 0xEF and its data bytes). */
struct MidiFileMessage {
  double seconds = 0.0;           ///< time from the file's start
  std::uint8_t bytes[3] = {};     ///< status, data 1, data 2 (0 for one-data-byte messages)
  std::uint8_t length = 0;        ///< 2 or 3
};

/** What `readMidiFile` found: the messages, or why the bytes are no file it plays. */
struct MidiFileContent {
  std::string failure;                    ///< empty when the file was read
  int format = 0;                         ///< 0 or 1
  int tracks = 0;                         ///< track chunks read
  std::vector<MidiFileMessage> messages;  ///< by time; equal times keep track, then file order
  double seconds = 0.0;                   ///< the file's length: its latest event or end of track
};

/** The largest file `readMidiFile` takes, in bytes. */
inline constexpr std::size_t kLargestMidiFile = 16u << 20;

/**
 * Reads `size` bytes at `bytes` as a Standard MIDI File. Format 0 or 1,
 * division in ticks per quarter note or in SMPTE frames; tempo events of any
 * track form the tempo map (500,000 microseconds per quarter until the
 * first); running status; system-exclusive and meta events are passed by.
 * Chunks other than tracks are skipped; bytes after the counted tracks are
 * ignored. A failure, with the reason as one line of text, for bytes that
 * are no such file or are cut short, lengths that run past the end, delta
 * times over four bytes, data bytes without status, system messages other
 * than exclusive and meta, a tempo of 0, format 2, or more than
 * kLargestMidiFile bytes. Time and memory grow linearly with `size`.
 */
MidiFileContent readMidiFile(const std::uint8_t* bytes, std::size_t size);
