#pragma once
// The sample library's sample record: one audio file's frames in a buffer of
// its own, and the record (chunk id 1) that a state keeps of it.
//
// Record: the file path (a string, absent when the sample names no file),
// then the frame count (int32, 0 or more). Reading a record loads the file it
// names; when that file cannot be loaded the sample keeps the path and the
// recorded frame count without frames, and the reader answers 0, so that the
// state reader can search for the file and a state written again keeps the
// record.

#include <cstdint>
#include <string>
#include <vector>

#include "foundation/HvSampleDataInterface.h"

/** One sample and its record. One thread at a time; never loaded or read on the audio thread. */
class HvSampleData : public HvSampleDataInterface {
 public:
  /** What `readChunk` answers for a record that does not fit its words. */
  static constexpr int kBrokenRecord = -1;

  /** An empty sample: no file, no frames. */
  HvSampleData() = default;

  /**
   * Reads the record at the cursor. With `skip` reads past it and changes
   * nothing. Answers 1 when the named file was loaded (or the record names
   * none: the sample is emptied), 0 when it could not be loaded (path and
   * recorded count kept, no frames), kBrokenRecord, with nothing changed,
   * for a string or count that does not fit the chunk, a negative count, or
   * a path with a NUL byte inside.
   */
  int readChunk(HvChunk* chunk, bool skip) override;
  /** Writes the path and the frame count. */
  void writeChunk(HvChunk* chunk) override;

  const std::string& filePath() const override { return path_; }
  int32_t frameCount() const override { return frameCount_; }
  /** Loads a WAV or AIFF file (see readAudioFile); on success the sample holds its frames and names `path`. */
  bool loadFromFile(const char* path, int32_t startFrame, int32_t frameLimit) override;

  /** Channels of the loaded frames (0 when none are loaded). */
  int32_t channelCount() const { return channels_; }
  /** The loaded file's sample rate in Hz (0 when none is loaded). */
  int32_t fileSampleRate() const { return sampleRate_; }
  /** The loaded frames, interleaved (empty while the file is missing). */
  const std::vector<float>& samples() const { return samples_; }

 private:
  /** Names `path` with `frameCount` frames and no audio (a missing file, or no file when `path` is empty). */
  void holdWithoutAudio(std::string path, int32_t frameCount);

  std::string path_;
  int32_t frameCount_ = 0;
  int32_t channels_ = 0;
  int32_t sampleRate_ = 0;
  std::vector<float> samples_;
};
