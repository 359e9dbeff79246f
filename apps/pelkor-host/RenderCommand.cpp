// `pelkor-host render`: every output opened before the first block, the
// audio streamed while it renders, the MIDI file and the session chunk
// written after it, and all of them put in place only when every write,
// flush and close succeeded.

#include <cmath>
#include <cstdio>
#include <memory>

#include "apps/pelkor-host/Commands.h"
#include "apps/pelkor-host/OutputFile.h"
#include "apps/pelkor-host/Run.h"
#include "apps/pelkor-host/WavFile.h"
#include "host/AdapterIdentity.h"

namespace pelkor_host {

namespace {

// The outputs of one render, in the order of the options.
struct Outputs {
  std::unique_ptr<OutputFile> wav;
  std::unique_ptr<OutputFile> midi;
  std::unique_ptr<OutputFile> session;

  std::vector<OutputFile*> all() const {
    std::vector<OutputFile*> files;
    for (OutputFile* file : {wav.get(), midi.get(), session.get()}) {
      if (file != nullptr) files.push_back(file);
    }
    return files;
  }
};

std::string openOutput(const std::optional<std::string>& path, std::unique_ptr<OutputFile>& file) {
  if (!path) return {};
  std::string failure;
  file = OutputFile::open(*path, failure);
  return failure.empty() ? failure : *path + ": " + failure;
}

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

std::string failureOf(const OutputFile& file, const char* otherwise) {
  return file.path() + ": " + (file.failure().empty() ? otherwise : file.failure());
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

int runRender(const Options& options) {
  Run run(options);
  if (const int status = run.prepare(false); status != kExitDone) return status;
  HostSession& session = run.session();

  // A bad path fails before the first block; on any failure the temporary
  // files go and every earlier output stays as it was.
  Outputs outputs;
  for (const auto& [path, file] : {std::pair{&options.wavPath, &outputs.wav}, std::pair{&options.midiPath, &outputs.midi},
                                   std::pair{&options.sessionOut, &outputs.session}}) {
    const std::string failure = openOutput(*path, *file);
    if (!failure.empty()) return fail(failure);
  }
  std::unique_ptr<WavWriter> wav;
  if (outputs.wav != nullptr) {
    const WavFormat format{session.process().outputChannels(), options.rate, options.pcm24, wavFrames(options)};
    wav = std::make_unique<WavWriter>(*outputs.wav, format);
    if (!wav->failure().empty()) return fail(options.wavPath.value() + ": " + wav->failure());
  }

  const RenderResult result = renderSession(options, session, run.input(), wav.get());
  if (!result.failure.empty()) return fail((wav != nullptr ? *options.wavPath + ": " : "") + result.failure);
  if (wav != nullptr && !wav->close()) return fail(*options.wavPath + ": " + wav->failure());
  if (outputs.midi != nullptr && !writeMidi(*result.midi, *outputs.midi)) {
    return fail(failureOf(*outputs.midi, "cannot be written"));
  }
  if (outputs.session != nullptr) {
    const ChunkSave state = session.process().saveChunk(kSessionChunkId);
    if (!state) return fail(*options.sessionOut + ": " + state.failure);
    if (!outputs.session->write(state.record.data(), state.record.size())) {
      return fail(failureOf(*outputs.session, "cannot be written"));
    }
  }
  for (OutputFile* file : outputs.all()) {
    if (!file->finish()) return fail(failureOf(*file, "cannot be written"));
  }
  for (OutputFile* file : outputs.all()) {
    if (!file->commit()) return fail(failureOf(*file, "cannot be put in place"));
  }
  if (!options.quiet) printSummary(options, result, wav.get());
  run.finish();
  return kExitDone;
}

}  // namespace pelkor_host
