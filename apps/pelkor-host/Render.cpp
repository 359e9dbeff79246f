#include "apps/pelkor-host/Render.h"

#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <set>
#include <utility>

#include "host/AdapterIdentity.h"
#include "platform/rtas/RtasTypes.h"

namespace pelkor_host {

namespace {

constexpr int kTicksPerQuarter = 480;
constexpr double kTailSilence = 3.1622776601683795e-5;  // -90 dBFS
constexpr double kTailSilentSeconds = 0.5;
constexpr std::size_t kWavBufferFrames = 4096;

VstMidiEvent eventOf(const std::uint8_t* bytes) {
  VstMidiEvent event{};
  event.type = kVstMidiType;
  event.byteSize = sizeof(VstMidiEvent);
  std::copy(bytes, bytes + 4, event.midiData);
  return event;
}

// Notes sounding per channel and key, so that they can be ended: the
// plug-in's output at the file's end, the input at the tail.
class SoundingNotes {
 public:
  void follow(const std::uint8_t* bytes) {
    const int status = bytes[0] & 0xF0;
    const std::pair<int, int> note{bytes[0] & 0x0F, bytes[1]};
    if (status == 0x90 && bytes[2] != 0) {
      notes_.insert(note);
    } else if (status == 0x80 || status == 0x90) {
      notes_.erase(note);
    }
  }
  std::vector<MidiPacket> offs() const {
    std::vector<MidiPacket> packets;
    for (const auto& [channel, key] : notes_) {
      packets.push_back(makeMidiPacket(static_cast<std::uint8_t>(0x80 | channel), static_cast<std::uint8_t>(key), 0));
    }
    return packets;
  }
  void clear() { notes_.clear(); }

 private:
  std::set<std::pair<int, int>> notes_;
};

// Interleaves the blocks' channels and hands them to the WAV writer in
// larger pieces; keeps the peak.
class AudioOut {
 public:
  AudioOut(WavWriter* wav, int channels) : wav_(wav), channels_(channels) {
    buffer_.reserve(kWavBufferFrames * static_cast<std::size_t>(channels));
  }

  bool add(RtasHostedProcess& process, std::int64_t frames) {
    for (std::int64_t i = 0; i < frames; ++i) {
      for (int c = 0; c < channels_; ++c) {
        const float sample = process.output(c)[i];
        peak = std::max(peak, std::fabs(sample));
        buffer_.push_back(sample);
      }
      if (buffer_.size() >= kWavBufferFrames * static_cast<std::size_t>(channels_) && !flush()) return false;
    }
    return true;
  }
  bool addSilence(std::int64_t frames) {
    for (std::int64_t i = 0; i < frames * channels_; ++i) {
      buffer_.push_back(0.0f);
      if (buffer_.size() >= kWavBufferFrames * static_cast<std::size_t>(channels_) && !flush()) return false;
    }
    return true;
  }
  bool flush() {
    const auto frames = static_cast<std::int64_t>(buffer_.size()) / channels_;
    buffer_.clear();
    return wav_ == nullptr || frames == 0 || wav_->write(pendingData(), frames);
  }
  float peak = 0.0f;

 private:
  const float* pendingData() const { return buffer_.data(); }

