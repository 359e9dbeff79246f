// Reading audio files: the sample library takes WAV and AIFF only, the
// effect runner any format libsndfile reads.

#include <gtest/gtest.h>

#include <sndfile.h>

#include "samples/AudioFileReader.h"
#include "tests/samples/AudioFiles.h"
#include "tests/support/TempDir.h"

namespace {

TEST(AudioFileReader, OtherFormatsOnlyWhenAnyIsAsked) {
  testing_support::TempDir dir;
  const std::vector<float> written = testing_support::rampFrames(300, 2);
  struct Case {
    const char* name;
    int format;
    bool sampleLibrary;
  };
  const Case cases[] = {
      {"a.wav", SF_FORMAT_WAV | SF_FORMAT_PCM_16, true},
      {"a.aiff", SF_FORMAT_AIFF | SF_FORMAT_PCM_16, true},
      {"a.flac", SF_FORMAT_FLAC | SF_FORMAT_PCM_16, false},
      {"a.au", SF_FORMAT_AU | SF_FORMAT_FLOAT, false},
  };
  for (const Case& c : cases) {
    testing_support::writeAudioFile(dir.file(c.name), c.format, 2, 48000, written);
    EXPECT_EQ(readAudioFile(dir.file(c.name).c_str(), 0, 0).has_value(), c.sampleLibrary) << c.name;
    const auto any = readAudioFile(dir.file(c.name).c_str(), 0, 0, AudioFileFormats::any);
    ASSERT_TRUE(any.has_value()) << c.name;
    EXPECT_EQ(any->channels, 2);
    EXPECT_EQ(any->frames, 300);
    EXPECT_EQ(any->sampleRate, 48000);
    for (std::size_t i = 0; i < written.size(); ++i) ASSERT_NEAR(any->samples[i], written[i], 1e-4) << c.name << " " << i;
  }
  testing_support::writeFile(dir.file("noise.bin"), "not audio at all");
  EXPECT_FALSE(readAudioFile(dir.file("noise.bin").c_str(), 0, 0, AudioFileFormats::any).has_value());
}

}  // namespace
