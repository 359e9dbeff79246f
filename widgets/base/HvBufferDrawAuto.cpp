// Sampling the ring into the renderer's columns.

#include "widgets/base/HvBufferDrawAuto.h"

#include <algorithm>
#include <cmath>

HvBufferDrawAuto::HvBufferDrawAuto(long left, long top, long right, long bottom, const float* source,
                                   const unsigned* writePosition, unsigned sourceLength)
    : renderer(left, top, right, bottom), source(source), writePosition(writePosition), sourceLength(sourceLength) {
  renderer.setColors(CColor{169, 169, 169, 255}, CColor{118, 118, 118, 255}, CColor{109, 130, 109, 255});
}

HvBufferDrawAuto::~HvBufferDrawAuto() = default;

void HvBufferDrawAuto::sampleSource() {
  float* columns = renderer.columnValues();
  const long width = renderer.getViewRect().width();
  if (columns == nullptr || width <= 0 || source == nullptr || sourceLength == 0) return;
  const auto length = static_cast<float>(sourceLength);
  // A ring shorter than the view has no whole step: one sample per column.
  const float step = std::max(1.0f, length / static_cast<float>(width));
  const unsigned written = writePosition != nullptr ? *writePosition % sourceLength : 0;
  float p = step + static_cast<float>(written);
  if (p >= length) p -= length;
  const auto wholeStep = static_cast<unsigned>(step);
  p = static_cast<float>(static_cast<unsigned>(p) / wholeStep * wholeStep);
  for (long c = 0; c < width; ++c) {
    const float v = source[std::min(static_cast<unsigned>(p), sourceLength - 1)];
    columns[c] = v >= 0.0f && v <= 1.0f ? v : 0.0f;
    p += step;
    if (p >= length) p = 0.0f;
  }
}

void HvBufferDrawAuto::render() { renderer.drawCurve(0); }

void HvBufferDrawAuto::paint(CDrawContext* context) {
  sampleSource();
  renderer.drawCurve(0);
  renderer.getBlock()->blitTo(context, renderer.getViewRect(), CPoint(0, 0));
}

void HvBufferDrawAuto::paintFilledAbove(CDrawContext* context) {
  sampleSource();
  renderer.drawCurveFilledAbove();
  renderer.getBlock()->blitTo(context, renderer.getViewRect(), CPoint(0, 0));
}
