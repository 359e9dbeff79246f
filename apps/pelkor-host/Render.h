#pragma once
// One render: the held keys go to the instance before the first block,
// then blocks run until the length is reached, each block's audio streamed
// to the WAV writer and each MIDI packet the plug-in sends recorded at its
// own frame's time. Timed input (a MIDI file's messages, --at changes)
// goes in with the first block that starts at or after its time; variable
// blocks are cut there. A tail releases the keys, stops the transport and
// renders on until it is silent or its time is up.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "apps/pelkor-host/CommandLine.h"
#include "apps/pelkor-host/HostSession.h"
#include "apps/pelkor-host/WavFile.h"
#include "foundation/MidiFileReader.h"
#include "platform/rtas/MidiPacket.h"
#include "plugin/midi/MidiFileRecorder.h"

namespace pelkor_host {

/** One timed input of a render: a MIDI message or a control change, at a frame. */
struct TimedInput {
  std::int64_t frame = 0;
  bool isControl = false;
  MidiPacket packet{};  ///< MIDI messages
  long control = 0;     ///< control changes
  double value = 0.0;
};

/** What the render plays into the plug-in besides its state. */
struct RenderInput {
  std::vector<int> heldKeys;        ///< note-ons before the first block, released at the tail
  std::vector<TimedInput> timeline; ///< in frame order
};

/**
 * The timeline of `midi` (its messages at their nearest frames) and
 * `changes` (each at the first frame at or after its time), in frame order;
 * at one frame, control changes before MIDI, each kind in its given order.
 */
std::vector<TimedInput> makeTimeline(const MidiFileContent* midi, const std::vector<std::pair<double, ResolvedChange>>& changes,
                                     long rate);

/** The packets the first block takes: note-ons of the held keys, then the timeline's MIDI at frame 0. */
std::vector<MidiPacket> firstBlockInput(const RenderInput& input);

/** The render's length in frames: how long the options say, the tail not counted. */
std::int64_t renderFrames(const Options& options);

/** Where a tail starts: the length, or with fixed blocks the end of the block that reaches it. */
std::int64_t tailStartFrame(const Options& options);

/** The most frames a render writes: to the end of a full tail. */
std::int64_t wavFrames(const Options& options);

/** Microseconds per quarter note of the MIDI file's tempo event: the played tempo, cut to the microsecond. */
std::uint32_t midiFileTempo(double playedTempo);

/** Paces a render and may end it early (a live run: the wall clock, a closed window). */
class RenderPacer {
 public:
  virtual ~RenderPacer() = default;
  /** Before the block that starts at `frame`: waits until it is due; false ends the render there. */
  virtual bool beforeBlock(std::int64_t frame) = 0;
};

struct RenderResult {
  std::string failure;         ///< empty when every block ran and every write succeeded
  int channels = 2;
  std::int64_t frames = 0;     ///< frames rendered, the tail's included
  double tailSeconds = 0.0;    ///< how long the tail ran
  std::unique_ptr<MidiFileRecorder> midi;
  std::int64_t noteOns = 0;
  float peak = 0.0f;
  double seconds = 0.0;  ///< wall-clock time the render took
};

/**
 * Renders through the session's instance, streaming into `wav` (may be
 * null). On an output that cannot seek the WAV's length is fixed
 * beforehand: a tail that ends early is filled with silence to its end.
 * With a `pacer` each block waits for it, and it may end the render early.
 */
RenderResult renderSession(const Options& options, HostSession& session, const RenderInput& input, WavWriter* wav,
                           RenderPacer* pacer = nullptr);

}  // namespace pelkor_host
