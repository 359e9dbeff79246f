// Where pelkor-host's outputs go and what a failed run leaves: renders that
// repeat byte for byte, FIFOs and standard output written in place, earlier
// outputs kept and no temporary file left when any write fails, and the WAV
// writer's RF64 and stream forms.

#include <gtest/gtest.h>

#include <sndfile.h>
#include <sys/stat.h>

#include <filesystem>
#include <thread>

#include "apps/pelkor-host/OutputFile.h"
#include "apps/pelkor-host/WavFile.h"
#include "tests/apps/pelkor-host/HostProgram.h"
#include "tests/support/FileSizeLimit.h"

namespace host_program {
namespace {

using testing_support::readFile;
using testing_support::TempDir;
using testing_support::writeFile;

using testing_support::fileNamesIn;

const std::vector<std::string> kOutputs = {"--wav", "a.wav", "--midi", "a.mid", "--session-out", "a.ses"};

std::vector<std::string> renderWith(std::vector<std::string> options) {
  options.insert(options.begin(), {"render", "--quiet", "--seconds", "1"});
  return options;
}

TEST(PelkorHostOutputs, TwoRunsGiveTheSameBytesInEveryOutput) {
  TempDir folder;
  ASSERT_EQ(runHost(folder, renderWith(kOutputs)).status, 0);
  const std::string wav = readFile(folder.file("a.wav"));
  const std::string midi = readFile(folder.file("a.mid"));
  const std::string session = readFile(folder.file("a.ses"));
  ASSERT_FALSE(wav.empty());
  EXPECT_EQ(wav.find("PEAK"), std::string::npos) << "no chunk with the time of the run";
  std::this_thread::sleep_for(std::chrono::milliseconds(1100));  // a time stamp would differ now
  ASSERT_EQ(runHost(folder, renderWith(kOutputs)).status, 0);
  EXPECT_EQ(sameBytes(readFile(folder.file("a.wav")), wav), "same");
  EXPECT_EQ(sameBytes(readFile(folder.file("a.mid")), midi), "same");
  EXPECT_EQ(sameBytes(readFile(folder.file("a.ses")), session), "same");
}

TEST(PelkorHostOutputs, AFailedRunLeavesEveryEarlierOutputAsItWasAndNoTemporaryFile) {
  TempDir folder;
  ASSERT_EQ(runHost(folder, renderWith(kOutputs)).status, 0);
  const std::vector<std::string> before = {readFile(folder.file("a.wav")), readFile(folder.file("a.mid")),
                                           readFile(folder.file("a.ses"))};
  std::filesystem::create_directory(folder.file("folder"));
  struct Case {
    std::vector<std::string> options;
    const char* message;
  };
  // Outputs that cannot be opened fail before the first block: a day-long
  // render ends at once.
  const Case cases[] = {
      {{"--midi", "missing/a.mid"}, "pelkor-host: missing/a.mid: No such file or directory"},
      {{"--session-out", "missing/a.ses"}, "pelkor-host: missing/a.ses: No such file or directory"},
      {{"--session-out", "folder"}, "pelkor-host: folder: Is a directory"},
      {{"--midi", "a.wav/x.mid"}, "pelkor-host: a.wav/x.mid: Not a directory"},
  };
  for (const Case& c : cases) {
    std::vector<std::string> options = {"render", "--seconds", "86400", "--wav", "a.wav", "--midi", "a.mid",
                                        "--session-out", "a.ses"};
    options.insert(options.end(), c.options.begin(), c.options.end());
    const HostRun run = runHost(folder, options);
    EXPECT_EQ(run.status, 1) << c.message;
    EXPECT_EQ(run.err, std::string(c.message) + "\n");
  }
  // A write that fails while rendering (the size limit as a full disk).
  const HostRun full = runHost(folder, {"render", "--seconds", "86400", "--wav", "a.wav", "--midi", "a.mid",
                                        "--session-out", "a.ses"},
                               "ulimit -f 64;");
  EXPECT_EQ(full.status, 1);
  EXPECT_EQ(full.err, "pelkor-host: a.wav: File too large\n");
  EXPECT_EQ(fileNamesIn(folder), (std::vector<std::string>{"a.mid", "a.ses", "a.wav", "folder"}));
  EXPECT_EQ(sameBytes(readFile(folder.file("a.wav")), before[0]), "same");
  EXPECT_EQ(sameBytes(readFile(folder.file("a.mid")), before[1]), "same");
  EXPECT_EQ(sameBytes(readFile(folder.file("a.ses")), before[2]), "same");
}

TEST(PelkorHostOutputs, AFifoIsWrittenInPlaceAndStandardOutputTakesADash) {
  TempDir folder;
  ASSERT_EQ(runHost(folder, renderWith({"--wav", "plain.wav", "--midi", "plain.mid", "--tail", "0.5"})).status, 0);
  const std::string wav = readFile(folder.file("plain.wav"));
  const std::string midi = readFile(folder.file("plain.mid"));

  for (const char* option : {"--wav", "--midi"}) {
    const std::string fifo = folder.file("pipe");
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
    std::string received;
    std::thread reader([&] { received = readFile(fifo); });
    const bool isWav = std::string(option) == "--wav";
    const HostRun run = runHost(folder, renderWith({option, "pipe", isWav ? "--midi" : "--wav", isWav ? "x.mid" : "x.wav",
                                                    "--tail", "0.5"}));
    reader.join();
    EXPECT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(sameBytes(received, isWav ? wav : midi), "same") << option << ": the reader gets the whole file";
    struct stat info {};
    ASSERT_EQ(::stat(fifo.c_str(), &info), 0);
    EXPECT_TRUE(S_ISFIFO(info.st_mode)) << option << ": still a FIFO";
    std::filesystem::remove(fifo);

    const HostRun piped = runHost(folder, renderWith({option, "-", "--tail", "0.5"}));
    EXPECT_EQ(piped.status, 0) << piped.err;
    EXPECT_EQ(sameBytes(piped.out, isWav ? wav : midi), "same") << option << " -";
  }
  EXPECT_EQ(fileNamesIn(folder), (std::vector<std::string>{"plain.mid", "plain.wav", "x.mid", "x.wav"}));
}

TEST(PelkorHostOutputs, AClosedReaderIsAFailedWriteNotACrash) {
  TempDir folder;
  // The reader takes a little of ten minutes of audio and goes away.
  std::string command = "(";
  command.append(shellQuoted(PELKOR_HOST_PROGRAM))
      .append(" render --seconds 600 --wav - 2>")
      .append(shellQuoted(folder.file("err")))
      .append("; echo $? >")
      .append(shellQuoted(folder.file("status")))
      .append(") | head -c 1000 >/dev/null");
  ASSERT_EQ(std::system(command.c_str()), 0);
  EXPECT_EQ(readFile(folder.file("status")), "1\n");
  EXPECT_EQ(readFile(folder.file("err")), "pelkor-host: -: Broken pipe\n");
}

TEST(PelkorHostOutputs, AStreamAnnouncesTheWholeTailAndFillsWhatItDidNotNeedWithSilence) {
  TempDir folder;
  const std::vector<std::string> silentTail = renderWith({"--set", "Synth_Level=0", "--tail", "2"});
  std::vector<std::string> toFile = silentTail;
  toFile.insert(toFile.end(), {"--wav", "file.wav"});
  ASSERT_EQ(runHost(folder, toFile).status, 0);
  std::vector<std::string> toStream = silentTail;
  toStream.insert(toStream.end(), {"--wav", "-"});
  const HostRun streamed = runHost(folder, toStream);
  ASSERT_EQ(streamed.status, 0);
  writeFile(folder.file("streamed.wav"), streamed.out);
  const std::optional<Wav> file = readWav(folder.file("file.wav"));
  const std::optional<Wav> stream = readWav(folder.file("streamed.wav"));
  ASSERT_TRUE(file && stream);
  const long long tailStart = 44128;  // the end of the fixed block that reaches 1 s
  EXPECT_EQ(file->frames(), tailStart + 22080) << "ended with the block that completes 0.5 s of silence";
  EXPECT_EQ(stream->frames(), tailStart + 2 * 44100);
  EXPECT_LT(peakDbfs(*stream), -120.0);
  EXPECT_EQ(std::vector<float>(stream->samples.end() - 2 * 44100, stream->samples.end()),
            std::vector<float>(2 * 44100, 0.0f))
      << "the last second, after the tail ended, is silence";
}

// The writer itself: RF64 from a threshold the tests set low, and on an
// output that cannot seek the same bytes as in a plain file.
TEST(WavWriter, WritesRf64AboveItsThresholdAndTheSameBytesIntoAStream) {
  TempDir folder;
  std::vector<float> samples(2 * 1000);
  for (std::size_t i = 0; i < samples.size(); ++i) samples[i] = static_cast<float>(i % 97) / 97.0f - 0.5f;
  auto write = [&](const std::string& path, bool pcm24, std::uint64_t rf64From) {
    std::string failure;
    auto file = pelkor_host::OutputFile::open(path, failure);
    EXPECT_EQ(failure, "") << path;
    pelkor_host::WavWriter wav(*file, {2, 48000, pcm24, 1000}, rf64From);
    EXPECT_EQ(wav.failure(), "");
    for (int block = 0; block < 10; ++block) EXPECT_TRUE(wav.write(samples.data() + 200 * block, 100));
    EXPECT_TRUE(wav.close());
    EXPECT_TRUE(file->finish() && file->commit());
    return wav.isRf64();
  };
  for (const bool pcm24 : {false, true}) {
    EXPECT_TRUE(write(folder.file("big.wav"), pcm24, 1));
    EXPECT_FALSE(write(folder.file("small.wav"), pcm24, pelkor_host::kLargestPlainWavData));
    const std::optional<Wav> big = readWav(folder.file("big.wav"));
    ASSERT_TRUE(big);
    EXPECT_EQ(big->format & SF_FORMAT_TYPEMASK, SF_FORMAT_RF64);
    EXPECT_EQ(big->frames(), 1000);
    EXPECT_EQ(big->samples, readWav(folder.file("small.wav"))->samples);
    EXPECT_EQ(readFile(folder.file("big.wav")).substr(0, 4), "RF64");

    const std::string fifo = folder.file("pipe");
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
    std::string received;
    std::thread reader([&] { received = readFile(fifo); });
    EXPECT_TRUE(write(fifo, pcm24, 1));
    reader.join();
    EXPECT_EQ(sameBytes(received, readFile(folder.file("big.wav"))), "same") << "pcm24 " << pcm24;
    EXPECT_EQ(readFile(folder.file("big.wav")).find("PEAK"), std::string::npos);
    std::filesystem::remove(fifo);
  }
}

}  // namespace
}  // namespace host_program
