#pragma once
// What a drag and drop carries: file paths, read one after the other.

#include <string>
#include <utility>
#include <vector>

/** The items of one drop. */
class CDragContainer {
 public:
  /** Item types. */
  enum Type { kFile = 0, kText = 1, kUnicodeText = 2, kUnknown = -1, kError = -2 };

  /** A drop of these file paths. */
  explicit CDragContainer(std::vector<std::string> paths) : paths_(std::move(paths)) {}

  /** The number of items. */
  long getCount() const { return static_cast<long>(paths_.size()); }
  /** The type of item `index`: kFile, or kError outside the items. */
  long getType(long index) const { return index >= 0 && index < getCount() ? kFile : kError; }
  /** The first item's path, its length in `size` and kFile in `type`; null (type kError) when there is none. */
  const char* first(long& size, long& type);
  /** The item after the last one read, as first. */
  const char* next(long& size, long& type);

 private:
  const char* item(long index, long& size, long& type);

  std::vector<std::string> paths_;
  long position_ = 0;
};
