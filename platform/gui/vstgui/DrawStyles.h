#pragma once
// Drawing modes of the GUI toolkit stand-in's draw context.

/** How drawRect paints: the frame, the inside, or both. */
enum CDrawStyle { kDrawStroked = 0, kDrawFilled = 1, kDrawFilledAndStroked = 2 };
/** Lines and frames: solid, or on-off dashes (one line width on, one off). */
enum CLineStyle { kLineSolid = 0, kLineOnOffDash = 1 };
/** Horizontal alignment of drawString. */
enum CHoriTxtAlign { kLeftText = 0, kCenterText = 1, kRightText = 2 };
