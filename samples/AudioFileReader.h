#pragma once
// Reading audio files (through libsndfile) into float frames: WAV and AIFF
// for the sample library, any format libsndfile reads for the effect runner.
// Other formats, unreadable files and files beyond the sample library's
// limits are refused whole.

#include <cstdint>
#include <optional>
#include <vector>

/** The frames read from one audio file. */
struct AudioFileFrames {
  int32_t channels = 0;        ///< 1 or more
  int32_t frames = 0;          ///< frames read (per channel)
  int32_t sampleRate = 0;      ///< the file's rate in Hz
  std::vector<float> samples;  ///< channels × frames values, interleaved, -1..1 for integer formats
};

/** Most values (frames × channels) one sample may hold: 1 GiB of floats. */
inline constexpr int64_t kMaxSampleValues = int64_t{1} << 28;

/** Which file formats a read accepts. */
enum class AudioFileFormats {
  wavAndAiff,  ///< the sample library's formats
  any,         ///< every format libsndfile reads (FLAC, Ogg and the like too)
};

/**
 * Reads the audio file `path` (WAV or AIFF unless `formats` says any) from
 * frame `startFrame`, at most `frameLimit` frames (0: to the end). Nothing when the file cannot be
 * opened, is of another format, starts past its end or negative arguments,
 * would exceed kMaxSampleValues, or yields fewer frames than it claims.
 * Any thread but the audio thread (file I/O, allocation).
 */
std::optional<AudioFileFrames> readAudioFile(const char* path, int32_t startFrame, int32_t frameLimit,
                                            AudioFileFormats formats = AudioFileFormats::wavAndAiff);
