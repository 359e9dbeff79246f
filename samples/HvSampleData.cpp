#include "samples/HvSampleData.h"

#include <optional>
#include <utility>

#include "foundation/HvChunk.h"
#include "samples/AudioFileReader.h"

int HvSampleData::readChunk(HvChunk* chunk, bool skip) {
  if (chunk == nullptr) return kBrokenRecord;
  const bool overrunBefore = chunk->hasOverrun();
  if (skip) {
    // Past the string without copying it: a skipped record allocates nothing.
    const int64_t length = chunk->readInt();
    if (length > 0) chunk->skipWords(static_cast<int32_t>((length + 3) / 4));
    const int32_t frameCount = chunk->readInt();
    return length < 0 || frameCount < 0 || (chunk->hasOverrun() && !overrunBefore) ? kBrokenRecord : 1;
  }
  std::optional<std::string> path = chunk->readString();
  const int32_t frameCount = chunk->readInt();
  if ((chunk->hasOverrun() && !overrunBefore) || frameCount < 0) return kBrokenRecord;
  // A NUL inside would cut the path short: another file would be loaded.
  if (path && path->find('\0') != std::string::npos) return kBrokenRecord;
  if (!path) {
    holdWithoutAudio(std::string(), 0);
    return 1;
  }
  if (loadFromFile(path->c_str(), 0, 0)) return 1;
  holdWithoutAudio(std::move(*path), frameCount);
  return 0;
}

void HvSampleData::writeChunk(HvChunk* chunk) {
  if (chunk == nullptr) return;
  chunk->writeString(path_.c_str());
  chunk->writeInt(frameCount_);
}

bool HvSampleData::loadFromFile(const char* path, int32_t startFrame, int32_t frameLimit) {
  std::optional<AudioFileFrames> audio = readAudioFile(path, startFrame, frameLimit);
  if (!audio) return false;
  path_ = path;
  frameCount_ = audio->frames;
  channels_ = audio->channels;
  sampleRate_ = audio->sampleRate;
  samples_ = std::move(audio->samples);
  return true;
}

void HvSampleData::holdWithoutAudio(std::string path, int32_t frameCount) {
  path_ = std::move(path);
  frameCount_ = frameCount;
  channels_ = 0;
  sampleRate_ = 0;
  samples_.clear();
  samples_.shrink_to_fit();
}
