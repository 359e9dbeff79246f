// Drawing on cairo with the toolkit's pixel rules (see the header).

#include "platform/gui/vstgui/CDrawContext.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "platform/gui/vstgui/TextFace.h"

namespace {

// Printable UTF-8 passes; control characters and bytes that do not form a
// valid sequence become '?', so that cairo never sees an invalid string.
std::string printableText(const char* text) {
  std::string out;
  const auto* p = reinterpret_cast<const unsigned char*>(text);
  while (*p != 0) {
    const unsigned char c = *p;
    int length = 0;
    if (c >= 0x20 && c < 0x7F) {
      length = 1;
    } else if (c >= 0xC2 && c <= 0xDF) {
      length = 2;
    } else if (c >= 0xE0 && c <= 0xEF) {
      length = 3;
    } else if (c >= 0xF0 && c <= 0xF4) {
      length = 4;
    }
    bool valid = length > 0;
    for (int i = 1; valid && i < length; ++i) valid = (p[i] & 0xC0) == 0x80;
    if (valid && length == 3) {
      const unsigned second = p[1];
      valid = !(c == 0xE0 && second < 0xA0) && !(c == 0xED && second >= 0xA0);
    } else if (valid && length == 4) {
      const unsigned second = p[1];
      valid = !(c == 0xF0 && second < 0x90) && !(c == 0xF4 && second >= 0x90);
    }
    if (valid) {
      out.append(reinterpret_cast<const char*>(p), static_cast<std::size_t>(length));
      p += length;
    } else {
      out.push_back('?');
      ++p;
    }
  }
  return out;
}

// The line across its axis: `width` pixels starting (width - 1) / 2 before
// the given row or column; answers the centre of that band.
double bandCentre(CCoord at, double width) { return static_cast<double>(at) - std::floor((width - 1) / 2) + width / 2; }

cairo_font_options_t* textOptions() {
  static cairo_font_options_t* options = [] {
    cairo_font_options_t* o = cairo_font_options_create();
    cairo_font_options_set_antialias(o, CAIRO_ANTIALIAS_GRAY);
    cairo_font_options_set_hint_style(o, CAIRO_HINT_STYLE_SLIGHT);
    cairo_font_options_set_hint_metrics(o, CAIRO_HINT_METRICS_ON);
    return o;
  }();
  return options;
}

struct InkBox {
  CCoord width = 0;     // pixels of the box
  double penShift = 0;  // from the box's left edge to the pen
};

InkBox inkBox(cairo_t* cr, const std::string& text) {
  cairo_text_extents_t extents;
  cairo_text_extents(cr, text.c_str(), &extents);
  const double inkLeft = std::min(0.0, std::floor(extents.x_bearing));
  const double inkRight = std::ceil(std::max(extents.x_advance, extents.x_bearing + extents.width));
  return InkBox{static_cast<CCoord>(inkRight - inkLeft), -inkLeft};
}

}  // namespace

CDrawContext::CDrawContext(cairo_surface_t* surface)
    : surface_(cairo_surface_reference(surface)), cr_(cairo_create(surface)) {
  cairo_set_font_options(cr_, textOptions());
  resetClipRect();
}

CDrawContext::~CDrawContext() {
  cairo_destroy(cr_);
  cairo_surface_destroy(surface_);
}

CCoord CDrawContext::getSurfaceWidth() const { return cairo_image_surface_get_width(surface_); }
CCoord CDrawContext::getSurfaceHeight() const { return cairo_image_surface_get_height(surface_); }

void CDrawContext::setFont(const CFontDesc* font, CCoord size, int) {
  if (size > 0) {
    fontSize_ = size;
  } else if (font != nullptr && font->getSize() > 0) {
    fontSize_ = font->getSize();
  }
}

CRect CDrawContext::deviceRect(const CRect& rect) const {
  CRect device = rect;
  device.offset(offset_.x, offset_.y);
  return device;
}

