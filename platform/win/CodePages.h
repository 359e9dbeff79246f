#pragma once
// Stand-in for the system's code-page conversion. Here the system code page
// (CP_ACP) is UTF-8, the native encoding of paths, so a conversion to wide
// characters decodes UTF-8 into UTF-16.

#include <string>

#include "platform/win/ComBase.h"

namespace win {

inline constexpr UINT CP_ACP = 0;
inline constexpr UINT CP_UTF8 = 65001;

/** Conversion flags: precomposed characters (the default), and failing on invalid bytes. */
inline constexpr DWORD MB_PRECOMPOSED = 1;
inline constexpr DWORD MB_ERR_INVALID_CHARS = 8;

/**
 * Converts `bytes` bytes of `text` (-1: up to and including its terminating
 * zero) from `codePage` (CP_ACP or CP_UTF8) into `wide`, which holds `units`
 * UTF-16 units. Answers the units written, or with `units` 0 the units
 * needed; 0 when the text does not fit (nothing is written then), for a null
 * text, a zero or negative count other than -1, another code page, or, with
 * MB_ERR_INVALID_CHARS, an invalid byte (else replaced by U+FFFD). Any
 * thread; recorded.
 */
int MultiByteToWideChar(UINT codePage, DWORD flags, const char* text, int bytes, WCHAR* wide, int units);

/** The UTF-8 form of the terminated UTF-16 text `wide` (the stand-in's own helper); nothing for a lone surrogate. */
bool wideToUtf8(const WCHAR* wide, std::string& utf8);

}  // namespace win
