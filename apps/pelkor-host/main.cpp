// pelkor-host: the headless host of the Pelkor plug-in. It drives the
// plug-in module only through the RTAS stand-in's host side, as a host
// would: renders audio to a WAV file and the MIDI output to a Standard MIDI
// File, lists the host controls, and saves and restores sessions.

#include <cmath>
#include <cstdio>
#include <string>
#include <vector>

#include "apps/pelkor-host/CommandLine.h"
#include "apps/pelkor-host/HostSession.h"
#include "apps/pelkor-host/Render.h"
#include "apps/pelkor-host/WavFile.h"
#include "host/AdapterIdentity.h"

namespace {

using namespace pelkor_host;

constexpr int kExitFailure = 1;
constexpr int kExitUsage = 2;

int fail(const std::string& what) {
  std::fprintf(stderr, "pelkor-host: %s\n", what.c_str());
  return kExitFailure;
}

int listControls(HostSession& session) {
  RtasHostedProcess& process = session.process();
  for (long c = 1; c <= process.controlCount(); ++c) {
    std::printf("%ld\t%s\t%s\n", c, session.controlName(c).c_str(), session.controlValueText(c).c_str());
  }
  return std::fflush(stdout) == 0 ? 0 : fail("standard output cannot be written");
}

int render(const Options& options, HostSession& session) {
  RenderResult result = renderSession(options, session);
  // Every output is complete before it takes its name; a failed one leaves
  // no partial file and the run fails.
  std::int64_t clipped = 0;
  if (!options.wavPath.empty()) {
    const WavWrite wav = writeWavFile(options.wavPath, result.samples, result.channels, options.rate, options.pcm24);
    if (!wav.failure.empty()) return fail(options.wavPath + ": " + wav.failure);
    clipped = wav.clipped;
  }
  if (!options.midiPath.empty() && !result.midi->writeMidiFile(options.midiPath.c_str())) {
    return fail(options.midiPath + ": cannot be written");
  }
  if (!options.sessionOut.empty()) {
    const std::string failure = session.process().saveChunkToFile(kSessionChunkId, options.sessionOut);
    if (!failure.empty()) return fail(options.sessionOut + ": " + failure);
  }
  if (!options.quiet) {
    const float peak = peakOf(result.samples);
    const double seconds = static_cast<double>(result.frames) / static_cast<double>(options.rate);
    std::fprintf(stderr, "pelkor-host: %.3f s, %d channel%s at %ld Hz, %lld note-ons, peak %.1f dBFS, %.1fx real time",
                 seconds, result.channels, result.channels == 1 ? "" : "s", options.rate,
                 static_cast<long long>(result.noteOns), peak > 0.0f ? 20.0 * std::log10(peak) : -INFINITY,
                 result.seconds > 0.0 ? seconds / result.seconds : INFINITY);
    if (options.pcm24) std::fprintf(stderr, ", %lld clipped", static_cast<long long>(clipped));
    std::fprintf(stderr, "\n");
  }
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  const std::vector<std::string> arguments(argv + 1, argv + argc);
  const ParseResult parsed = parseCommandLine(arguments);
  if (!parsed.usageError.empty()) {
    std::fprintf(stderr, "pelkor-host: %s\nTry 'pelkor-host --help'.\n", parsed.usageError.c_str());
    return kExitUsage;
  }
  const Options& options = parsed.options;
  if (options.command == Command::help) {
    std::fputs(helpText(), stdout);
    return 0;
  }
  if (options.command == Command::version) {
    std::printf("pelkor-host 1.0.0\n");
    return 0;
  }
  HostSession session(options);
  const std::string failure = session.start();
  if (!failure.empty()) return fail(failure);
  return options.command == Command::params ? listControls(session) : render(options, session);
}
