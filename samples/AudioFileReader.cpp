#include "samples/AudioFileReader.h"

#include <sndfile.h>

#include <memory>

namespace {

struct SoundFileCloser {
  void operator()(SNDFILE* file) const { sf_close(file); }
};

bool isWavOrAiff(int format) {
  const int major = format & SF_FORMAT_TYPEMASK;
  return major == SF_FORMAT_WAV || major == SF_FORMAT_WAVEX || major == SF_FORMAT_AIFF;
}

}  // namespace

std::optional<AudioFileFrames> readAudioFile(const char* path, int32_t startFrame, int32_t frameLimit,
                                            AudioFileFormats formats) {
  if (path == nullptr || startFrame < 0 || frameLimit < 0) return std::nullopt;
  SF_INFO info{};
  const std::unique_ptr<SNDFILE, SoundFileCloser> file(sf_open(path, SFM_READ, &info));
  if (!file || info.channels < 1 || info.frames < 0) return std::nullopt;
  if (formats == AudioFileFormats::wavAndAiff && !isWavOrAiff(info.format)) return std::nullopt;
  if (startFrame > info.frames) return std::nullopt;

  int64_t frames = info.frames - startFrame;
  if (frameLimit > 0 && frameLimit < frames) frames = frameLimit;
  if (frames * info.channels > kMaxSampleValues) return std::nullopt;
  if (startFrame > 0 && sf_seek(file.get(), startFrame, SEEK_SET) != startFrame) return std::nullopt;

  AudioFileFrames result;
  result.channels = info.channels;
  result.frames = static_cast<int32_t>(frames);
  result.sampleRate = info.samplerate;
  result.samples.resize(static_cast<std::size_t>(frames * info.channels));
  if (frames > 0 && sf_readf_float(file.get(), result.samples.data(), frames) != frames) return std::nullopt;
  return result;
}