void CDrawContext::setClipRect(const CRect& clip) {
  clip_ = deviceRect(clip);
  clip_.bound(CRect(0, 0, getSurfaceWidth(), getSurfaceHeight()));
  cairo_reset_clip(cr_);
  cairo_rectangle(cr_, static_cast<double>(clip_.left), static_cast<double>(clip_.top),
                  static_cast<double>(clip_.width()), static_cast<double>(clip_.height()));
  cairo_clip(cr_);
}

CRect& CDrawContext::getClipRect(CRect& clip) const {
  clip = clip_;
  clip.offset(-offset_.x, -offset_.y);
  return clip;
}

void CDrawContext::resetClipRect() {
  clip_ = CRect(0, 0, getSurfaceWidth(), getSurfaceHeight());
  cairo_reset_clip(cr_);
}

void CDrawContext::setSource(CColor colour) {
  cairo_set_source_rgb(cr_, colour.red / 255.0, colour.green / 255.0, colour.blue / 255.0);
}

void CDrawContext::applyLineStyle(double width) {
  cairo_set_line_width(cr_, width);
  cairo_set_line_cap(cr_, CAIRO_LINE_CAP_BUTT);
  cairo_set_line_join(cr_, CAIRO_LINE_JOIN_MITER);
  if (lineStyle_ == kLineOnOffDash) {
    const double dashes[2] = {width, width};
    cairo_set_dash(cr_, dashes, 2, 0);
  } else {
    cairo_set_dash(cr_, nullptr, 0, 0);
  }
}

void CDrawContext::lineTo(const CPoint& point) {
  const CPoint from = pen_;
  pen_ = point;
  strokeSegment(from, point);
}

void CDrawContext::strokeSegment(CPoint from, CPoint to) {
  if (from == to) return;
  from = from + offset_;
  to = to + offset_;
  const double width = static_cast<double>(std::max<CCoord>(1, lineWidth_));
  cairo_new_path(cr_);
  if (from.y == to.y) {
    // The pixels from the start towards the end, the end's own left out.
    const double centre = bandCentre(from.y, width);
    const double start = static_cast<double>(to.x > from.x ? from.x : from.x + 1);
    const double end = static_cast<double>(to.x > from.x ? to.x : to.x + 1);
    cairo_move_to(cr_, start, centre);
    cairo_line_to(cr_, end, centre);
  } else if (from.x == to.x) {
    const double centre = bandCentre(from.x, width);
    const double start = static_cast<double>(to.y > from.y ? from.y : from.y + 1);
    const double end = static_cast<double>(to.y > from.y ? to.y : to.y + 1);
    cairo_move_to(cr_, centre, start);
    cairo_line_to(cr_, centre, end);
  } else {
    cairo_move_to(cr_, static_cast<double>(from.x) + 0.5, static_cast<double>(from.y) + 0.5);
    cairo_line_to(cr_, static_cast<double>(to.x) + 0.5, static_cast<double>(to.y) + 0.5);
  }
  applyLineStyle(width);
  setSource(frameColor_);
  cairo_stroke(cr_);
}

void CDrawContext::fillRect(const CRect& rect) {
  const CRect device = deviceRect(rect);
  if (device.isEmpty()) return;
  cairo_new_path(cr_);
  cairo_rectangle(cr_, static_cast<double>(device.left), static_cast<double>(device.top),
                  static_cast<double>(device.width()), static_cast<double>(device.height()));
  setSource(fillColor_);
  cairo_fill(cr_);
}

