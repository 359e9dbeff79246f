#pragma once
// Byte images of chunk files for the loader and preset-library tests.

#include <cstdint>
#include <string>
#include <vector>

#include "foundation/ByteOrder.h"
#include "foundation/HvChunk.h"

namespace chunk_files {

/** Header (total = 5 + payload words, version 4, 120.0, 44100.0, `magic`) and payload, as file bytes. */
inline std::string chunkFile(const std::vector<uint32_t>& payload, uint32_t magic = HvChunk::kMagic) {
  std::vector<uint32_t> words = {static_cast<uint32_t>(5 + payload.size()), 4, floatToWord(120.0f),
                                 floatToWord(44100.0f), magic};
  words.insert(words.end(), payload.begin(), payload.end());
  return std::string(reinterpret_cast<const char*>(words.data()), words.size() * 4);
}

/** The words of `bytes` (whole words only). */
inline std::vector<uint32_t> wordsOf(const std::string& bytes) {
  std::vector<uint32_t> words(bytes.size() / 4);
  for (std::size_t i = 0; i < words.size(); ++i) {
    words[i] = static_cast<uint32_t>(static_cast<unsigned char>(bytes[4 * i])) |
               static_cast<uint32_t>(static_cast<unsigned char>(bytes[4 * i + 1])) << 8 |
               static_cast<uint32_t>(static_cast<unsigned char>(bytes[4 * i + 2])) << 16 |
               static_cast<uint32_t>(static_cast<unsigned char>(bytes[4 * i + 3])) << 24;
  }
  return words;
}

/** File bytes of a preset: the state chunk's words 5 to 8 (unused, format, version, data id) and nothing more. */
inline std::string presetFile(int32_t format, int32_t version, int32_t dataId = 20709) {
  return chunkFile({0, static_cast<uint32_t>(format), static_cast<uint32_t>(version), static_cast<uint32_t>(dataId)});
}

/** File bytes of the smallest bank-0 state the state reader takes: no records, bindings or names, tail version 0. */
inline std::string emptyStateFile() {
  return chunkFile({0, 1, 4, 20709, static_cast<uint32_t>(-1), static_cast<uint32_t>(-3), 0, 0});
}

}  // namespace chunk_files
