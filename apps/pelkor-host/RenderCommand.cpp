// `pelkor-host render`: every output opened before the first block, the
// audio streamed while it renders, the MIDI file and the session chunk
// written after it, and all of them put in place only when every write,
// flush and close succeeded.

#include <cmath>
#include <cstdio>
#include <memory>

#include "apps/pelkor-host/Commands.h"
#include "apps/pelkor-host/OutputFile.h"
#include "apps/pelkor-host/OutputSet.h"
#include "apps/pelkor-host/RenderOutputs.h"
#include "apps/pelkor-host/Run.h"
#include "apps/pelkor-host/WavFile.h"
#include "host/AdapterIdentity.h"

namespace pelkor_host {

namespace {

// The recorder seeks back to its length fields: a stream gets the file
// through a scratch file.
bool writeMidi(MidiFileRecorder& recorder, OutputFile& file) {
  if (file.seekable()) return recorder.writeMidiStream(file.stream());
  std::unique_ptr<std::FILE, decltype(&std::fclose)> scratch(std::tmpfile(), &std::fclose);
  if (scratch == nullptr || !recorder.writeMidiStream(scratch.get())) return false;
  std::rewind(scratch.get());
  char bytes[1 << 14];
  for (std::size_t got; (got = std::fread(bytes, 1, sizeof bytes, scratch.get())) > 0;) {
    if (!file.write(bytes, got)) return false;
  }
  return std::ferror(scratch.get()) == 0;
}

void printSummary(const Options& options, const RenderResult& result, const WavWriter* wav) {
  const double seconds = static_cast<double>(result.frames) / static_cast<double>(options.rate);
  std::fprintf(stderr, "pelkor-host: %.3f s, %d channel%s at %ld Hz, %lld note-ons, peak %.1f dBFS, %.1fx real time",
               seconds, result.channels, result.channels == 1 ? "" : "s", options.rate,
               static_cast<long long>(result.noteOns),
               result.peak > 0.0f ? 20.0 * std::log10(static_cast<double>(result.peak)) : -INFINITY,
               result.seconds > 0.0 ? seconds / result.seconds : INFINITY);
  if (options.tail > 0.0) std::fprintf(stderr, ", tail %.2f s", result.tailSeconds);
  if (options.pcm24 && wav != nullptr) std::fprintf(stderr, ", %lld clipped", static_cast<long long>(wav->clipped()));
  if (wav != nullptr && wav->isRf64()) std::fprintf(stderr, ", RF64");
  std::fprintf(stderr, "\n");
}

}  // namespace

int RenderOutputs::open(const Options& options, HostSession& session) {
  std::string failure;
  wavFile_ = outputs_.open(options.wavPath, failure);
  if (failure.empty()) midiFile_ = outputs_.open(options.midiPath, failure);
  if (failure.empty()) sessionFile_ = outputs_.open(options.sessionOut, failure);
  if (!failure.empty()) return fail(failure);
  if (wavFile_ != nullptr) {
    const WavFormat format{session.process().outputChannels(), options.rate, options.pcm24, wavFrames(options)};
    wav_ = std::make_unique<WavWriter>(*wavFile_, format);
    if (!wav_->failure().empty()) return fail(options.wavPath.value() + ": " + wav_->failure());
  }
  return kExitDone;
}

RenderOutputs::~RenderOutputs() = default;

int RenderOutputs::complete(const Options& options, HostSession& session, const RenderResult& result) {
  if (!result.failure.empty()) return fail((wav_ != nullptr ? *options.wavPath + ": " : "") + result.failure);
  if (wav_ != nullptr && !wav_->close()) return fail(*options.wavPath + ": " + wav_->failure());
  if (midiFile_ != nullptr && !writeMidi(*result.midi, *midiFile_)) return fail(writeFailure(*midiFile_));
  if (sessionFile_ != nullptr) {
    const std::string failure = writeSessionChunk(session, *sessionFile_);
    if (!failure.empty()) return fail(failure);
  }
  const std::string failure = outputs_.finishAll();
  if (!failure.empty()) return fail(failure);
  if (!options.quiet) printSummary(options, result, wav_.get());
  return kExitDone;
}

std::string writeSessionChunk(HostSession& session, OutputFile& file) {
  const ChunkSave state = session.process().saveChunk(kSessionChunkId);
  if (!state) return file.path() + ": " + state.failure;
  if (!file.write(state.record.data(), state.record.size())) return writeFailure(file);
  return {};
}

int runRender(const Options& options) {
  Run run(options);
  if (const int status = run.prepare(false); status != kExitDone) return status;
  RenderOutputs outputs;
  if (const int status = outputs.open(options, run.session()); status != kExitDone) return status;
  const RenderResult result = renderSession(options, run.session(), run.input(), outputs.wav());
  const int status = outputs.complete(options, run.session(), result);
  if (status == kExitDone) run.finish();
  return status;
}

}  // namespace pelkor_host
