#pragma once
// Streams a render into a WAV file through libsndfile, block by block:
// 32-bit float, or 24-bit PCM with clipping; RF64 when the file would pass
// 4 GiB. No time stamp is written (no PEAK chunk), so equal renders give
// equal files. On an output written in place (a FIFO, a device, standard
// output) nothing can be rewritten later: the header goes first, made for
// the exact number of frames announced.

#include <sndfile.h>

#include <cstdint>
#include <string>
#include <vector>

#include "apps/pelkor-host/OutputFile.h"

namespace pelkor_host {

/** The WAV layout of a render. */
struct WavFormat {
  int channels = 2;
  long rate = 44100;
  bool pcm24 = false;
  /** The most frames that will be written; exactly as many on an output that cannot seek. */
  std::int64_t frames = 0;
};

/** Bytes of sample data of `format` at its frame count; RF64 is chosen above the threshold. */
std::uint64_t wavDataBytes(const WavFormat& format);

/** The WAV data size from which RF64 is written: what leaves room for the header below 4 GiB. */
inline constexpr std::uint64_t kLargestPlainWavData = 0xFFFFFFFFull - (1u << 16);

class WavWriter {
 public:
  /**
   * Opens `file` for `format`; `failure()` tells why when it could not.
   * `rf64From` is the data size from which RF64 is written (tests lower it).
   */
  WavWriter(OutputFile& file, const WavFormat& format, std::uint64_t rf64From = kLargestPlainWavData);
  ~WavWriter();
  WavWriter(const WavWriter&) = delete;
  WavWriter& operator=(const WavWriter&) = delete;

  /** Writes `frames` interleaved frames; false with `failure()` set when the write failed. */
  bool write(const float* interleaved, std::int64_t frames);
  /** Completes the header and closes libsndfile (not the file); false with `failure()` set. */
  bool close();

  bool isRf64() const { return rf64_; }
  /** False for an output written in place, whose length was fixed at the start. */
  bool seekable() const { return file_.seekable(); }
  std::int64_t clipped() const { return clipped_; }  ///< samples beyond full scale (24-bit only)
  std::int64_t framesWritten() const { return written_; }
  const std::string& failure() const { return failure_; }

 private:
  struct Sink;
  OutputFile& file_;
  WavFormat format_;
  bool rf64_ = false;
  std::unique_ptr<Sink> sink_;
  SNDFILE* sound_ = nullptr;
  std::int64_t clipped_ = 0;
  std::int64_t written_ = 0;
  std::string failure_;
};

/** What writing a whole render at once gave. */
struct WavWrite {
  std::string failure;       ///< empty on success
  std::int64_t clipped = 0;  ///< samples beyond full scale (24-bit only)
};

/**
 * Writes `samples` (interleaved, `channels` per frame) at `rate` to `path`
 * in one go, through an OutputFile and a WavWriter (for programs that hold
 * their whole output).
 */
WavWrite writeWavFile(const std::string& path, const std::vector<float>& samples, int channels, long rate, bool pcm24);

}  // namespace pelkor_host
