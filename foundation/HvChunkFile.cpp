// Whole-file loading of chunk files (presets, preset-folder entries,
// controller maps): the file holds the chunk's words, header first.

#include <cstdint>
#include <cstring>
#include <limits>
#include <memory>
#include <optional>

#include "foundation/HvChunk.h"
#include "platform/win/FileAccess.h"

namespace {

constexpr std::uint64_t kHeaderBytes = 4 * HvChunk::headerWords();

}  // namespace

bool HvChunk::loadFile(const char* path) { return loadFile(path, false); }

bool HvChunk::loadFile(const char* path, bool silent) {
  // The same refusal as every whole-file read of the library: no 1-character paths.
  if (path == nullptr || path[0] == '\0' || path[1] == '\0') return false;
  // The size is known before anything is allocated, so neither a short file
  // nor a header claiming gigabytes makes the loader take memory it cannot fill.
  const std::optional<std::uint64_t> length = win::plainFileSize(path);
  if (!length || *length < kHeaderBytes || *length > kMaxFileBytes) return false;
  const auto fileWords = static_cast<int32_t>(*length / 4);

  // The header first: bytes after its total are no part of the chunk, and
  // they are neither read nor kept (a padded file costs only its chunk).
  uint32_t header[headerWords()] = {};
  if (!win::readFileExactly(path, header, sizeof header)) return false;
  int32_t total = 0;
  std::memcpy(&total, header, sizeof total);
  const bool counted = total >= headerWords() && total <= fileWords;
  const int32_t words = counted ? total : headerWords();
  std::unique_ptr<uint32_t[]> image(new uint32_t[static_cast<std::size_t>(words)]);
  if (counted) {
    if (!win::readFileExactly(path, image.get(), static_cast<std::size_t>(words) * 4)) return false;
  } else {
    std::memcpy(image.get(), header, sizeof header);
  }

  // Built aside, so a refused file leaves this chunk as it was.
  HvChunk loaded;
  loaded.attachBuffer(std::move(image), words);
  if (!loaded.readHeader(silent)) return false;
  // A total below the header or beyond the file's words: the body is short.
  if (loaded.hasOverrun()) return false;
  loaded.setCountOnly(countOnly_);
  swapContent(loaded);
  return true;
}
