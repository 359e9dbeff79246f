#pragma once
// One render: the notes go to the instance before the first block, then
// blocks run until the length is reached, each block's audio kept and each
// MIDI packet the plug-in sends recorded at its own frame's musical position.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "apps/pelkor-host/CommandLine.h"
#include "apps/pelkor-host/HostSession.h"
#include "plugin/midi/MidiFileRecorder.h"

namespace pelkor_host {

struct RenderResult {
  int channels = 2;
  std::int64_t frames = 0;
  std::vector<float> samples;  ///< interleaved
  std::unique_ptr<MidiFileRecorder> midi;
  std::int64_t noteOns = 0;
  double seconds = 0.0;  ///< wall-clock time the render took
};

/** Renders `options.lengthSeconds()` of audio through the session's instance. */
RenderResult renderSession(const Options& options, HostSession& session);

/** The largest absolute sample. */
float peakOf(const std::vector<float>& samples);

}  // namespace pelkor_host
