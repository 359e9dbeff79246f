// The surface one bitmap is painted on.

#include "resources/artwork/BitmapCanvas.h"

#include <stdexcept>

BitmapStorage storageOf(int id) {
  switch (id) {
    case 1000: case 1012: case 1013: case 1014: case 1015: case 1016: case 1017: case 1018:
    case 1020: case 1028: case 1034: case 1035: case 1036: case 1114: case 1124:
      return BitmapStorage::OpaqueRgb;
    case 1021: case 1107: case 1120: case 1121:
      return BitmapStorage::TranslucentRgba;
    default:
      return BitmapStorage::OpaqueRgba;
  }
}

BitmapCanvas::BitmapCanvas(const BitmapInfo& info, BitmapStorage storage, const ArtworkFonts& fonts)
    : info_(info),
      storage_(storage),
      fonts_(fonts),
      surface_(cairo_image_surface_create(storage == BitmapStorage::OpaqueRgb ? CAIRO_FORMAT_RGB24 : CAIRO_FORMAT_ARGB32,
                                          info.width, info.height)),
      context_(cairo_create(surface_)) {
  if (cairo_status(context_) != CAIRO_STATUS_SUCCESS) throw std::runtime_error("cannot create a drawing surface");
  cairo_save(context_);
  cairo_set_operator(context_, CAIRO_OPERATOR_SOURCE);
  if (storage == BitmapStorage::TranslucentRgba) {
    cairo_set_source_rgba(context_, 0, 0, 0, 0);
  } else {
    cairo_set_source_rgb(context_, 0, 0, 0);
  }
  cairo_paint(context_);
  cairo_restore(context_);
}

BitmapCanvas::~BitmapCanvas() {
  cairo_destroy(context_);
  cairo_surface_destroy(surface_);
}

void BitmapCanvas::eachFrame(const std::function<void(cairo_t*, int)>& paint) {
  for (int frame = 0; frame < info_.frames; ++frame) inFrame(frame, [&](cairo_t* cr) { paint(cr, frame); });
}

void BitmapCanvas::inFrame(int frame, const std::function<void(cairo_t*)>& paint) {
  cairo_save(context_);
  currentFrame_ = frame;
  cairo_translate(context_, 0, static_cast<double>(frame) * info_.frameHeight);
  cairo_rectangle(context_, 0, 0, info_.width, info_.frameHeight);
  cairo_clip(context_);
  paint(context_);
  cairo_restore(context_);
  currentFrame_ = 0;
}

void BitmapCanvas::recordLabel(int left, int top, int right, int bottom, const std::string& text) {
  labels_.push_back({currentFrame_, left, top, right, bottom, text});
}
