#include "apps/pelkor-host/Render.h"

#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <set>
#include <utility>

#include "platform/rtas/RtasTypes.h"

namespace pelkor_host {

namespace {

constexpr int kTicksPerQuarter = 480;

// Notes the output has started and not yet ended, per channel and key, so
// that the file can end each one at the render's end.
class SoundingNotes {
 public:
  void follow(const VstMidiEvent& event) {
    const int status = event.midiData[0] & 0xF0;
    const std::pair<int, int> note{event.midiData[0] & 0x0F, event.midiData[1]};
    if (status == 0x90 && event.midiData[2] != 0) {
      notes_.insert(note);
    } else if (status == 0x80 || status == 0x90) {
      notes_.erase(note);
    }
  }
  void endAll(MidiFileRecorder& recorder, double position) {
    for (const auto& [channel, key] : notes_) {
      VstMidiEvent off{};
      off.type = kVstMidiType;
      off.byteSize = sizeof(VstMidiEvent);
      off.midiData[0] = static_cast<std::uint8_t>(0x80 | channel);
      off.midiData[1] = static_cast<std::uint8_t>(key);
      recorder.recordMidiEvent(off, position);
    }
    notes_.clear();
  }

 private:
  std::set<std::pair<int, int>> notes_;
};

}  // namespace

RenderResult renderSession(const Options& options, HostSession& session) {
  RenderResult result;
  RtasHostedProcess& process = session.process();
  result.channels = process.outputChannels();
  result.frames = std::llround(options.lengthSeconds() * static_cast<double>(options.rate));
  result.samples.assign(static_cast<std::size_t>(result.frames * result.channels), 0.0f);
  // The file counts in the tempo the plug-in plays, so that its notes lie on
  // the grid of the tempo it states.
  const double tempo = options.playedTempo();
  const double quartersPerFrame = tempo / 60.0 / static_cast<double>(options.rate);
  const double lengthQuarters = static_cast<double>(result.frames) * quartersPerFrame;
  result.midi = std::make_unique<MidiFileRecorder>(static_cast<int>(std::lround(tempo)), lengthQuarters,
                                                   kTicksPerQuarter);
  SoundingNotes sounding;

  for (int key : options.notes) process.deliverMidi(makeMidiPacket(0x90, static_cast<std::uint8_t>(key), 100));

  const long block = options.block.value_or(kRtasFixedBlock);
  const bool showProgress = !options.quiet && isatty(STDERR_FILENO) != 0;
  const auto started = std::chrono::steady_clock::now();
  auto lastShown = started;
  for (std::int64_t at = 0; at < result.frames;) {
    // Fixed blocks are always 32 frames; the last one is cut when kept.
    const long frames = options.block ? static_cast<long>(std::min<std::int64_t>(block, result.frames - at)) : block;
    if (session.host().runCycle(frames) != kRtasNoError) break;
    const std::int64_t kept = std::min<std::int64_t>(frames, result.frames - at);
    for (int c = 0; c < result.channels; ++c) {
      const float* out = process.output(c);
      for (std::int64_t i = 0; i < kept; ++i) {
        result.samples[static_cast<std::size_t>((at + i) * result.channels + c)] = out[i];
      }
    }
    for (const MidiPacket& packet : process.drainMidiOutput()) {
      VstMidiEvent event{};
      event.type = kVstMidiType;
      event.byteSize = sizeof(VstMidiEvent);
      event.deltaFrames = packet.deltaFrames;
      std::copy(packet.bytes, packet.bytes + 4, event.midiData);
      const double position = static_cast<double>(at + packet.deltaFrames) * quartersPerFrame;
      if ((event.midiData[0] & 0xF0) == 0x90 && event.midiData[2] != 0 && position < lengthQuarters) ++result.noteOns;
      result.midi->recordMidiEvent(event, position);
      sounding.follow(event);
    }
    at += frames;
    if (showProgress) {
      const auto now = std::chrono::steady_clock::now();
      if (now - lastShown > std::chrono::milliseconds(250) && now - started > std::chrono::seconds(1)) {
        std::fprintf(stderr, "\rrendering %3d %%", static_cast<int>(100 * std::min(at, result.frames) / result.frames));
        lastShown = now;
      }
    }
  }
  sounding.endAll(*result.midi, lengthQuarters);
  if (showProgress && std::chrono::steady_clock::now() - started > std::chrono::seconds(1)) std::fprintf(stderr, "\r\n");
  result.seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
  return result;
}

float peakOf(const std::vector<float>& samples) {
  float peak = 0.0f;
  for (float s : samples) peak = std::max(peak, std::fabs(s));
  return peak;
}

}  // namespace pelkor_host
