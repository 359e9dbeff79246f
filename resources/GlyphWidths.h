#pragma once
// The picture fonts' glyph cells as the glyph strips 1120 and 1121 hold them:
// one cell 11 pixels high per character from 32 (space, top) to 126, then one
// empty cell; each character's advance width in pixels. Its ink lies in the
// cell's first `width` columns.

constexpr int kGlyphCellHeight = 11;
constexpr int kFirstGlyphCharacter = 32;
constexpr int kGlyphCount = 95;  // characters 32..126

/** Advance widths of the characters 32..126, in order. */
constexpr unsigned char kPictureFontGlyphWidths[kGlyphCount] = {
    2, 3, 5, 6, 6, 8, 7, 5, 4, 4, 4, 6, 3, 5, 2, 3,   // space ! " # $ % & ' ( ) * + , - . /
    6, 4, 6, 6, 5, 6, 6, 6, 6, 6, 2, 2, 6, 6, 6, 6,   // 0..9 : ; < = > ?
    10, 7, 6, 7, 7, 6, 5, 7, 6, 2, 5, 6, 5, 8, 6, 7,  // @ A..O
    6, 7, 6, 6, 6, 6, 7, 10, 7, 6, 6, 4, 3, 3, 4, 8,  // P..Z [ \ ] ^ _
    2, 7, 6, 7, 7, 5, 5, 7, 6, 2, 5, 6, 5, 8, 6, 7,   // ` a..o
    6, 7, 6, 6, 6, 6, 7, 10, 7, 6, 6, 4, 2, 4, 1,     // p..z { | } ~
};
