// Dragging the written MIDI file out of the plug-in window as a file object
// of the desktop.

#include <new>

#include "platform/win/CodePages.h"
#include "platform/win/OleDragDrop.h"
#include "platform/win/ShellItems.h"
#include "plugin/midi/HvDropSource.h"
#include "plugin/midi/MidiFileRecorder.h"

namespace {

// UTF-16 units of the converted path, its terminator included.
constexpr int kWidePathUnits = 256;

// Runs the drag of the data object of the file `list` names; everything it
// obtains it releases again.
void dragItem(const win::ITEMIDLIST* list) {
  win::IShellFolder* folder = nullptr;
  const win::ITEMIDLIST* last = nullptr;
  if (win::FAILED(win::SHBindToParent(list, win::IID_IShellFolder, reinterpret_cast<void**>(&folder), &last)) ||
      folder == nullptr) {
    return;
  }
  win::IDataObject* data = nullptr;
  folder->GetUIObjectOf(nullptr, 1, &last, win::IID_IDataObject, nullptr, reinterpret_cast<void**>(&data));
  folder->Release();
  if (data == nullptr) return;
  if (auto* source = new (std::nothrow) HvDropSource) {
    // Copy or link, never move: the recording stays where it was written.
    win::DWORD effect = win::DROPEFFECT_NONE;
    win::DoDragDrop(data, source, win::DROPEFFECT_COPY | win::DROPEFFECT_LINK, &effect);
    source->Release();
  }
  data->Release();
}

}  // namespace

void MidiFileRecorder::dragFileOut() {
  // A failed start of OLE is not matched by an end: that end would undo the
  // start of whoever started OLE on this thread before (the host).
  if (win::FAILED(win::OleInitialize(nullptr))) return;
  win::WCHAR widePath[kWidePathUnits];
  // A path that does not fit converts to nothing (0 units) and is not dragged.
  if (win::MultiByteToWideChar(win::CP_ACP, win::MB_PRECOMPOSED, filePath_.c_str(), -1, widePath,
                               kWidePathUnits) > 0) {
    win::ITEMIDLIST* list = nullptr;
    if (win::SUCCEEDED(win::SHParseDisplayName(widePath, nullptr, &list, 0, nullptr))) {
      dragItem(list);
      win::CoTaskMemFree(list);
    }
  }
  win::OleUninitialize();
}
