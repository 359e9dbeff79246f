#include "plugin/state/ChunkFiles.h"

#include <cstring>
#include <optional>

#include "foundation/HvChunk.h"
#include "foundation/HvFileio.h"
#include "platform/win/FileAccess.h"

namespace {

constexpr int32_t kHeaderWords = HvChunk::headerWords();
constexpr std::uint64_t kHeaderBytes = 4 * kHeaderWords;

}  // namespace

ChunkFileRead readChunkFile(const char* path, HvChunk& chunk) {
  if (path == nullptr || path[0] == '\0' || path[1] == '\0') return ChunkFileRead::kRefused;
  const std::optional<std::uint64_t> length = win::plainFileSize(path);
  if (!length || *length < kHeaderBytes || *length > kMaxChunkFileBytes) return ChunkFileRead::kRefused;

  // The header alone first: its magic and version decide before the body is read.
  uint32_t headerWords[kHeaderWords] = {};
  if (!readFileBytes(path, headerWords, static_cast<int>(kHeaderBytes))) return ChunkFileRead::kRefused;
  HvChunk header;
  header.attachExternal(headerWords, kHeaderWords);
  if (!header.readHeader(false)) return ChunkFileRead::kRefused;
  if (header.isNewerVersion()) return ChunkFileRead::kNewerVersion;

  // The whole image, refused when shorter than its header's total (the magic was told already).
  return chunk.loadFile(path, true) ? ChunkFileRead::kLoaded : ChunkFileRead::kRefused;
}

bool writeChunkFile(const char* path, const HvChunk& chunk) {
  const uint32_t* words = chunk.words();
  if (words == nullptr || chunk.wordCount() < kHeaderWords) return false;
  int32_t total = 0;
  std::memcpy(&total, words, sizeof total);
  if (total < kHeaderWords || total > chunk.wordCount()) return false;
  return writeFileBytes(path, words, total * 4);
}
