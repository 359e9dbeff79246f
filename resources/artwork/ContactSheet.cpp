// Lays out every bitmap on cards in id order (rows filled left to right):
// small pictures are enlarged by a whole factor, long strips show a spread of
// their frames, translucent ones lie on a checkerboard; each card names the
// id, the frame size and the frame count.

#include "resources/artwork/ContactSheet.h"

#include <algorithm>
#include <cstdio>

#include "resources/artwork/ArtworkFont.h"
#include "resources/artwork/Palette.h"
#include "resources/artwork/PngEncoding.h"

namespace {

constexpr int kSheetWidth = 1880;
constexpr int kMargin = 24;
constexpr int kCardPadding = 10;
constexpr int kCardGap = 12;
constexpr int kFrameGap = 3;
constexpr int kMaxPreviewWidth = 420;
constexpr int kCaptionHeight = 34;
constexpr int kTitleHeight = 56;
constexpr int kMostFramesShown = 24;
constexpr int kSpreadFramesShown = 12;
constexpr int kTallestPreview = 360;

constexpr Rgb kSheetGround{20, 21, 24};
constexpr Rgb kCard{34, 35, 40};
constexpr Rgb kCardEdge{52, 54, 60};

struct Card {
  const BitmapCanvas* bitmap;
  std::vector<int> frames;  // the frames shown
  double zoom;
  int columns;
  int rows;
  int previewWidth;
  int previewHeight;
  int width;
  int height;
  int x = 0;
  int y = 0;
};

std::vector<int> framesShown(int frames) {
  std::vector<int> shown;
  if (frames <= kMostFramesShown) {
    for (int f = 0; f < frames; ++f) shown.push_back(f);
  } else {
    for (int i = 0; i < kSpreadFramesShown; ++i) shown.push_back(i * (frames - 1) / (kSpreadFramesShown - 1));
  }
  return shown;
}

Card planCard(const BitmapCanvas& bitmap) {
  Card card{&bitmap, framesShown(bitmap.info().frames), 1, 1, 1, 0, 0, 0, 0};
  const int w = bitmap.info().width;
  const int h = bitmap.info().frameHeight;
  const int longest = std::max(w, h);
  card.zoom = longest < 16 ? 4 : longest < 32 ? 3 : longest < 64 ? 2 : 1;
  // Tall narrow pictures are shown smaller, so that they do not stretch their row.
  if (h > kTallestPreview && w * 4 < h) card.zoom = 1.0 / std::ceil(static_cast<double>(h) / kTallestPreview);
  const int fw = static_cast<int>(std::ceil(w * card.zoom));
  const int fh = static_cast<int>(std::ceil(h * card.zoom));
  const int cellWidth = fw + kFrameGap;
  const int count = static_cast<int>(card.frames.size());
  card.columns = std::clamp((kMaxPreviewWidth + kFrameGap) / cellWidth, 1, count);
  card.rows = (count + card.columns - 1) / card.columns;
  card.previewWidth = card.columns * cellWidth - kFrameGap;
  card.previewHeight = card.rows * (fh + kFrameGap) - kFrameGap;
  card.width = std::max(card.previewWidth, 150) + 2 * kCardPadding;
  card.height = card.previewHeight + kCaptionHeight + 2 * kCardPadding;
  return card;
}

int layOut(std::vector<Card>& cards) {
  int x = kMargin;
  int y = kMargin + kTitleHeight;
  int rowHeight = 0;
  for (Card& card : cards) {
    if (x > kMargin && x + card.width > kSheetWidth - kMargin) {
      x = kMargin;
      y += rowHeight + kCardGap;
      rowHeight = 0;
    }
    card.x = x;
    card.y = y;
    x += card.width + kCardGap;
    rowHeight = std::max(rowHeight, card.height);
  }
  return y + rowHeight + kMargin;
}

void roundedRectangle(cairo_t* cr, double x, double y, double w, double h, double r) {
  cairo_new_sub_path(cr);
  cairo_arc(cr, x + w - r, y + r, r, -1.5708, 0);
  cairo_arc(cr, x + w - r, y + h - r, r, 0, 1.5708);
  cairo_arc(cr, x + r, y + h - r, r, 1.5708, 3.14159);
  cairo_arc(cr, x + r, y + r, r, 3.14159, 4.71239);
  cairo_close_path(cr);
}

void checkerboard(cairo_t* cr, int x, int y, int w, int h) {
  constexpr int kSquare = 6;
  for (int row = 0; row * kSquare < h; ++row) {
    for (int column = 0; column * kSquare < w; ++column) {
      setSource(cr, (row + column) % 2 == 0 ? Rgb{92, 92, 96} : Rgb{128, 128, 132});
      cairo_rectangle(cr, x + column * kSquare, y + row * kSquare, std::min(kSquare, w - column * kSquare),
                      std::min(kSquare, h - row * kSquare));
      cairo_fill(cr);
    }
  }
}

void drawCard(cairo_t* cr, const Card& card, const ArtworkFonts& fonts) {
  const BitmapInfo& info = card.bitmap->info();
  roundedRectangle(cr, card.x + 0.5, card.y + 0.5, card.width - 1, card.height - 1, 5);
  setSource(cr, kCard);
  cairo_fill_preserve(cr);
  setSource(cr, kCardEdge);
  cairo_set_line_width(cr, 1);
  cairo_stroke(cr);

  const int left = card.x + kCardPadding;
  const int top = card.y + kCardPadding;
  const int w = static_cast<int>(std::ceil(info.width * card.zoom));
  const int h = static_cast<int>(std::ceil(info.frameHeight * card.zoom));
  for (std::size_t i = 0; i < card.frames.size(); ++i) {
    const int column = static_cast<int>(i) % card.columns;
    const int row = static_cast<int>(i) / card.columns;
    const int x = left + column * (w + kFrameGap);
    const int y = top + row * (h + kFrameGap);
    if (card.bitmap->storage() == BitmapStorage::TranslucentRgba) checkerboard(cr, x, y, w, h);
    cairo_save(cr);
    cairo_rectangle(cr, x, y, w, h);
    cairo_clip(cr);
    cairo_translate(cr, x, y);
    cairo_scale(cr, card.zoom, card.zoom);
    cairo_set_source_surface(cr, card.bitmap->surface(), 0, -static_cast<double>(card.frames[i]) * info.frameHeight);
    cairo_pattern_set_filter(cairo_get_source(cr), card.zoom >= 1 ? CAIRO_FILTER_NEAREST : CAIRO_FILTER_GOOD);
    cairo_paint(cr);
    cairo_restore(cr);
  }

  const double captionTop = top + card.previewHeight + 16;
  useFont(cr, fonts.bold(), 13);
  setSource(cr, palette::kText);
  cairo_move_to(cr, left, captionTop);
  cairo_show_text(cr, std::to_string(info.id).c_str());

  char detail[96];
  if (info.frames == 1 && card.zoom < 1) {
    std::snprintf(detail, sizeof detail, "%d x %d, shown at 1/%d", info.width, info.height, static_cast<int>(1 / card.zoom + 0.5));
  } else if (info.frames == 1) {
    std::snprintf(detail, sizeof detail, "%d x %d", info.width, info.height);
  } else if (static_cast<int>(card.frames.size()) < info.frames) {
    std::snprintf(detail, sizeof detail, "%d frames of %d x %d, %zu shown", info.frames, info.width, info.frameHeight,
                  card.frames.size());
  } else {
    std::snprintf(detail, sizeof detail, "%d frames of %d x %d", info.frames, info.width, info.frameHeight);
  }
  useFont(cr, fonts.regular(), 11);
  setSource(cr, palette::kTextDim);
  cairo_move_to(cr, left, captionTop + 14);
  cairo_show_text(cr, detail);
}

}  // namespace

std::string contactSheetPng(const std::vector<std::unique_ptr<BitmapCanvas>>& bitmaps, const ArtworkFonts& fonts) {
  std::vector<Card> cards;
  for (const auto& bitmap : bitmaps) cards.push_back(planCard(*bitmap));
  const int height = layOut(cards);

  cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_RGB24, kSheetWidth, height);
  cairo_t* cr = cairo_create(surface);
  setSource(cr, kSheetGround);
  cairo_paint(cr);
  useFont(cr, fonts.bold(), 20);
  setSource(cr, palette::kText);
  cairo_move_to(cr, kMargin, kMargin + 24);
  cairo_show_text(cr, "Pelkor: the window's 125 bitmaps");
  useFont(cr, fonts.regular(), 12);
  setSource(cr, palette::kTextDim);
  cairo_move_to(cr, kMargin, kMargin + 44);
  cairo_show_text(cr, "resource id, frame size and frame count; strips are vertical, frame 0 on top (shown here left to right)");
  for (const Card& card : cards) drawCard(cr, card, fonts);
  cairo_destroy(cr);
  std::string png = encodePng(surface, PngChannels::Rgb);
  cairo_surface_destroy(surface);
  return png;
}
