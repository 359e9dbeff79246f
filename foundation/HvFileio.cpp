#include "foundation/HvFileio.h"

#include <cstdlib>
#include <cstring>
#include <vector>

#include "foundation/TextFunctions.h"
#include "platform/win/FileAccess.h"
#include "platform/win/FolderListing.h"
#include "platform/win/KnownFolders.h"

HvFileio::~HvFileio() { clear(); }

void HvFileio::clear() {
  if (names != nullptr) {
    for (int32_t i = 0; i < count; ++i) delete[] names[i];
    delete[] names;
  }
  delete[] isFolder;
  names = nullptr;
  isFolder = nullptr;
  count = 0;
}

void HvFileio::allocate(int entries) {
  // At least one slot, so that an empty folder still answers a non-null array.
  const std::size_t slots = entries > 0 ? static_cast<std::size_t>(entries) : 1;
  names = new char*[slots]();
  isFolder = new uint8_t[slots]();
  for (int i = 0; i < entries; ++i) names[i] = new char[kListingNameCapacity]();
  count = entries;
}

char** HvFileio::list(std::string& folder, int* countOut, bool foldersToo) {
  clear();
  const auto entries = win::listFolderEntries(folder);
  if (!entries) return nullptr;
  addTrailingBackslash(folder);

  std::vector<const win::FolderEntry*> kept;
  for (const win::FolderEntry& entry : *entries) {
    if (foldersToo || !entry.isFolder) kept.push_back(&entry);
  }
  allocate(static_cast<int>(kept.size()));
  for (int i = 0; i < count; ++i) {
    copyBounded(names[i], kept[i]->name.c_str(), kListingNameCapacity - 1);
    isFolder[i] = kept[i]->isFolder ? 1 : 0;
  }
  if (countOut != nullptr) *countOut = count;
  return names;
}

char** HvFileio::list(char* folder, std::size_t capacity, int* countOut, bool foldersToo) {
  clear();
  if (folder == nullptr) return nullptr;
  const std::size_t length = strnlen(folder, capacity);
  if (length == capacity) return nullptr;  // no terminator inside the buffer
  std::string text(folder, length);
  char** result = list(text, countOut, foldersToo);
  if (result != nullptr && text.size() < capacity) std::memcpy(folder, text.c_str(), text.size() + 1);
  return result;
}

char** HvFileio::listFiles(char* folder, std::size_t capacity, int* countOut) {
  return list(folder, capacity, countOut, false);
}

char** HvFileio::listFiles(std::string& folder, int* countOut) { return list(folder, countOut, false); }

char** HvFileio::listFolder(char* folder, std::size_t capacity, int* countOut) {
  return list(folder, capacity, countOut, true);
}

char** HvFileio::listFolder(std::string& folder, int* countOut) { return list(folder, countOut, true); }

char** HvFileio::listDrives(int* countOut) {
  clear();
  const std::vector<std::string> drives = win::logicalDrives();
  allocate(static_cast<int>(drives.size()));
  for (int i = 0; i < count; ++i) {
    copyBounded(names[i], drives[static_cast<std::size_t>(i)].c_str(), kListingNameCapacity - 1);
    isFolder[i] = 1;
  }
  if (countOut != nullptr) *countOut = count;
  return names;
}

std::string HvFileio::desktopFolder() {
  clear();
  return win::desktopPath();
}

std::string HvFileio::documentsFolder() {
  clear();
  return win::documentsPath();
}

std::string HvFileio::rootFolder() { return win::rootPath(); }

bool readFileBytes(const char* path, void* buffer, int size) {
  if (path == nullptr || buffer == nullptr || size < 0 || path[0] == '\0' || path[1] == '\0') return false;
  return win::readFileExactly(path, buffer, static_cast<std::size_t>(size));
}

bool writeFileBytes(const char* path, const void* data, int size) {
  if (path == nullptr || path[0] == '\0' || size < 0 || (data == nullptr && size > 0)) return false;
  return win::writeFileReplacing(path, data, static_cast<std::size_t>(size));
}

namespace {

void* alignedBlock(std::size_t bytes) {
  // aligned_alloc wants a whole number of alignment units; 0 bytes still gets a block of its own.
  const std::size_t rounded = (bytes + 15) / 16 * 16;
  return std::aligned_alloc(16, rounded == 0 ? 16 : rounded);
}

}  // namespace

void* alignedAlloc(int bytes) { return bytes < 0 ? nullptr : alignedBlock(static_cast<std::size_t>(bytes)); }

float* alignedAllocFloats(int count) {
  return count < 0 ? nullptr : static_cast<float*>(alignedBlock(static_cast<std::size_t>(count) * sizeof(float)));
}

void alignedFree(void* block) { std::free(block); }
