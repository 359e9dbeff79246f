#include "apps/pelkor-host/WavFile.h"

#include <sndfile.h>

#include <cmath>
#include <cstdio>

#include "platform/win/FileAccess.h"

namespace pelkor_host {

WavWrite writeWavFile(const std::string& path, const std::vector<float>& samples, int channels, long rate, bool pcm24) {
  WavWrite result;
  win::ReplacingFile file(path);
  if (file.stream() == nullptr) {
    result.failure = "cannot be created";
    return result;
  }
  SF_INFO info{};
  info.samplerate = static_cast<int>(rate);
  info.channels = channels;
  info.format = SF_FORMAT_WAV | (pcm24 ? SF_FORMAT_PCM_24 : SF_FORMAT_FLOAT);
  SNDFILE* sound = sf_open_fd(fileno(file.stream()), SFM_WRITE, &info, 0);
  if (sound == nullptr) {
    result.failure = sf_strerror(nullptr);
    return result;
  }
  // The peak chunk carries the time of writing; without it equal audio
  // gives equal files.
  sf_command(sound, SFC_SET_ADD_PEAK_CHUNK, nullptr, SF_FALSE);
  if (pcm24) {
    sf_command(sound, SFC_SET_CLIPPING, nullptr, SF_TRUE);
    for (float s : samples) {
      if (std::fabs(s) > 1.0f) ++result.clipped;
    }
  }
  const auto frames = static_cast<sf_count_t>(samples.size() / static_cast<std::size_t>(channels));
  const sf_count_t written = sf_writef_float(sound, samples.data(), frames);
  const std::string error = written == frames ? "" : sf_strerror(sound);
  if (sf_close(sound) != 0 && error.empty()) {
    result.failure = "cannot be written";
    return result;
  }
  if (!error.empty()) {
    result.failure = error;
    return result;
  }
  if (!file.commit()) result.failure = "cannot be written";
  return result;
}

}  // namespace pelkor_host
