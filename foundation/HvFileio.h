#pragma once
// Folder listings and whole-file reads and writes for the preset library,
// the folder and preset menus and the chunk files.
//
// A listing holds its names in order of their bytes (the same on every file
// system), each in a 260-byte buffer, with a folder flag per entry.

#include <cstddef>
#include <cstdint>
#include <string>

/** Bytes of one name buffer of a listing (names of up to 259 characters). */
inline constexpr int kListingNameCapacity = 260;

/** One folder listing with its names and folder flags. Used by one thread at a time (the user-interface thread). */
class HvFileio {
 public:
  /** An empty listing. */
  HvFileio() = default;
  virtual ~HvFileio();
  HvFileio(const HvFileio&) = delete;
  HvFileio& operator=(const HvFileio&) = delete;

  /** Frees every name and both arrays; `count` becomes 0. */
  void clear();

  /**
   * The names of the plain files of `folder` (no sub-folders), sorted by
   * their bytes; `*count` receives their number (when `count` is not null).
   * Null, with an empty listing and `*count` unwritten, when the folder is
   * missing or cannot be read; an empty folder gives a non-null array of 0.
   * `folder` is a text in a buffer of `capacity` bytes; it is left ending in
   * exactly one "/" when it has room (a trailing "/" lists the same folder).
   * The array stays valid until the next listing or `clear`.
   */
  char** listFiles(char* folder, std::size_t capacity, int* count);
  /** The same for a string folder. */
  char** listFiles(std::string& folder, int* count);

  /** Like `listFiles`, but every entry, files and sub-folders mixed; `isFolder` is 1 for the sub-folders. */
  char** listFolder(char* folder, std::size_t capacity, int* count);
  /** The same for a string folder. */
  char** listFolder(std::string& folder, int* count);

  /** The machine's drives, each flagged as a folder: the one root "/". */
  char** listDrives(int* count);

  /** Clears the listing and answers the user's desktop folder. */
  std::string desktopFolder();
  /** Clears the listing and answers the user's documents folder. */
  std::string documentsFolder();
  /** The root folder, "/". */
  static std::string rootFolder();

  char** names = nullptr;           ///< `count` owned name buffers, null when cleared
  uint8_t* isFolder = nullptr;      ///< one flag per entry: 1 folder (or drive), 0 file
  int32_t count = 0;                ///< entries of the listing

 private:
  char** list(char* folder, std::size_t capacity, int* count, bool foldersToo);
  char** list(std::string& folder, int* count, bool foldersToo);
  void allocate(int entries);
};

/**
 * Reads the first `size` bytes of the file `path` into `buffer`; true only
 * when every byte was read (a short file answers false, the bytes it had are
 * in `buffer`). A null path or buffer, a path of fewer than 2 characters or a
 * negative size is refused with false. Any thread but the audio thread.
 */
bool readFileBytes(const char* path, void* buffer, int size);

/**
 * Creates or replaces the file `path` with `size` bytes of `data`; true only
 * when all of it was written and closed. The new file takes the old one's
 * place in one step, so a failure keeps the old file. Any thread but the
 * audio thread.
 */
bool writeFileBytes(const char* path, const void* data, int size);

/** An allocation of `bytes` bytes aligned to 16 bytes (null for a negative size or when out of memory). Release with `alignedFree`. */
void* alignedAlloc(int bytes);
/** The same for `count` floats. */
float* alignedAllocFloats(int count);
/** Releases a block of `alignedAlloc` or `alignedAllocFloats`; null does nothing. */
void alignedFree(void* block);
