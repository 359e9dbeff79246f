// Places frames of the bitmaps where the window puts their controls.

#include "resources/artwork/WindowPreview.h"

#include <cmath>

#include "resources/GlyphWidths.h"
#include "resources/artwork/ArtworkFont.h"
#include "resources/artwork/Palette.h"
#include "resources/artwork/PngEncoding.h"

namespace {

// One control: its bitmap, the frame shown, its top-left corner and, where the
// control is smaller than the bitmap's frame, its own size.
struct Placement {
  int id;
  int frame;
  int x;
  int y;
  int width = 0;
  int height = 0;
};

// The controls every page shows, in drawing order.
const Placement kMainLayer[] = {
    {1031, 0, 50, 19}, {1123, 0, 286, 19}, {1122, 0, 499, 19}, {1001, 0, 829, 16},
    // Pitch.
    {1063, 24, 26, 65}, {1078, 0, 132, 66}, {1037, 0, 57, 66}, {1045, 0, 81, 66}, {1052, 0, 122, 73}, {1050, 0, 104, 73},
    {1049, 0, 113, 82}, {1054, 1, 113, 64}, {1115, 0, 56, 100, 11, 11}, {1116, 0, 140, 100, 11, 11}, {1098, 1, 62, 119},
    {1109, 0, 106, 122, 43, 15}, {1039, 0, 763, 47}, {1048, 0, 763, 67}, {1042, 0, 763, 87},
    // Velocity.
    {1037, 0, 57, 176}, {1045, 0, 81, 176}, {1052, 0, 122, 183}, {1050, 0, 104, 183}, {1049, 0, 113, 191},
    {1054, 0, 113, 174}, {1078, 3, 132, 176}, {1039, 0, 763, 158}, {1048, 1, 763, 177}, {1042, 0, 763, 198},
    // Gate time.
    {1037, 0, 57, 286}, {1045, 0, 81, 286}, {1052, 0, 122, 293}, {1050, 0, 104, 293}, {1049, 0, 113, 301},
    {1054, 0, 113, 284}, {1078, 1, 132, 286}, {1110, 7, 60, 317}, {1113, 0, 7, 304}, {1112, 1, 14, 333},
    {1039, 0, 763, 267}, {1048, 0, 763, 286}, {1042, 0, 763, 307}, {1044, 1, 763, 231},
    // Performance lanes.
    {1037, 0, 57, 396}, {1045, 0, 81, 396}, {1050, 0, 104, 403}, {1052, 0, 122, 403}, {1078, 2, 132, 396},
    {1039, 0, 764, 377}, {1048, 0, 763, 397}, {1042, 0, 763, 417},
    // Modulation.
    {1061, 0, 20, 481}, {1095, 0, 69, 560}, {1108, 1, 135, 489}, {1037, 0, 57, 506}, {1045, 0, 81, 506},
    {1050, 0, 104, 513}, {1052, 0, 122, 513}, {1054, 0, 113, 504}, {1049, 0, 113, 522}, {1078, 0, 132, 506},
    {1041, 1, 135, 562}, {1117, 1, 27, 569}, {1115, 0, 57, 540, 11, 11}, {1116, 0, 140, 540, 11, 11},
    {1039, 0, 763, 487}, {1048, 0, 763, 507}, {1042, 0, 763, 527},
    // Global row.
    {1038, 0, 57, 596}, {1046, 0, 81, 596}, {1051, 0, 105, 603}, {1053, 0, 121, 603}, {1047, 0, 132, 596},
    {1065, 28, 171, 597}, {1065, 86, 216, 597}, {1062, 19, 459, 589},
    // Keyboard corner.
    {1106, 0, 55, 628}, {1093, 2, 5, 644}, {1115, 0, 1, 649, 11, 11}, {1116, 0, 37, 649, 11, 11}, {1118, 3, 34, 683},
    // Actions and transport.
    {1011, 60, 795, 380}, {1002, 0, 834, 380}, {1010, 0, 904, 380}, {1011, 100, 957, 380}, {1011, 20, 795, 431},
    {1004, 1, 834, 431}, {1009, 0, 904, 431}, {1011, 40, 957, 431}, {1008, 0, 834, 482}, {1003, 0, 904, 482},
    {1005, 0, 834, 533}, {1006, 0, 904, 533}, {1007, 1, 834, 592},
    // Pattern sequencer.
    {1033, 2, 772, 644}, {1115, 0, 769, 649, 11, 11}, {1116, 0, 804, 649, 11, 11}, {1032, 1, 973, 644},
};

const Placement kSettingsPage[] = {
    {1090, 0, 862, 69},  {1096, 1, 834, 96},  {1096, 0, 949, 96},  {1097, 2, 843, 118}, {1097, 2, 901, 118},
    {1119, 12, 901, 148}, {1089, 0, 844, 148}, {1100, 0, 844, 207}, {1099, 0, 844, 237}, {1092, 1, 845, 267},
    {1094, 7, 844, 297}, {1115, 0, 840, 302, 11, 11}, {1116, 0, 876, 302, 11, 11}, {1091, 20, 844, 327},
};

const Placement kSynthPage[] = {
    {1101, 0, 789, 49}, {1102, 1, 964, 56}, {1115, 0, 841, 63, 11, 11}, {1116, 0, 934, 63, 11, 11},
};

class Compositor {
 public:
  Compositor(cairo_t* cr, const std::vector<std::unique_ptr<BitmapCanvas>>& bitmaps) : cr_(cr), bitmaps_(bitmaps) {}

