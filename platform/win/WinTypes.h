#pragma once
// Stand-in for the system's basic handle and message types. Handles are
// opaque: the stand-in hands out distinct non-null values and never reads
// through them. Layouts are the native 64-bit ones.

#include <cstdint>

namespace win {

struct HWND__;
struct HINSTANCE__;
struct HICON__;
struct HCURSOR__;
struct HBRUSH__;
struct HMENU__;

using HWND = HWND__*;            ///< a window (there are no windows here; only handles)
using HINSTANCE = HINSTANCE__*;  ///< a module
using HICON = HICON__*;          ///< an icon
using HCURSOR = HCURSOR__*;      ///< a mouse cursor
using HBRUSH = HBRUSH__*;        ///< a GDI brush
using HMENU = HMENU__*;          ///< a menu

using ATOM = std::uint16_t;      ///< a registered name, 0 for none
using UINT = unsigned int;
using WPARAM = std::uintptr_t;
using LPARAM = std::intptr_t;
using LRESULT = std::intptr_t;
using COLORREF = std::uint32_t;  ///< 0x00BBGGRR

/** A resource named by a number (`MAKEINTRESOURCEA`): small values that are no text pointer. */
inline const char* MAKEINTRESOURCEA(unsigned int id) {
  return reinterpret_cast<const char*>(static_cast<std::uintptr_t>(id & 0xFFFFu));
}

/** Whether a resource name is a number made by MAKEINTRESOURCEA. */
inline bool IS_INTRESOURCE(const char* name) { return (reinterpret_cast<std::uintptr_t>(name) >> 16) == 0; }

/** The number of a resource name made by MAKEINTRESOURCEA. */
inline unsigned int resourceNumber(const char* name) {
  return static_cast<unsigned int>(reinterpret_cast<std::uintptr_t>(name) & 0xFFFFu);
}

/** A stand-in handle of any handle type from a non-zero number. */
template <class Handle>
Handle handleFromNumber(std::uintptr_t number) {
  return reinterpret_cast<Handle>(number);
}

/** The number behind a stand-in handle (0 for null). */
template <class Handle>
std::uintptr_t handleNumber(Handle handle) {
  return reinterpret_cast<std::uintptr_t>(handle);
}

}  // namespace win
