#include "apps/pelkor-fx/StereoAudio.h"

#include <algorithm>
#include <cmath>
#include <optional>

#include "effects/catalog/EffectRig.h"
#include "samples/AudioFileReader.h"

namespace pelkor_fx {

float StereoAudio::peak() const {
  float peak = 0.0f;
  for (float s : left) peak = std::max(peak, std::fabs(s));
  for (float s : right) peak = std::max(peak, std::fabs(s));
  return peak;
}

std::vector<float> StereoAudio::interleaved() const {
  std::vector<float> samples(left.size() * 2);
  for (std::size_t i = 0; i < left.size(); ++i) {
    samples[2 * i] = left[i];
    samples[2 * i + 1] = right[i];
  }
  return samples;
}

std::string readStereoAudio(const std::string& path, double tailSeconds, StereoAudio& audio) {
  std::optional<AudioFileFrames> file = readAudioFile(path.c_str(), 0, 0, AudioFileFormats::any);
  if (!file) return path + ": cannot be read as audio";
  if (file->channels > 2) {
    return path + ": has " + std::to_string(file->channels) + " channels; only mono and stereo are run";
  }
  const float rate = static_cast<float>(file->sampleRate);
  if (!(rate >= kLowestRunRate && rate <= kHighestRunRate)) {
    return path + ": its rate of " + std::to_string(file->sampleRate) + " Hz is outside " + std::to_string(static_cast<long>(kLowestRunRate)) + " to " +
           std::to_string(static_cast<long>(kHighestRunRate)) + " Hz";
  }
  const double tailFrames = std::round(tailSeconds * static_cast<double>(file->sampleRate));
  if (static_cast<double>(file->frames) + tailFrames > static_cast<double>(kMaxRunFrames)) {
    return path + ": with the tail the run would be longer than " + std::to_string(kMaxRunFrames) + " frames";
  }
  const long frames = file->frames + static_cast<long>(tailFrames);
  audio.rate = file->sampleRate;
  audio.left.assign(static_cast<std::size_t>(frames), 0.0f);
  audio.right.assign(static_cast<std::size_t>(frames), 0.0f);
  const std::size_t channels = static_cast<std::size_t>(file->channels);
  for (std::size_t i = 0; i < static_cast<std::size_t>(file->frames); ++i) {
    audio.left[i] = file->samples[i * channels];
    audio.right[i] = file->samples[i * channels + channels - 1];
  }
  return "";
}

}  // namespace pelkor_fx
