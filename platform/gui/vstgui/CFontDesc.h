#pragma once
// A font description of the GUI toolkit stand-in: a name, a size in pixels
// and style bits. Every text is drawn in the one pinned face (TextFace.h) at
// the description's size; the name and the style are kept, not used.

#include <string>

#include "platform/gui/vstgui/CPoint.h"

/** Style bits; −1 means "the font's own" where a style is passed. */
enum CTxtFace { kNormalFace = 0, kBoldFace = 1, kItalicFace = 2, kUnderlineFace = 4 };

/** A font: name, size (pixels per em) and style; a plain value. */
class CFontDesc {
 public:
  /** A font; a null name is kept as empty, a style of −1 as normal. */
  explicit CFontDesc(const char* name = "", CCoord size = 0, int style = kNormalFace)
      : name_(name ? name : ""), size_(size), style_(style < 0 ? kNormalFace : style) {}

  const char* getName() const { return name_.c_str(); }
  CCoord getSize() const { return size_; }
  void setSize(CCoord size) { size_ = size; }
  int getStyle() const { return style_; }
  /** Stores the style bits; −1 leaves them unchanged. */
  void setStyle(int style) {
    if (style >= 0) style_ = style;
  }

 private:
  std::string name_;
  CCoord size_;
  int style_;
};
