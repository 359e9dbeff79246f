#include "tests/support/SoundFileReading.h"

#include <sndfile.h>

namespace testing_support {

std::vector<float> SoundFile::channel(int c) const {
  std::vector<float> values;
  for (std::size_t i = static_cast<std::size_t>(c); i < samples.size(); i += static_cast<std::size_t>(channels)) {
    values.push_back(samples[i]);
  }
  return values;
}

std::optional<SoundFile> readSoundFile(const std::string& path) {
  SF_INFO info{};
  SNDFILE* file = sf_open(path.c_str(), SFM_READ, &info);
  if (file == nullptr) return std::nullopt;
  SoundFile sound;
  sound.channels = info.channels;
  sound.rate = info.samplerate;
  sound.format = info.format;
  sound.samples.resize(static_cast<std::size_t>(info.frames * info.channels));
  const sf_count_t read = sf_readf_float(file, sound.samples.data(), info.frames);
  sf_close(file);
  if (read != info.frames) return std::nullopt;
  return sound;
}

}  // namespace testing_support
