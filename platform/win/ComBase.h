#pragma once
// Stand-in for the few COM basics that the shell's drag-and-drop and item
// calls use: result codes, interface ids, the IUnknown reference counting
// and the task allocator that hands out shell item lists.
//
// Interfaces are plain abstract classes with protected, non-virtual
// destructors, as COM objects end their own life in Release. The result
// values are the system's; the interface ids are the stand-in's own.

#include <cstddef>
#include <cstdint>

#include "platform/win/WinTypes.h"

namespace win {

using HRESULT = std::int32_t;
using BOOL = std::int32_t;
using DWORD = std::uint32_t;
using ULONG = std::uint32_t;
/** One UTF-16 unit, as the system's wide-character calls take them. */
using WCHAR = char16_t;

inline constexpr BOOL FALSE = 0;
inline constexpr BOOL TRUE = 1;

inline constexpr HRESULT S_OK = 0;
inline constexpr HRESULT S_FALSE = 1;
inline constexpr HRESULT E_NOINTERFACE = static_cast<HRESULT>(0x80004002u);
inline constexpr HRESULT E_POINTER = static_cast<HRESULT>(0x80004003u);
inline constexpr HRESULT E_FAIL = static_cast<HRESULT>(0x80004005u);
inline constexpr HRESULT E_OUTOFMEMORY = static_cast<HRESULT>(0x8007000Eu);
inline constexpr HRESULT E_INVALIDARG = static_cast<HRESULT>(0x80070057u);
/** A missing file, as a result code (the system's file-not-found error 2 wrapped). */
inline constexpr HRESULT E_FILE_NOT_FOUND = static_cast<HRESULT>(0x80070002u);

/** True for every success code (S_OK, S_FALSE, the drag results). */
constexpr bool SUCCEEDED(HRESULT result) { return result >= 0; }
/** True for every failure code. */
constexpr bool FAILED(HRESULT result) { return result < 0; }

/** A 128-bit interface id. */
struct GUID {
  std::uint32_t data1;
  std::uint16_t data2;
  std::uint16_t data3;
  std::uint8_t data4[8];
};
using IID = GUID;
using REFIID = const IID&;

/** Field-wise comparison of two ids. */
bool operator==(const GUID& a, const GUID& b);

/** The root interface: interface queries and reference counting. */
class IUnknown {
 public:
  /** Stores this object as the interface `id` (adding a reference) and answers S_OK, else stores null and answers E_NOINTERFACE. */
  virtual HRESULT QueryInterface(REFIID id, void** object) = 0;
  /** Adds a reference; answers the new count. */
  virtual ULONG AddRef() = 0;
  /** Drops a reference; at 0 the object deletes itself. Answers the new count. */
  virtual ULONG Release() = 0;

 protected:
  ~IUnknown() = default;
};

extern const IID IID_IUnknown;

/** The task allocator: a block of `bytes` bytes, null when out of memory. Any thread. */
void* CoTaskMemAlloc(std::size_t bytes);
/** Frees a block of the task allocator (null does nothing); recorded. Any thread. */
void CoTaskMemFree(void* block);

/** Blocks of the task allocator not yet freed (for leak checks in tests). */
int liveTaskMemoryBlocks();

}  // namespace win
