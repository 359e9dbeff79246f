#pragma once
// The one face every text of the editor is drawn in: DejaVu Sans, opened by
// its file path through FreeType (no font configuration is consulted, so
// nothing is cached in the user's folders). User-interface thread.

#include <cairo.h>

/**
 * The face for cairo, opened on first use; null when the font file cannot
 * be opened (reported once on stderr; texts then draw nothing and measure 0).
 */
cairo_font_face_t* textFontFace();

/**
 * Lets go of the face, FreeType and cairo's static caches. For the end of a
 * program (tests call it at exit so that sanitizers see nothing held); no
 * draw context may be alive. A later text opens the face again.
 */
void releaseDrawingResources();
