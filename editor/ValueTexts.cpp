#include "editor/ValueTexts.h"

#include <cmath>
#include <cstdio>

#include "widgets/controls/ValueMath.h"

void percentValueToText(float value, char* text, std::size_t textSize) {
  if (text == nullptr || textSize == 0) return;
  if (value > 0.99999f) {
    std::snprintf(text, textSize, "100 %%");
    return;
  }
  std::snprintf(text, textSize, "%3.2Lf %%", static_cast<long double>(value) * 100.0L);
}

void panValueToText(float value, char* text, std::size_t textSize) {
  if (text == nullptr || textSize == 0) return;
  // In extended precision from the 32-bit value: 0.6f lies just above 0.6,
  // so its distance truncates to R20.
  const long double v = value;
  if (value < 0.49f) {
    std::snprintf(text, textSize, "L%d", truncToInt(static_cast<double>(std::trunc((0.5L - v) * 200.0L))));
  } else if (value > 0.51f) {
    std::snprintf(text, textSize, "R%d", truncToInt(static_cast<double>(std::trunc((v - 0.5L) * 200.0L))));
  } else {
    std::snprintf(text, textSize, "Center");
  }
}
