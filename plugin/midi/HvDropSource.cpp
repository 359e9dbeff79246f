#include "plugin/midi/HvDropSource.h"

#include <atomic>

namespace {

std::atomic<int> liveDropSources{0};

}  // namespace

HvDropSource::HvDropSource() { liveDropSources.fetch_add(1); }

HvDropSource::~HvDropSource() { liveDropSources.fetch_sub(1); }

int HvDropSource::liveObjects() { return liveDropSources.load(); }

win::HRESULT HvDropSource::QueryContinueDrag(win::BOOL escapePressed, win::DWORD keyState) {
  if (escapePressed) return win::DRAGDROP_S_CANCEL;
  if ((keyState & (win::MK_LBUTTON | win::MK_RBUTTON)) == 0) return win::DRAGDROP_S_DROP;
  return win::S_OK;
}

win::HRESULT HvDropSource::GiveFeedback(win::DWORD) { return win::DRAGDROP_S_USEDEFAULTCURSORS; }
