#pragma once
// What the OLE drag-and-drop, shell item and code-page stand-in was asked,
// and scripted answers. There is no desktop here: every call is recorded in
// order for tests to read back, tests script failures per call, and a drag
// script says what the "user" does while a drag runs.
//
// The record and the scripts are process-wide and guarded by a lock; any
// thread may call these functions.

#include <string>
#include <vector>

#include "platform/win/ComBase.h"
#include "platform/win/OleDragDrop.h"

namespace win {

/** Which call a record is of. */
enum class OleShellCallKind {
  oleInitialize,
  oleUninitialize,
  multiByteToWideChar,
  parseDisplayName,  ///< SHParseDisplayName
  bindToParent,      ///< SHBindToParent
  getUIObjectOf,     ///< IShellFolder::GetUIObjectOf
  doDragDrop,
  coTaskMemFree,
};

/** The call's name as the system spells it ("SHParseDisplayName", "IShellFolder::GetUIObjectOf", ...). */
const char* oleShellCallName(OleShellCallKind kind);

/** One call, as made, with its answer. */
struct OleShellCall {
  OleShellCallKind kind;
  std::string text;               ///< the path or text the call was given (UTF-8), else empty
  long answer = 0;                ///< a result code, a count of units, or the depth OleUninitialize left (-1: nothing to end)
  const void* pointer = nullptr;  ///< the item list, block or object the call made or took, else null
};

/** Every call so far, in order. */
std::vector<OleShellCall> oleShellCalls();

/** Forgets the calls and drags recorded so far. */
void clearOleShellCalls();

/**
 * The next `count` calls of `kind` answer `failure` and change nothing
 * (for OleInitialize, SHParseDisplayName, SHBindToParent and
 * GetUIObjectOf); 0 ends a script.
 */
void failNextOleShellCalls(OleShellCallKind kind, int count, HRESULT failure = E_FAIL);

/** One input of the user during a drag: the Escape key and the mouse buttons and modifier keys (MK_...). */
struct DragStep {
  BOOL escapePressed = FALSE;
  DWORD keyState = 0;
};

/** What the user does during every later drag; the default is nobody at the desktop, which cancels at once. */
struct DragScript {
  /** One input per QueryContinueDrag; a drag that runs out of them counts as cancelled. */
  std::vector<DragStep> steps = {DragStep{TRUE, 0}};
  /** The effects the window under the mouse accepts at the drop. */
  DWORD dropTargetEffects = DROPEFFECT_COPY | DROPEFFECT_MOVE | DROPEFFECT_LINK;
};

/** Replaces the drag script (`DragScript{}` restores the default). */
void setDragScript(const DragScript& script);

/** One drag as DoDragDrop ran it. */
struct DragRecord {
  std::vector<std::string> filePaths;    ///< the files the data object carries (empty for a foreign data object)
  DWORD allowedEffects = 0;              ///< the effects the source offered
  std::vector<HRESULT> continueAnswers;  ///< the source's QueryContinueDrag answers, in order
  std::vector<HRESULT> feedbackAnswers;  ///< the source's GiveFeedback answers, in order
  ULONG sourceReferencesDuringDrag = 0;  ///< the source's count while the drag held it
  HRESULT answer = S_OK;                 ///< what DoDragDrop answered
  DWORD effect = DROPEFFECT_NONE;        ///< the effect it reported
};

/** Every drag so far, in order. */
std::vector<DragRecord> dragRecords();

/** Objects of the stand-in (shell folders, data objects) not yet released to 0, for leak checks. */
int liveShellObjects();

// --- For the stand-in's own calls ---

/** Appends a call to the record. */
void recordOleShellCall(OleShellCall call);
/** Appends a drag to the record. */
void recordDrag(DragRecord drag);
/** The scripted failure of this call of `kind`, counted off; S_OK when none is scripted. */
HRESULT takeScriptedFailure(OleShellCallKind kind);
/** The drag script in use. */
DragScript dragScript();
/** Counts one stand-in object made (+1) or ended (-1). */
void countShellObject(int change);

}  // namespace win
