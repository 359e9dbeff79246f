#include "foundation/LibraryGlobals.h"

#include <algorithm>
#include <array>
#include <atomic>
#include <mutex>

#include "foundation/LibraryRandom.h"
#include "foundation/MessageBox.h"

namespace {

// The texts are written once per plug-in instance (always the same values)
// and read from user-interface threads, so they sit behind a small mutex. The
// format version is read by chunk readers on any thread, the audio thread
// included, so it is an atomic.
std::mutex textsMutex;
std::string productVersion = "0.0.0.0";
std::string productName = "undefined";
std::atomic<int> chunkFormatVersion{0};

std::array<float, 1025> squareTable{};
std::array<float, 1024> squareSlope{};

}  // namespace

void initGuiLibrary(const ProductInfo* info, int libVersion, unsigned char guiVersion) {
  if (info != nullptr) {
    std::lock_guard<std::mutex> lock(textsMutex);
    productVersion = info->versionText;
    productName = info->productName;
    chunkFormatVersion.store(info->chunkFormatVersion);
  }
  if (libVersion != 1) showMessage("compiled lib version does not match!");
  if (guiVersion != 1) showMessage("vstgui mismatch compiled %d , init %d  ", 1, static_cast<int>(guiVersion));
  initSquareWaveTable();
  setRandomSeed(libraryRand());
}

void exitGuiLibrary() {}

std::string getProductVersion() {
  std::lock_guard<std::mutex> lock(textsMutex);
  return productVersion;
}

std::string getProductName() {
  std::lock_guard<std::mutex> lock(textsMutex);
  return productName;
}

int getChunkFormatVersion() { return chunkFormatVersion.load(); }

void setChunkFormatVersion(int version) { chunkFormatVersion.store(version); }

const float* plainSquareWaveTable() { return squareTable.data(); }
const float* plainSquareSlopeTable() { return squareSlope.data(); }

void initSquareWaveTable() {
  for (int i = 0; i < 1024; ++i) squareTable[i] = i < 512 ? 1.0f : -1.0f;
  squareTable[1024] = squareTable[0];
  for (int i = 0; i < 1024; ++i) squareSlope[i] = squareTable[i + 1] - squareTable[i];
}

bool listContains(const std::vector<int32_t>& list, int32_t value) {
  return std::find(list.begin(), list.end(), value) != list.end();
}

bool objectListContains(const std::vector<RegisteredValueList*>& objects, int id, int32_t value) {
  const RegisteredValueList* entry = findEntryById(objects, id + 10000);
  return entry != nullptr && listContains(entry->values, value);
}