void CDrawContext::drawRect(const CRect& rect, CDrawStyle style) {
  if (rect.isEmpty()) return;
  if (style != kDrawStroked) fillRect(rect);
  if (style == kDrawFilled) return;
  const CRect device = deviceRect(rect);
  const double width = static_cast<double>(std::max<CCoord>(1, lineWidth_));
  cairo_new_path(cr_);
  if (2 * width >= static_cast<double>(device.width()) || 2 * width >= static_cast<double>(device.height())) {
    // A frame as thick as half the rectangle covers all of it.
    cairo_rectangle(cr_, static_cast<double>(device.left), static_cast<double>(device.top),
                    static_cast<double>(device.width()), static_cast<double>(device.height()));
    setSource(frameColor_);
    cairo_fill(cr_);
    return;
  }
  cairo_rectangle(cr_, static_cast<double>(device.left) + width / 2, static_cast<double>(device.top) + width / 2,
                  static_cast<double>(device.width()) - width, static_cast<double>(device.height()) - width);
  applyLineStyle(width);
  setSource(frameColor_);
  cairo_stroke(cr_);
}

bool CDrawContext::prepareText() {
  cairo_font_face_t* face = textFontFace();
  if (face == nullptr || fontSize_ <= 0) return false;
  cairo_set_font_face(cr_, face);
  cairo_set_font_size(cr_, static_cast<double>(fontSize_));
  return true;
}

CCoord CDrawContext::getStringWidth(const char* text) {
  if (text == nullptr || *text == 0 || !prepareText()) return 0;
  return inkBox(cr_, printableText(text)).width;
}

void CDrawContext::drawString(const char* text, const CRect& rect, bool opaque, CHoriTxtAlign align) {
  if (opaque) fillRect(rect);
  if (text == nullptr || *text == 0 || rect.isEmpty() || !prepareText()) return;
  const std::string printable = printableText(text);
  const InkBox box = inkBox(cr_, printable);
  CCoord left = rect.left;
  if (align == kCenterText) {
    left = rect.left + (rect.width() - box.width) / 2;
  } else if (align == kRightText) {
    left = rect.right - box.width;
  }
  cairo_font_extents_t font;
  cairo_font_extents(cr_, &font);
  const double baseline =
      std::round(static_cast<double>(rect.top) + (static_cast<double>(rect.height()) - (font.ascent + font.descent)) / 2 +
                 font.ascent);
  const CRect device = deviceRect(rect);
  cairo_save(cr_);
  cairo_new_path(cr_);
  cairo_rectangle(cr_, static_cast<double>(device.left), static_cast<double>(device.top),
                  static_cast<double>(device.width()), static_cast<double>(device.height()));
  cairo_clip(cr_);
  setSource(fontColor_);
  cairo_move_to(cr_, static_cast<double>(left + offset_.x) + box.penShift, baseline + static_cast<double>(offset_.y));
  cairo_show_text(cr_, printable.c_str());
  cairo_restore(cr_);
  cairo_new_path(cr_);
}

void CDrawContext::paintSurface(cairo_surface_t* source, const CRect& destination, const CPoint& sourceOffset,
                                double alpha, bool replace) {
  if (source == nullptr || cairo_surface_status(source) != CAIRO_STATUS_SUCCESS) return;
  const CRect device = deviceRect(destination);
  const CCoord originX = device.left - sourceOffset.x;
  const CCoord originY = device.top - sourceOffset.y;
  CRect area = device;
  area.bound(CRect(originX, originY, originX + cairo_image_surface_get_width(source),
                   originY + cairo_image_surface_get_height(source)));
  area.bound(clip_);
  if (area.isEmpty()) return;
  cairo_save(cr_);
  cairo_new_path(cr_);
  cairo_rectangle(cr_, static_cast<double>(area.left), static_cast<double>(area.top),
                  static_cast<double>(area.width()), static_cast<double>(area.height()));
  cairo_clip(cr_);
  cairo_set_source_surface(cr_, source, static_cast<double>(originX), static_cast<double>(originY));
  if (replace) {
    cairo_set_operator(cr_, CAIRO_OPERATOR_SOURCE);
    cairo_paint(cr_);
  } else {
    cairo_paint_with_alpha(cr_, std::clamp(alpha, 0.0, 1.0));
  }
  cairo_restore(cr_);
}
