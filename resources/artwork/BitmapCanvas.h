#pragma once
// The drawing surface of one bitmap while the generator paints it: a cairo
// image surface of the bitmap's size and a context on it, with the frames of
// a strip reached one at a time (origin at the frame's top-left corner,
// clipped to the frame).

#include <cairo.h>

#include <functional>
#include <string>
#include <vector>

#include "resources/BitmapTable.h"

class ArtworkFonts;

/** A text drawn into a bitmap: the box around its ink, in the coordinates of its frame. */
struct LabelRecord {
  int frame;
  int left;
  int top;
  int right;
  int bottom;
  std::string text;
};

/** How a bitmap is stored. */
enum class BitmapStorage {
  OpaqueRgb,        ///< 8-bit RGB (the pictures the window keeps as 24-bit images)
  OpaqueRgba,       ///< 8-bit RGBA, every pixel opaque
  TranslucentRgba,  ///< 8-bit RGBA on a transparent ground (glyph strips, key overlays)
};

/** The storage of bitmap `id`. */
BitmapStorage storageOf(int id);

class BitmapCanvas {
 public:
  /** A cleared surface for `info`: black for opaque storage, transparent otherwise; texts use `fonts`. */
  BitmapCanvas(const BitmapInfo& info, BitmapStorage storage, const ArtworkFonts& fonts);
  ~BitmapCanvas();
  BitmapCanvas(const BitmapCanvas&) = delete;
  BitmapCanvas& operator=(const BitmapCanvas&) = delete;

  const BitmapInfo& info() const { return info_; }
  BitmapStorage storage() const { return storage_; }
  int width() const { return info_.width; }
  int frameHeight() const { return info_.frameHeight; }
  cairo_t* context() const { return context_; }
  cairo_surface_t* surface() const { return surface_; }
  const ArtworkFonts& fonts() const { return fonts_; }

  /** Calls `paint` (context, frame index) once per frame, with the origin on the frame and a clip to it. */
  void eachFrame(const std::function<void(cairo_t*, int)>& paint);
  /** Calls `paint` for frame `frame` only. */
  void inFrame(int frame, const std::function<void(cairo_t*)>& paint);
  /** The frame being painted (0 outside `eachFrame` and `inFrame`). */
  int currentFrame() const { return currentFrame_; }

  /** Notes a text drawn into the current frame (the tests check its contrast). */
  void recordLabel(int left, int top, int right, int bottom, const std::string& text);
  const std::vector<LabelRecord>& labels() const { return labels_; }

 private:
  BitmapInfo info_;
  BitmapStorage storage_;
  const ArtworkFonts& fonts_;
  cairo_surface_t* surface_;
  cairo_t* context_;
  int currentFrame_ = 0;
  std::vector<LabelRecord> labels_;
};
