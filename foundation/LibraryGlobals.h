#pragma once
// Process-wide values of the library: product name and version text (the
// name is also the box title and the settings sub-key), the chunk-format
// version written into every chunk header, and the plain square-wave table.

#include <cstdint>
#include <string>
#include <vector>

/** The product record handed to the library's initialisation. */
struct ProductInfo {
  std::string versionText;   ///< "1.0.0.000"
  int chunkFormatVersion;    ///< 4
  std::string productName;   ///< "Pelkor"
};

/** Takes the product's texts and format version; reports mismatched library and GUI versions. */
void initGuiLibrary(const ProductInfo* info, int libVersion, unsigned char guiVersion);

/** Counterpart of initGuiLibrary; nothing to undo. */
void exitGuiLibrary();

/** "0.0.0.0" until initGuiLibrary ran. */
std::string getProductVersion();
/** "undefined" until initGuiLibrary ran. */
std::string getProductName();

/** The running chunk-format version (0 until initialised, 4 in this product). */
int getChunkFormatVersion();
void setChunkFormatVersion(int version);

/** The plain square wave: 1,025 entries (512 × 1.0, 512 × −1.0, entry 1024 = entry 0). */
const float* plainSquareWaveTable();
/** Its slope: entry i = table[i + 1] − table[i], 1,024 entries. */
const float* plainSquareSlopeTable();
/** Fills both square tables (initGuiLibrary calls it). */
void initSquareWaveTable();

/** First entry whose `id` equals `id`, null when none. Entries expose an int `id`. */
template <typename Entry>
Entry* findEntryById(const std::vector<Entry*>& list, int id) {
  for (Entry* entry : list) {
    if (entry != nullptr && entry->id == id) return entry;
  }
  return nullptr;
}

/** True when `list` holds `value`. */
bool listContains(const std::vector<int32_t>& list, int32_t value);

/** An entry of a registered-object list: its id and its value list. */
struct RegisteredValueList {
  int id = -1;
  std::vector<int32_t> values;
};

/** `findEntryById(objects, id + 10000)`, then whether its value list holds `value` (false when missing). */
bool objectListContains(const std::vector<RegisteredValueList*>& objects, int id, int32_t value);
