#pragma once
// The window's bitmaps as the editor knows them: for each resource id its
// picture size and its layout as a vertical strip of equal frames (frame 0 on
// top). Pure data, read from any thread.

/** Resource ids of the window's bitmaps: 1000 (the background) to 1124. */
constexpr int kFirstBitmapId = 1000;
constexpr int kLastBitmapId = 1124;
constexpr int kBitmapCount = kLastBitmapId - kFirstBitmapId + 1;

/** One bitmap: size in pixels, number of frames and the height of one frame (height = frames × frameHeight). */
struct BitmapInfo {
  int id;
  int width;
  int height;
  int frames;
  int frameHeight;
};

/** The entry of `id`; null outside 1000..1124. */
const BitmapInfo* findBitmapInfo(int id);
