#pragma once
// Stand-in for OLE drag and drop: the drop-source and data-object
// interfaces, OLE's per-thread start and end, and the modal drag loop.
//
// The drag loop has no mouse: it plays the inputs of the drag script
// (platform/win/ShellRecord.h) to the drop source, one per
// QueryContinueDrag, and records what the source answered. The calls belong
// to the user-interface thread, as on the desktop.

#include "platform/win/ComBase.h"

namespace win {

/** Drop effects: what a drop may do with the dragged data. */
inline constexpr DWORD DROPEFFECT_NONE = 0;
inline constexpr DWORD DROPEFFECT_COPY = 1;
inline constexpr DWORD DROPEFFECT_MOVE = 2;
inline constexpr DWORD DROPEFFECT_LINK = 4;

/** Key-state bits of a drag input. */
inline constexpr DWORD MK_LBUTTON = 1;
inline constexpr DWORD MK_RBUTTON = 2;
inline constexpr DWORD MK_SHIFT = 4;
inline constexpr DWORD MK_CONTROL = 8;

/** Drag results: drop now, cancel, and "use the standard cursors". */
inline constexpr HRESULT DRAGDROP_S_DROP = 0x00040100;
inline constexpr HRESULT DRAGDROP_S_CANCEL = 0x00040101;
inline constexpr HRESULT DRAGDROP_S_USEDEFAULTCURSORS = 0x00040102;

/** The source side of a drag: decides when it ends and which cursor shows. */
class IDropSource : public IUnknown {
 public:
  /** Answers S_OK to go on, DRAGDROP_S_DROP to drop or DRAGDROP_S_CANCEL to cancel, after an input change. */
  virtual HRESULT QueryContinueDrag(BOOL escapePressed, DWORD keyState) = 0;
  /** Sets the cursor for `effect`; DRAGDROP_S_USEDEFAULTCURSORS leaves it to the system. */
  virtual HRESULT GiveFeedback(DWORD effect) = 0;

 protected:
  ~IDropSource() = default;
};

/** The dragged data. The stand-in's data objects come from the shell (IShellFolder::GetUIObjectOf); no format calls are needed here. */
class IDataObject : public IUnknown {
 protected:
  ~IDataObject() = default;
};

extern const IID IID_IDropSource;
extern const IID IID_IDataObject;

/**
 * Starts OLE on the calling thread (`reserved` must be null): S_OK the first
 * time, S_FALSE when it already runs there, or a scripted failure.
 * Every success must be matched by one OleUninitialize. Recorded.
 */
HRESULT OleInitialize(void* reserved);

/** Ends one OleInitialize of the calling thread; recorded with the depth left (-1 when nothing was started). */
void OleUninitialize();

/**
 * Runs a drag of `data` with `source` offering `allowedEffects`, until the
 * source drops or cancels: DRAGDROP_S_DROP with the effect taken (move, else
 * copy, else link, as far as both the source and the window under the mouse
 * allow; none when they share none), DRAGDROP_S_CANCEL with DROPEFFECT_NONE,
 * or the source's failure code. E_INVALIDARG for a null argument, E_FAIL
 * when OLE does not run on the thread. Holds a reference to both objects
 * while it runs. Recorded, with a drag record.
 */
HRESULT DoDragDrop(IDataObject* data, IDropSource* source, DWORD allowedEffects, DWORD* effect);

}  // namespace win
