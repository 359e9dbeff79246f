// pelkor-fx run as a user runs it: what list and params show, what a run
// writes, its exit statuses and messages, and that its output is the
// in-process block runner's, bit for bit, whatever the input's format.

#include <gtest/gtest.h>

#include <sndfile.h>

#include <algorithm>
#include <chrono>
#include <thread>
#include <cmath>
#include <filesystem>
#include <string>
#include <vector>

#include "effects/base/BlockRunner.h"
#include "effects/builtin/HvDelay16.h"
#include "foundation/HvSystemInfo.h"
#include "foundation/RegisteredBufferList.h"
#include "tests/samples/AudioFiles.h"
#include "tests/support/ProgramRun.h"
#include "tests/support/SoundFileReading.h"

namespace fx_tests {
namespace {

using testing_support::linesOf;
using testing_support::ProgramRun;
using testing_support::readFile;
using testing_support::readSoundFile;
using Sound = testing_support::SoundFile;
using testing_support::TempDir;

ProgramRun runFx(const TempDir& folder, const std::vector<std::string>& arguments) {
  return testing_support::runProgram(PELKOR_FX_PROGRAM, folder, arguments);
}

std::vector<std::string> filesIn(const TempDir& folder) {
  std::vector<std::string> names;
  for (const auto& entry : std::filesystem::directory_iterator(folder.path())) {
    names.push_back(entry.path().filename().string());
  }
  std::sort(names.begin(), names.end());
  return names;
}

// A second of clicks and noise bursts, stereo, at `rate`.
std::vector<float> testSignal(int rate, int channels, long frames) {
  std::vector<float> samples(static_cast<std::size_t>(frames * channels));
  uint32_t seed = 7;
  for (long i = 0; i < frames; ++i) {
    for (int c = 0; c < channels; ++c) {
      seed = seed * 1664525u + 1013904223u;
      const bool burst = (i % (rate / 4)) < rate / 40;
      samples[static_cast<std::size_t>(i * channels + c)] =
          burst ? 0.4f * (static_cast<float>(seed >> 8) / 8388608.0f - 1.0f) : 0.0f;
    }
  }
  return samples;
}

std::string writeInput(const TempDir& folder, const std::string& name, int channels = 2, int rate = 44100,
                       int format = SF_FORMAT_WAV | SF_FORMAT_FLOAT, long frames = 44100) {
  const std::string path = folder.file(name);
  testing_support::writeAudioFile(path, format, channels, rate, testSignal(rate, channels, frames));
  return path;
}

// The delay run in process over `input` as a run with --set Feedback=0.3
// runs it: blocks of the tick, mix 0.5.
std::vector<float> inProcess(const Sound& input, double tailSeconds) {
  RegisteredBufferList regions;
  TempoListenerList listeners;
  HvSystemInfo context(4, &regions, &listeners);
  context.setTickLength(200);
  context.setSampleRate(static_cast<float>(input.rate));
  HvDelay16 delay(7, &context, nullptr);
  delay.setParameter(2, 0.3f);
  delay.setMix(0.5f);
  const long frames = input.frames() + static_cast<long>(std::round(tailSeconds * input.rate));
  std::vector<float> left(static_cast<std::size_t>(frames)), right(left.size());
  for (long i = 0; i < input.frames(); ++i) {
    left[static_cast<std::size_t>(i)] = input.samples[static_cast<std::size_t>(i * input.channels)];
    right[static_cast<std::size_t>(i)] = input.samples[static_cast<std::size_t>(i * input.channels + input.channels - 1)];
  }
  runEffectBlocks(delay, ProcessOperation::full, left.data(), right.data(), frames, 200);
  std::vector<float> interleaved;
  for (std::size_t i = 0; i < left.size(); ++i) {
    interleaved.push_back(left[i]);
    interleaved.push_back(right[i]);
  }
  return interleaved;
}

TEST(PelkorFx, ListAndParamsShowTheDelay) {
  TempDir folder;
  const ProgramRun list = runFx(folder, {"list"});
  EXPECT_EQ(list.status, 0);
  const std::vector<std::string> entries = linesOf(list.out);
  ASSERT_FALSE(entries.empty());
  EXPECT_EQ(entries[0].rfind("HvDelay16\tDelay16\t3\t", 0), 0u) << entries[0];

  const ProgramRun params = runFx(folder, {"params", "HvDelay16"});
  EXPECT_EQ(params.status, 0) << params.err;
  const std::vector<std::string> rows = linesOf(params.out);
  ASSERT_GE(rows.size(), 3u);
  EXPECT_EQ(rows[0], "0\tDelay_Left\t0.5\t0.5\ttodo");
  EXPECT_EQ(rows[1], "1\tDelay_Right\t0.5\t0.5\ttodo");
  EXPECT_EQ(rows[2], "2\tFeedback\t0.7799999713897705\t0.7799999713897705\ttodo");
  EXPECT_NE(params.out.find("recipe active\t--set Feedback=0.3 --mix 0.5\n"), std::string::npos);
  EXPECT_NE(params.out.find("sox\techo\t"), std::string::npos);

  const ProgramRun help = runFx(folder, {"--help"});
  EXPECT_EQ(help.status, 0);
  EXPECT_NE(help.out.find("pelkor-fx run EFFECT IN OUT"), std::string::npos);
}

TEST(PelkorFx, RunWritesTheInputWithEchoesAndTheTail) {
  TempDir folder;
  const std::string in = writeInput(folder, "in.wav");
  const ProgramRun run = runFx(folder, {"run", "HvDelay16", "in.wav", "out.wav", "--set", "Feedback=0.3", "--tail", "2"});
  ASSERT_EQ(run.status, 0) << run.err;
  EXPECT_EQ(linesOf(run.err).size(), 1u) << run.err;  // the summary
  EXPECT_NE(run.err.find("real time"), std::string::npos);
  const std::optional<Sound> out = readSoundFile(folder.file("out.wav"));
  ASSERT_TRUE(out.has_value());
  EXPECT_EQ(out->channels, 2);
  EXPECT_EQ(out->rate, 44100);
  EXPECT_EQ(out->format, SF_FORMAT_WAV | SF_FORMAT_FLOAT);
  EXPECT_EQ(out->frames(), 44100 + 2 * 44100);
  // Nine sixteenths at 120 BPM: the echoes of the input ring on in the tail.
  float tailPeak = 0.0f;
  for (std::size_t i = 2 * 44100; i < out->samples.size(); ++i) tailPeak = std::max(tailPeak, std::fabs(out->samples[i]));
  EXPECT_GT(tailPeak, 0.01f);
  EXPECT_EQ(out->samples, inProcess(*readSoundFile(in), 2.0));
}

TEST(PelkorFx, OutputIsDeterministicAndMonoFeedsBothChannels) {
  TempDir folder;
  writeInput(folder, "mono.wav", 1);
  const std::vector<std::string> arguments{"run", "HvDelay16", "mono.wav", "a.wav", "--set", "Feedback=0.3", "--quiet"};
  ASSERT_EQ(runFx(folder, arguments).status, 0);
  // A second apart: nothing in the file may follow the clock.
  std::this_thread::sleep_for(std::chrono::milliseconds(1100));
  std::vector<std::string> again = arguments;
  again[3] = "b.wav";
  const ProgramRun second = runFx(folder, again);
  ASSERT_EQ(second.status, 0);
  EXPECT_EQ(second.err, "");
  EXPECT_TRUE(readFile(folder.file("a.wav")) == readFile(folder.file("b.wav")));
  const std::optional<Sound> out = readSoundFile(folder.file("a.wav"));
  ASSERT_TRUE(out.has_value());
  EXPECT_EQ(out->channels, 2);
  EXPECT_EQ(out->channel(0), out->channel(1));
  EXPECT_EQ(out->samples, inProcess(*readSoundFile(folder.file("mono.wav")), 0.0));
}

TEST(PelkorFx, FlacGivesTheOutputOfTheSameAudioInWav) {
  TempDir folder;
  writeInput(folder, "in.flac", 2, 48000, SF_FORMAT_FLAC | SF_FORMAT_PCM_16);
  writeInput(folder, "in.wav", 2, 48000, SF_FORMAT_WAV | SF_FORMAT_PCM_16);
  ASSERT_EQ(runFx(folder, {"run", "HvDelay16", "in.flac", "flac.wav", "--quiet"}).status, 0);
  ASSERT_EQ(runFx(folder, {"run", "HvDelay16", "in.wav", "wav.wav", "--quiet"}).status, 0);
  EXPECT_TRUE(readFile(folder.file("flac.wav")) == readFile(folder.file("wav.wav")));
}

TEST(PelkorFx, TimedValuesActFromTheFirstBlockAtOrAfterTheirTime) {
  TempDir folder;
  const std::string in = writeInput(folder, "in.wav", 2, 44100, SF_FORMAT_WAV | SF_FORMAT_FLOAT, 88200);
  ASSERT_EQ(runFx(folder, {"run", "HvDelay16", "in.wav", "out.wav", "--at", "1.0:Feedback=0", "--block", "300",
                           "--mix", "1", "--quiet"})
                .status,
            0);
  const Sound input = *readSoundFile(in);
  HvSystemInfo context(4, nullptr, nullptr);
  context.setTickLength(200);
  HvDelay16 delay(7, &context, nullptr);
  delay.setMix(1.0f);
  std::vector<float> left = input.channel(0), right = input.channel(1);
  for (long start = 0; start < input.frames(); start += 300) {
    if (start >= 44100 && delay.getValue(2) != 0.0f) delay.setParameter(2, 0.0f);
    const long n = static_cast<long>(std::min<long long>(300, input.frames() - start));
    runEffectBlocks(delay, ProcessOperation::full, left.data() + start, right.data() + start, n, 200);
  }
  const std::optional<Sound> out = readSoundFile(folder.file("out.wav"));
  ASSERT_TRUE(out.has_value());
  EXPECT_EQ(out->channel(0), left);
  EXPECT_EQ(out->channel(1), right);
}

TEST(PelkorFx, FailuresExitWithOneLineAndLeaveTheOutputAsItWas) {
  TempDir folder;
  writeInput(folder, "in.wav");
  writeInput(folder, "three.wav", 3);
  writeInput(folder, "slow.wav", 2, 8000, SF_FORMAT_WAV | SF_FORMAT_FLOAT, 8000);
  testing_support::writeFile(folder.file("out.wav"), "previous");
  // A folder where OUT should go cannot be replaced by a file (not even by root).
  std::filesystem::create_directory(folder.path() / "taken");
  testing_support::writeFile(folder.file("taken/inside"), "kept");
  struct Case {
    std::vector<std::string> arguments;
    int status;
  };
  const std::vector<std::string> run{"run", "HvDelay16", "in.wav", "out.wav"};
  auto with = [&](std::vector<std::string> extra) {
    std::vector<std::string> arguments = run;
    arguments.insert(arguments.end(), extra.begin(), extra.end());
    return arguments;
  };
  const std::vector<Case> cases = {
      {{}, 2},
      {{"mix"}, 2},
      {{"run", "NoSuchEffect", "in.wav", "out.wav"}, 2},
      {with({"--set", "Loudness=1"}), 2},
      {with({"--set", "Feedback=abc"}), 2},
      {with({"--set", "Feedback=nan"}), 2},
      {with({"--tempo", "600"}), 2},
      {with({"--tempo", "30"}), 2},
      {with({"--block", "0"}), 2},
      {with({"--process", "wet"}), 2},
      {{"run", "HvDelay16", "missing.wav", "out.wav"}, 1},
      {{"run", "HvDelay16", "three.wav", "out.wav"}, 1},
      {{"run", "HvDelay16", "slow.wav", "out.wav"}, 1},
      {{"run", "HvDelay16", "in.wav", "taken"}, 1},
      {{"run", "HvDelay16", "in.wav", "no-such-folder/out.wav"}, 1},
  };
  const std::vector<std::string> before = filesIn(folder);
  for (const Case& c : cases) {
    std::string line;
    for (const std::string& a : c.arguments) line += a + " ";
    const ProgramRun result = runFx(folder, c.arguments);
    EXPECT_EQ(result.status, c.status) << line << "\n" << result.err;
    EXPECT_EQ(linesOf(result.err).size(), 1u) << line << "\n" << result.err;
    EXPECT_EQ(result.err.rfind("pelkor-fx: ", 0), 0u) << line;
    EXPECT_EQ(readFile(folder.file("out.wav")), "previous") << line;
    EXPECT_EQ(filesIn(folder), before) << line;
    EXPECT_EQ(readFile(folder.file("taken/inside")), "kept") << line;
  }
}

}  // namespace
}  // namespace fx_tests