  void place(const Placement& p) const {
    const BitmapCanvas& bitmap = *bitmaps_[static_cast<std::size_t>(p.id - kFirstBitmapId)];
    const int w = p.width > 0 ? p.width : bitmap.info().width;
    const int h = p.height > 0 ? p.height : bitmap.info().frameHeight;
    cairo_save(cr_);
    cairo_rectangle(cr_, p.x, p.y, w, h);
    cairo_clip(cr_);
    cairo_set_source_surface(cr_, bitmap.surface(), p.x, p.y - static_cast<double>(p.frame) * bitmap.info().frameHeight);
    cairo_paint(cr_);
    cairo_restore(cr_);
  }

  // A text in a picture font: the cells of glyph strip `strip`, each as wide as its character, vertically centred in `height`.
  void pictureText(int strip, int x, int y, int height, const std::string& text) const {
    for (const char c : text) {
      const int g = c >= kFirstGlyphCharacter && c < kFirstGlyphCharacter + kGlyphCount ? c - kFirstGlyphCharacter : '?' - kFirstGlyphCharacter;
      place({strip, g, x, y + (height - kGlyphCellHeight) / 2, kPictureFontGlyphWidths[g], kGlyphCellHeight});
      x += kPictureFontGlyphWidths[g];
    }
  }

  // A lane of 32 steps (or `steps`) from `left`, each showing the frame `frameOf` gives (skipped when negative).
  template <typename FrameOf>
  void lane(int id, int left, int top, int steps, FrameOf frameOf) const {
    for (int s = 0; s < steps; ++s) {
      const int frame = frameOf(s);
      if (frame >= 0) place({id, frame, left + 18 * s, top});
    }
  }

