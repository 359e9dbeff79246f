#include "platform/win/OleDragDrop.h"

#include <utility>

#include "platform/win/ShellFileDataObject.h"
#include "platform/win/ShellRecord.h"

namespace win {
namespace {

// OLE's start count of this thread.
thread_local int oleDepth = 0;

// The effect a drop takes when both sides allow several: move, then copy,
// then link, as an unmodified drop on the desktop chooses.
DWORD chosenEffect(DWORD allowed) {
  for (const DWORD effect : {DROPEFFECT_MOVE, DROPEFFECT_COPY, DROPEFFECT_LINK}) {
    if ((allowed & effect) != 0) return effect;
  }
  return DROPEFFECT_NONE;
}

}  // namespace

HRESULT OleInitialize(void* reserved) {
  HRESULT result = takeScriptedFailure(OleShellCallKind::oleInitialize);
  if (reserved != nullptr) {
    result = E_INVALIDARG;
  } else if (SUCCEEDED(result)) {
    result = oleDepth++ == 0 ? S_OK : S_FALSE;
  }
  recordOleShellCall({OleShellCallKind::oleInitialize, {}, result, nullptr});
  return result;
}

void OleUninitialize() {
  long left = -1;
  if (oleDepth > 0) left = --oleDepth;
  recordOleShellCall({OleShellCallKind::oleUninitialize, {}, left, nullptr});
}

HRESULT DoDragDrop(IDataObject* data, IDropSource* source, DWORD allowedEffects, DWORD* effect) {
  if (data == nullptr || source == nullptr || effect == nullptr) {
    recordOleShellCall({OleShellCallKind::doDragDrop, {}, E_INVALIDARG, source});
    return E_INVALIDARG;
  }
  *effect = DROPEFFECT_NONE;
  if (oleDepth == 0) {
    recordOleShellCall({OleShellCallKind::doDragDrop, {}, E_FAIL, source});
    return E_FAIL;
  }
  const DragScript script = dragScript();
  DragRecord drag;
  if (const auto* files = dynamic_cast<const ShellFileDataObject*>(data)) drag.filePaths = files->paths();
  drag.allowedEffects = allowedEffects;
  data->AddRef();
  drag.sourceReferencesDuringDrag = source->AddRef();

  const DWORD offered = chosenEffect(allowedEffects & script.dropTargetEffects);
  // Inputs running out means the user let go of nothing: a cancel.
  drag.answer = DRAGDROP_S_CANCEL;
  for (const DragStep& step : script.steps) {
    const HRESULT answer = source->QueryContinueDrag(step.escapePressed, step.keyState);
    drag.continueAnswers.push_back(answer);
    if (answer == DRAGDROP_S_DROP) {
      drag.answer = DRAGDROP_S_DROP;
      drag.effect = offered;
      break;
    }
    if (answer != S_OK) {
      drag.answer = answer;  // a cancel, or the source's failure
      break;
    }
    drag.feedbackAnswers.push_back(source->GiveFeedback(offered));
  }

  source->Release();
  data->Release();
  *effect = drag.effect;
  const HRESULT result = drag.answer;
  recordOleShellCall(
      {OleShellCallKind::doDragDrop, drag.filePaths.empty() ? std::string() : drag.filePaths.front(), result, source});
  recordDrag(std::move(drag));
  return result;
}

}  // namespace win
