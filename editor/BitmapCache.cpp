#include "editor/BitmapCache.h"

BitmapCache& BitmapCache::instance() {
  static BitmapCache cache;
  return cache;
}

void BitmapCache::acquire() {
  if (++count_ != 1) return;
  for (int i = 0; i < kBitmapCount; ++i) bitmaps_[static_cast<std::size_t>(i)] = new CBitmap(kFirstBitmapId + i);
}

void BitmapCache::release() {
  if (count_ == 0) return;
  if (--count_ != 0) return;
  // Views still holding a bitmap keep it alive through their own reference.
  for (CBitmap*& bitmap : bitmaps_) {
    if (bitmap != nullptr) bitmap->forget();
    bitmap = nullptr;
  }
}

CBitmap* BitmapCache::get(long id) const {
  if (id < kFirstBitmapId || id > kLastBitmapId) return nullptr;
  return bitmaps_[static_cast<std::size_t>(id - kFirstBitmapId)];
}
