#pragma once
// What the plug-in's state reader needs of a sample record (chunk id 1),
// declared here so that the engine reads such records without depending on
// the sample library that implements them: the file the record names, its
// frame count, and loading another file into it when the named one was not
// found.

#include <cstdint>
#include <string>

#include "foundation/HvChunkableClass.h"

/** A sample record of the sample library. Called on the thread that reads the state, never the audio thread when it loads. */
class HvSampleDataInterface : public HvChunkableClass {
 public:
  HvSampleDataInterface() : HvChunkableClass(kChunkIdSampleData) {}

  /** The path of the audio file the sample stands for ("" when none). */
  virtual const std::string& filePath() const = 0;
  /** The sample's length in frames (per channel): its loaded file's, or the count its record holds while the file is missing. */
  virtual int32_t frameCount() const = 0;
  /**
   * Loads the audio file `path` into the sample, from frame `startFrame`,
   * at most `frameLimit` frames (0: to the file's end); the state reader
   * passes (path, 0, 0). True when loaded; false leaves the sample as it was.
   */
  virtual bool loadFromFile(const char* path, int32_t startFrame, int32_t frameLimit) = 0;
};