  WavWriter* wav_;
  int channels_;
  std::vector<float> buffer_;
};

// Frames at the end of a block that are all below -90 dBFS.
std::int64_t silentTail(RtasHostedProcess& process, int channels, std::int64_t frames, std::int64_t runSoFar) {
  for (std::int64_t i = 0; i < frames; ++i) {
    bool silent = true;
    for (int c = 0; c < channels && silent; ++c) silent = std::fabs(process.output(c)[i]) < kTailSilence;
    runSoFar = silent ? runSoFar + 1 : 0;
  }
  return runSoFar;
}

}  // namespace

std::vector<TimedInput> makeTimeline(const MidiFileContent* midi,
                                     const std::vector<std::pair<double, ResolvedChange>>& changes, long rate) {
  std::vector<TimedInput> timeline;
  for (const auto& [seconds, change] : changes) {
    TimedInput input;
    input.frame = static_cast<std::int64_t>(std::ceil(seconds * static_cast<double>(rate) - 1e-9));
    input.isControl = true;
    input.control = change.control;
    input.value = change.value;
    timeline.push_back(input);
  }
  if (midi != nullptr) {
    for (const MidiFileMessage& message : midi->messages) {
      TimedInput input;
      input.frame = std::llround(message.seconds * static_cast<double>(rate));
      input.packet = makeMidiPacket(message.bytes[0], message.bytes[1], message.bytes[2]);
      timeline.push_back(input);
    }
  }
  std::stable_sort(timeline.begin(), timeline.end(), [](const TimedInput& a, const TimedInput& b) {
    return a.frame != b.frame ? a.frame < b.frame : a.isControl && !b.isControl;
  });
  return timeline;
}

std::vector<MidiPacket> firstBlockInput(const RenderInput& input) {
  std::vector<MidiPacket> packets;
  for (int key : input.heldKeys) packets.push_back(makeMidiPacket(0x90, static_cast<std::uint8_t>(key), 100));
  for (const TimedInput& timed : input.timeline) {
    if (timed.frame > 0) break;
    if (!timed.isControl) packets.push_back(timed.packet);
  }
  return packets;
}

std::int64_t renderFrames(const Options& options) {
  return std::llround(options.lengthSeconds() * static_cast<double>(options.rate));
}

std::int64_t tailStartFrame(const Options& options) {
  const std::int64_t length = renderFrames(options);
  // Fixed blocks play on to the end of their last block, so that the tail follows without a gap.
  if (options.tail <= 0.0 || options.block) return length;
  return (length + kRtasFixedBlock - 1) / kRtasFixedBlock * kRtasFixedBlock;
}

std::int64_t wavFrames(const Options& options) {
  if (options.tail <= 0.0) return renderFrames(options);
  return tailStartFrame(options) + std::llround(options.tail * static_cast<double>(options.rate));
}

std::uint32_t midiFileTempo(double playedTempo) {
  // Cut, not rounded: at whole tempos this is the integer division the
  // file has always carried.
  return static_cast<std::uint32_t>(60000000.0 / playedTempo);
}

RenderResult renderSession(const Options& options, HostSession& session, const RenderInput& input, WavWriter* wav,
                           RenderPacer* pacer) {
  RenderResult result;
  RtasHostedProcess& process = session.process();
  RtasHost& host = session.host();
  result.channels = process.outputChannels();
  const std::int64_t length = renderFrames(options);
  const std::int64_t tail = std::llround(options.tail * static_cast<double>(options.rate));
  const long rate = options.rate;

  // The file counts in the tempo its tempo event states, so that its notes
  // stand where the audio plays them, at any tempo.
  const std::uint32_t tempo = midiFileTempo(options.playedTempo());
  const double quartersPerFrame = 1e6 / tempo / static_cast<double>(rate);
  result.midi = std::make_unique<MidiFileRecorder>(static_cast<int>(std::lround(options.playedTempo())),
                                                   static_cast<double>(wavFrames(options)) * quartersPerFrame,
                                                   kTicksPerQuarter);
  result.midi->setTempoMicroseconds(tempo);
  SoundingNotes sentNotes;
  SoundingNotes heldInput;
  AudioOut audio(wav, result.channels);

  std::size_t next = 0;  // the first timed input not delivered yet
  auto deliverDue = [&](std::int64_t at) {
    unsigned delivered = 0;
    for (; next < input.timeline.size() && input.timeline[next].frame <= at; ++next) {
      const TimedInput& timed = input.timeline[next];
      if (timed.isControl) {
        session.setControl(timed.control, timed.value);
        continue;
      }
      // The adapter takes this many messages a block; the rest follow with the next.
      if (delivered == kMidiEventsPerBlock) break;
      process.deliverMidi(timed.packet);
      heldInput.follow(timed.packet.bytes);
      ++delivered;
    }
  };
  for (int key : input.heldKeys) {
    const MidiPacket on = makeMidiPacket(0x90, static_cast<std::uint8_t>(key), 100);
    process.deliverMidi(on);
    heldInput.follow(on.bytes);
  }

  const bool fixedBlocks = !options.block.has_value();
  const bool showProgress = !options.quiet && isatty(STDERR_FILENO) != 0;
  const auto started = std::chrono::steady_clock::now();
  auto lastShown = started;
  std::int64_t end = tailStartFrame(options);  // where this part of the render stops
  bool inTail = false;
  std::int64_t silentRun = 0;
  std::int64_t at = 0;
  while (true) {
    if (at >= end && !inTail && tail > 0) {
      // The tail: the keys go up, the transport stops, the rest sounds out.
      inTail = true;
      end = at + tail;
      for (const MidiPacket& off : heldInput.offs()) process.deliverMidi(off);
      heldInput.clear();
      host.setPlaying(false);
    }
    if (at >= end || (inTail && silentRun >= std::llround(kTailSilentSeconds * rate))) break;
    if (pacer != nullptr && !pacer->beforeBlock(at)) break;
    deliverDue(at);
    long frames = kRtasFixedBlock;
    if (!fixedBlocks) {
      std::int64_t until = std::min<std::int64_t>(*options.block, end - at);
      if (next < input.timeline.size()) until = std::min(until, std::max<std::int64_t>(input.timeline[next].frame - at, 1));
      frames = static_cast<long>(until);
    }
    if (host.runCycle(frames) != kRtasNoError) {
      result.failure = "the host's processing call failed";
      break;
    }
    // Fixed blocks are always 32 frames; the last one is cut.
    const std::int64_t kept = std::min<std::int64_t>(frames, end - at);
    if (!audio.add(process, kept)) {
      result.failure = wav->failure();
      break;
    }
    if (inTail) silentRun = silentTail(process, result.channels, kept, silentRun);
    for (const MidiPacket& packet : process.drainMidiOutput()) {
      VstMidiEvent event = eventOf(packet.bytes);
      event.deltaFrames = packet.deltaFrames;
      // What the cut part of a block sends lands at the render's end.
      const double position = static_cast<double>(at + std::min<std::int64_t>(packet.deltaFrames, kept)) * quartersPerFrame;
      if ((event.midiData[0] & 0xF0) == 0x90 && event.midiData[2] != 0) ++result.noteOns;
      result.midi->recordMidiEvent(event, position);
      sentNotes.follow(event.midiData);
    }
    at += kept;
    if (showProgress) {
      const auto now = std::chrono::steady_clock::now();
      if (now - lastShown > std::chrono::milliseconds(250) && now - started > std::chrono::seconds(1)) {
        const std::int64_t whole = std::max<std::int64_t>(length + tail, 1);
        std::fprintf(stderr, "\rrendering %3d %%", static_cast<int>(100 * std::min(at, whole) / whole));
        lastShown = now;
      }
    }
  }
  if (inTail) result.tailSeconds = static_cast<double>(at - (end - tail)) / static_cast<double>(rate);
  // A stream's header announced the whole tail: silence fills what it did not need.
  if (result.failure.empty() && wav != nullptr && inTail && !wav->seekable() && !audio.addSilence(end - at)) {
    result.failure = wav->failure();
  }
  if (result.failure.empty() && !audio.flush()) result.failure = wav->failure();
  result.frames = at;
  const double endPosition = static_cast<double>(at) * quartersPerFrame;
  for (const MidiPacket& off : sentNotes.offs()) result.midi->recordMidiEvent(eventOf(off.bytes), endPosition);
  result.midi->setFileEnd(endPosition);
  result.peak = audio.peak;
  if (showProgress && std::chrono::steady_clock::now() - started > std::chrono::seconds(1)) std::fprintf(stderr, "\r\n");
  result.seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
  return result;
}

}  // namespace pelkor_host
