// WAV and AIFF files through the sample record's file loading (libsndfile
// underneath), whole and from a start frame up to a limit. A refused file
// leaves the sample holding what it held; an accepted one gives a record
// that, read into a second sample, loads the same frames and writes the
// same record again.

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

#include "foundation/HvChunk.h"
#include "samples/HvSampleData.h"
#include "tests/fuzz/support/FuzzSupport.h"

namespace {

using fuzz_support::require;

std::vector<uint32_t> recordOf(HvSampleData& sample) {
  HvChunk chunk;
  require(chunk.writeInTwoPasses([&](HvChunk& c) {
            c.writeHeader();
            sample.writeChunk(&c);
          }),
          "a sample writes its record");
  return std::vector<uint32_t>(chunk.words() + HvChunk::headerWords(), chunk.words() + chunk.cursor());
}

/** The same sample, its frames bit for bit (a float file may hold NaNs). */
bool sameSample(const HvSampleData& a, const HvSampleData& b) {
  return a.filePath() == b.filePath() && a.frameCount() == b.frameCount() && a.channelCount() == b.channelCount() &&
         a.fileSampleRate() == b.fileSampleRate() && a.samples().size() == b.samples().size() &&
         (a.samples().empty() ||
          std::memcmp(a.samples().data(), b.samples().data(), a.samples().size() * sizeof(float)) == 0);
}

struct Samples {
  const std::string inputFile = fuzz_support::scratchFile("input.wav");
  HvSampleData start;  ///< what the target holds before every input: a small file of its own
  HvSampleData target;

  Samples() {
    const std::string own = fuzz_support::scratchFile("start.wav");
    // Eight frames of 16-bit mono PCM at 44.1 kHz.
    const uint8_t wav[] = {'R', 'I', 'F', 'F', 52, 0, 0, 0, 'W', 'A', 'V', 'E', 'f', 'm', 't', ' ', 16, 0, 0, 0,
                           1, 0, 1, 0, 0x44, 0xAC, 0, 0, 0x88, 0x58, 1, 0, 2, 0, 16, 0, 'd', 'a', 't', 'a',
                           16, 0, 0, 0, 0, 0, 0, 16, 0, 32, 0, 48, 0, 64, 0, 80, 0, 96, 0, 112};
    require(fuzz_support::writeBytes(own, wav, sizeof wav), "the start file is written");
    require(start.loadFromFile(own.c_str(), 0, 0), "the start file loads");
  }
};

/** The start frame and limit an input is read with: whole, or a part its first bytes choose. */
void partOf(const uint8_t* data, std::size_t size, int32_t& startFrame, int32_t& frameLimit) {
  startFrame = 0;
  frameLimit = 0;
  if (size > 12 && (data[size - 1] & 1) != 0) {
    startFrame = data[size - 2] % 16;
    frameLimit = data[size - 3] % 16;
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
  static Samples* samples = new Samples;
  HvSampleData& target = samples->target;
  target = samples->start;
  require(fuzz_support::writeBytes(samples->inputFile, data, size), "the input is written to its file");
  int32_t startFrame = 0;
  int32_t frameLimit = 0;
  partOf(data, size, startFrame, frameLimit);
  if (!target.loadFromFile(samples->inputFile.c_str(), startFrame, frameLimit)) {
    require(sameSample(target, samples->start), "a refused file changes nothing");
    return 0;
  }
  require(target.filePath() == samples->inputFile, "an accepted file is named by the sample");
  require(target.channelCount() >= 1 && target.frameCount() >= 0 &&
              target.samples().size() == static_cast<std::size_t>(target.frameCount()) * target.channelCount(),
          "the frames are the channels times the frame count");
  if (startFrame != 0 || frameLimit != 0) return 0;  // a record always names the whole file

  const std::vector<uint32_t> record = recordOf(target);
  HvSampleData second;
  HvChunk chunk;
  chunk.attachExternal(record.data(), static_cast<int32_t>(record.size()));
  require(second.readChunk(&chunk, false) == 1, "the record loads the file it names");
  require(sameSample(second, target), "the file loads the same frames again");
  require(recordOf(second) == record, "it writes the same record");
  return 0;
}
