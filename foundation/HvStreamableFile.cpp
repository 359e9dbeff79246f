#include "foundation/HvStreamableFile.h"

HvStreamableFile::~HvStreamableFile() { close(); }

bool HvStreamableFile::openForReading(const char* path) { return open(path, "rb"); }

bool HvStreamableFile::openForWriting(const char* path) { return open(path, "w+b"); }

bool HvStreamableFile::close() {
  if (file == nullptr) return true;
  const bool closed = std::fclose(file) == 0;
  file = nullptr;
  return closed;
}

bool HvStreamableFile::open(const char* path, const char* mode) {
  close();
  if (path == nullptr || path[0] == '\0' || path[1] == '\0') return false;
  file = std::fopen(path, mode);
  return file != nullptr;
}
