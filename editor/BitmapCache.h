#pragma once
// The window's bitmaps, shared by every editor of the process: all 125
// (resource ids 1000 to 1124) are loaded when the first editor opens its
// window and let go when the last one closes it. A bitmap whose resource
// cannot be read is the toolkit's empty bitmap, so an entry is never missing
// while the cache is held. User-interface thread (one thread: no lock).

#include <array>

#include "platform/gui/vstgui/CBitmap.h"
#include "resources/BitmapTable.h"

/** The process's bitmap cache. */
class BitmapCache {
 public:
  /** The process's one cache. */
  static BitmapCache& instance();

  /** Adds one reference; the first loads all 125 bitmaps. */
  void acquire();
  /** Drops one reference; the last lets every bitmap go. Without a reference it does nothing. */
  void release();
  /** The bitmap of `id` (1000..1124) while the cache is held, else null. */
  CBitmap* get(long id) const;
  /** The references held. */
  int count() const { return count_; }

 private:
  BitmapCache() = default;

  std::array<CBitmap*, kBitmapCount> bitmaps_{};
  int count_ = 0;
};
