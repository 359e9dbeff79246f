#pragma once
// The value texts of the info displays that show a percentage or a pan
// position, for HvDisplay::setStringConvert. User-interface thread.

#include <cstddef>

/** "100 %" above 0.99999, else the value x 100 as "%3.2f %" ("25.00 %"); cut to `textSize` bytes. */
void percentValueToText(float value, char* text, std::size_t textSize);

/** "L<n>" below 0.49, "R<n>" above 0.51 (n the distance from 0.5 x 200, truncated), else "Center"; cut to `textSize` bytes. */
void panValueToText(float value, char* text, std::size_t textSize);
