#include "tests/samples/AudioFiles.h"

#include <gtest/gtest.h>
#include <sndfile.h>

#include <filesystem>

namespace testing_support {

std::vector<float> rampFrames(int frames, int channels) {
  std::vector<float> samples;
  for (int frame = 0; frame < frames; ++frame) {
    for (int channel = 0; channel < channels; ++channel) {
      samples.push_back(-0.5f + static_cast<float>(frame) / static_cast<float>(frames) - 0.125f * channel);
    }
  }
  return samples;
}

void writeAudioFile(const std::string& path, int format, int channels, int sampleRate,
                    const std::vector<float>& samples) {
  std::filesystem::create_directories(std::filesystem::path(path).parent_path());
  SF_INFO info{};
  info.samplerate = sampleRate;
  info.channels = channels;
  info.format = format;
  SNDFILE* file = sf_open(path.c_str(), SFM_WRITE, &info);
  ASSERT_NE(file, nullptr) << sf_strerror(nullptr);
  const sf_count_t frames = static_cast<sf_count_t>(samples.size()) / channels;
  EXPECT_EQ(sf_writef_float(file, samples.data(), frames), frames);
  EXPECT_EQ(sf_close(file), 0);
}

void writeWav(const std::string& path, int frames) {
  writeAudioFile(path, SF_FORMAT_WAV | SF_FORMAT_PCM_16, 1, 44100, rampFrames(frames, 1));
}

}  // namespace testing_support
