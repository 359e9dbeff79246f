#pragma once
// Stand-in for the shell's item identifier lists and folders, as far as a
// file is turned into a data object for a drag: parse a path into an item
// list, bind to the folder that holds its last item, and ask that folder for
// the item's data object.
//
// An item list is one block of the task allocator: items of a 16-bit byte
// count (the count included) and the item's name bytes, one item per path
// component below the root, ended by a zero count. Paths are absolute or
// taken from the current folder. Recorded (platform/win/ShellRecord.h).

#include <cstdint>

#include "platform/win/ComBase.h"

namespace win {

/** One item of an item list: its byte count (this field included), then its name. */
struct SHITEMID {
  std::uint16_t cb;
  std::uint8_t abID[1];
};

/** An item list: items back to back, ended by an item with a zero count. */
struct ITEMIDLIST {
  SHITEMID mkid;
};

/** Attribute bits that SHParseDisplayName can report (the stand-in reports none). */
using SFGAOF = ULONG;

/** A bind context; the stand-in takes only null. */
class IBindCtx;

/** A shell folder, as far as a drag needs it. */
class IShellFolder : public IUnknown {
 public:
  /**
   * The interface `id` of an object for the `count` child items `items` of
   * this folder (owner and reserved unused): IID_IDataObject gives a data
   * object carrying the items' files. Stores null and answers a failure code
   * when none can be given (E_NOINTERFACE for other ids). Recorded.
   */
  virtual HRESULT GetUIObjectOf(HWND owner, UINT count, const ITEMIDLIST** items, REFIID id,
                                UINT* reserved, void** object) = 0;

 protected:
  ~IShellFolder() = default;
};

extern const IID IID_IShellFolder;

/**
 * The item list of the existing file or folder `name` (UTF-16, terminated),
 * in a new block of the task allocator that the caller frees with
 * CoTaskMemFree. E_FILE_NOT_FOUND when nothing is there, E_INVALIDARG for an
 * empty or malformed name or a null `list`, or a scripted failure;
 * `*list` is null after a failure. `bindContext` null; `*attributesOut`, when
 * given, receives 0. Recorded with the path and the list made.
 */
HRESULT SHParseDisplayName(const WCHAR* name, IBindCtx* bindContext, ITEMIDLIST** list,
                           SFGAOF attributesAsked, SFGAOF* attributesOut);

/**
 * The folder holding the last item of `list` as interface `id`
 * (IID_IShellFolder, with a reference for the caller) and, in `*last`, a
 * pointer to that item inside `list`. E_INVALIDARG for a null argument or an
 * empty list, E_NOINTERFACE for another id, or a scripted failure;
 * `*folder` is null after a failure. Recorded.
 */
HRESULT SHBindToParent(const ITEMIDLIST* list, REFIID id, void** folder, const ITEMIDLIST** last);

}  // namespace win