 private:
  cairo_t* cr_;
  const std::vector<std::unique_ptr<BitmapCanvas>>& bitmaps_;
};

// A zone over `first`..`last` of a row of steps, unselected or selected.
void zone(const Compositor& c, int left, int top, int first, int last, bool selected) {
  const int base = selected ? 4 : 0;
  for (int s = first; s <= last; ++s) {
    const int piece = first == last ? 0 : s == first ? 1 : s == last ? 3 : 2;
    c.place({1105, base + piece, left + 18 * s, top, 18, 9});
  }
}

void drawLanes(const Compositor& c) {
  const int melody[32] = {12, 15, 19, 12, 17, 15, 12, 10, 12, 15, 19, 24, 22, 19, 17, 15,
                          12, 12, 15, 19, 17, 15, 12, 7,  8,  10, 12, 15, 17, 19, 15, 12};
  zone(c, 172, 50, 0, 15, true);
  c.lane(1060, 172, 59, 32, [&](int s) { return melody[s]; });
  c.lane(1087, 172, 124, 32, [&](int s) { return (melody[s] + 3 * (s % 3 == 0)) % 12; });
  c.lane(1040, 172, 135, 32, [](int s) { return s % 8 == 3 ? 0 : -1; });
  zone(c, 172, 159, 0, 7, true);
  c.lane(1064, 172, 169, 32, [](int s) { return s % 4 == 0 ? 60 : 24 + (s * 13) % 30; });
  c.lane(1043, 172, 235, 32, [](int s) { return s % 16 == 14 ? 0 : -1; });
  zone(c, 172, 269, 4, 11, false);
  c.lane(1064, 172, 280, 32, [](int s) { return 16 + (s * 7) % 40; });
  c.lane(1086, 172, 346, 32, [](int s) { return 5 + (s * 7) % 20; });
  zone(c, 172, 379, 0, 31, false);
  c.lane(1056, 172, 389, 32, [](int s) { return s % 8 == 4 ? 1 : s % 16 == 10 ? 2 : -1; });
  c.lane(1057, 172, 405, 32, [](int s) { return s % 8 == 6 ? (s / 8) * 3 : -1; });
  c.lane(1055, 172, 421, 32, [](int s) { return s % 4 == 0 ? (s * 5) % 54 : -1; });
  c.lane(1059, 172, 437, 32, [](int s) { return s % 6 == 2 ? (s * 5) % 18 : -1; });
  c.lane(1058, 172, 453, 32, [](int s) { return s % 8 == 7 ? s / 2 : -1; });
  zone(c, 172, 489, 0, 23, true);
  c.lane(1064, 172, 499, 32, [](int s) { return static_cast<int>(32 + 30 * std::sin(s * 0.39)); });
  c.lane(1088, 172, 565, 32, [](int s) { return static_cast<int>(63 + 60 * std::sin(s * 0.39)); });
  zone(c, 823, 650, 0, 3, true);
  c.lane(1019, 824, 665, 8, [](int s) { return s % 4; });
  c.lane(1019, 824, 681, 8, [](int s) { return s % 2; });
}

void drawKeyboard(const Compositor& c) {
  const bool blackAfter[7] = {true, true, false, true, true, true, false};
  for (int w = 0; w < 28; ++w) c.place({w % 7 == 0 ? 1018 : 1014, w == 9 ? 1 : 0, 55 + 24 * w, 646});
  for (int w = 0; w < 27; ++w)
    if (blackAfter[w % 7]) c.place({1015, w == 15 ? 1 : 0, 55 + 24 * w + 16, 646});
}

}  // namespace

// The texts the window draws at run time: menu entries and the info line in
// the picture fonts, the preset names in the pinned font.
void drawTexts(cairo_t* cr, const Compositor& c, const ArtworkFonts& fonts, bool synthesizerPage) {
  c.place({1020, 0, 537, 24});
  c.pictureText(1120, 539, 24, 11, "select modulation target cc");
  c.pictureText(1120, 70, 100, 12, "Major");
  c.pictureText(1120, 72, 540, 11, "Modulation");
  useFont(cr, fonts.regular(), 14);
  setSource(cr, {201, 238, 6});
  cairo_move_to(cr, 322, 35);
  cairo_show_text(cr, "default");
  if (synthesizerPage) {
    cairo_move_to(cr, 856, 73);
    cairo_show_text(cr, "Warm Pad");
  }
}

std::string windowPreviewPng(const std::vector<std::unique_ptr<BitmapCanvas>>& bitmaps, const ArtworkFonts& fonts,
                             bool synthesizerPage) {
  cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_RGB24, 1000, 702);
  cairo_t* cr = cairo_create(surface);
  const Compositor c(cr, bitmaps);
  c.place({1000, 0, 0, 0});
  drawLanes(c);
  drawKeyboard(c);
  for (const Placement& p : kMainLayer) c.place(p);
  // The modulation tracks' meters lie over the selector, track 8's on top.
  for (int k = 1; k <= 8; ++k) c.place({1111, (k * 5) % 16, 20, 552 - 10 * (k - 1)});
  if (synthesizerPage) {
    for (const Placement& p : kSynthPage) c.place(p);
    const int columns[4] = {806, 852, 897, 942};
    const int rows[5] = {90, 139, 201, 249, 311};
    for (int r = 0; r < 5; ++r)
      for (int col = 0; col < 4; ++col)
        if (!(r == 2 && col == 3)) c.place({1103, (r * 37 + col * 29) % 127, columns[col], rows[r]});
  } else {
    for (const Placement& p : kSettingsPage) c.place(p);
  }
  drawTexts(cr, c, fonts, synthesizerPage);
  cairo_destroy(cr);
  std::string png = encodePng(surface, PngChannels::Rgb);
  cairo_surface_destroy(surface);
  return png;
}
