#pragma once
// The drop source of a file dragged out of the plug-in window: it ends the
// drag on the release of the mouse buttons and cancels it on Escape, and
// leaves the cursors to the system.

#include "platform/win/ComObject.h"
#include "platform/win/OleDragDrop.h"

/**
 * A reference-counted drop source (count 1 after construction); made on the
 * heap and deleted by the Release that takes its count to 0.
 * User-interface thread (the drag loop runs there).
 */
class HvDropSource final : public win::ComObject<HvDropSource, win::IDropSource, win::IID_IDropSource> {
 public:
  HvDropSource();

  /** Escape pressed: cancel (even with a button down); no mouse button down: drop; else go on. */
  win::HRESULT QueryContinueDrag(win::BOOL escapePressed, win::DWORD keyState) override;
  /** Always the system's standard drag cursors. */
  win::HRESULT GiveFeedback(win::DWORD effect) override;

  /** Drop sources alive in the module now, as a COM module counts its objects (0 once every drag has ended). */
  static int liveObjects();

 private:
  friend class win::ComObject<HvDropSource, win::IDropSource, win::IID_IDropSource>;
  ~HvDropSource();
};
