// pelkor-host as a user runs it: the peak resident memory of a render of 10
// seconds against one of 600, both streamed into a WAV file, so that the
// streaming shows (memory stays flat whatever the length). Reported in MB,
// with the render's speed as seconds of audio per wall-clock second.
#include <benchmark/benchmark.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>

#include <chrono>
#include <filesystem>
#include <string>
#include <vector>

#include "bench/ScratchSettings.h"

extern char** environ;

namespace {

ScratchSettings settings;

// Runs pelkor-host for `seconds` of audio into a scratch WAV file; answers its peak resident kilobytes.
long renderPeakKilobytes(int seconds) {
  const std::string wav = settings.folder + "/render.wav";
  const std::string length = std::to_string(seconds);
  std::vector<std::string> arguments = {PELKOR_HOST_PROGRAM, "render", "--quiet", "--seconds", length, "--wav", wav,
                                        "--midi", settings.folder + "/render.mid"};
  std::vector<char*> argv;
  for (std::string& argument : arguments) argv.push_back(argument.data());
  argv.push_back(nullptr);
  pid_t child = 0;
  if (posix_spawn(&child, argv[0], nullptr, nullptr, argv.data(), environ) != 0) return -1;
  int status = 0;
  rusage usage{};
  if (wait4(child, &status, 0, &usage) != child || !WIFEXITED(status) || WEXITSTATUS(status) != 0) return -1;
  std::filesystem::remove(wav);
  return usage.ru_maxrss;
}

void BM_HostRenderMemory(benchmark::State& state) {
  const int seconds = static_cast<int>(state.range(0));
  long kilobytes = 0;
  const auto started = std::chrono::steady_clock::now();
  for (auto _ : state) {
    kilobytes = renderPeakKilobytes(seconds);
    if (kilobytes < 0) state.SkipWithError("pelkor-host failed");
  }
  const double wall = std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
  state.counters["peak_rss_MB"] = static_cast<double>(kilobytes) / 1024.0;
  state.counters["audio_s_per_s"] = seconds * static_cast<double>(state.iterations()) / wall;
}
BENCHMARK(BM_HostRenderMemory)->Arg(10)->Arg(600)->Iterations(1)->Unit(benchmark::kSecond)->UseRealTime();

}  // namespace
