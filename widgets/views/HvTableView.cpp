// The lane view's set-up: binding, layout, taking the table, the mapping of
// mouse positions and the lane commands it listens to.

#include "widgets/views/HvTableView.h"

#include <cmath>
#include <thread>

#include "foundation/MessageBox.h"
#include "widgets/lanes/HvTable.h"

HvTableView::HvTableView(const CRect& size, CControlListener* listener, long tag, HvFrame* frame,
                         bool relayoutState)
    : HvControl(size, listener, tag, frame, nullptr),
      curveRenderer(size.left, size.top, size.right, size.bottom),
      relayoutState(relayoutState) {
  setDirty(true);
  setSize(size.left, size.top, size.right, size.bottom);
}

HvTableView::~HvTableView() = default;

uint32_t HvTableView::tableFlags() const {
  return table != nullptr ? table->flags.load(std::memory_order_acquire) : 0u;
}

bool HvTableView::integerMode() const {
  return table != nullptr && hasFlag(kIntegerValues) && std::fabs(table->max - table->min) > 1.0f;
}

void HvTableView::setTable(HvTable* newTable) {
  table = newTable;
  setSize(size.left, size.top, size.right, size.bottom);
  if (table != nullptr && hasFlag(kWatchValues)) stepValues.resizeFloatBuffer(table->getCount());
  bufferRendered = false;
}

void HvTableView::setStepBitmap(CBitmap* strip, int frameCount) {
  stepBitmap = strip;
  stepFrameCount = frameCount;
  setDirty(true);
}

void HvTableView::setSize(long left, long top, long right, long bottom) {
  setViewSize(CRect(left, top, right, bottom), true);
  plotRect = size;
  topStripRect = CRect();
  rangeStripRect = CRect();
  if (hasFlag(kTopStrip)) {
    topStripRect = size;
    topStripRect.bottom = size.top + 8;
    plotRect.top += 8;
  }
  if (hasFlag(kRangeStrip)) {
    const CCoord removedBottom = plotRect.bottom;
    plotRect.bottom -= table->rangeStripHeight;
    CRect strip(plotRect.left, plotRect.bottom, plotRect.right, removedBottom);
    if (strip.left > strip.right) std::swap(strip.left, strip.right);
    if (strip.top > strip.bottom) std::swap(strip.top, strip.bottom);
    rangeStripRect = strip;
  }
  curveRenderer.setViewRect(plotRect);
  bufferRendered = false;
}

// The view lock keeps a resize (which may run on the audio thread for a
// program change) from freeing the values while the view reads them; the
// resizing side waits while the lock is held, the view gives up when busy
// stays set, so neither waits for ever.
bool HvTableView::lockTableForView() {
  if (table == nullptr) return false;
  table->flags.fetch_or(kViewLock, std::memory_order_acq_rel);
  for (int poll = 0; poll < kLockPolls; ++poll) {
    if ((table->flags.load(std::memory_order_acquire) & kBusy) == 0) return true;
    std::this_thread::yield();
  }
  unlockTable();
  return false;
}

void HvTableView::unlockTable() {
  if (table != nullptr) table->flags.fetch_and(~kViewLock, std::memory_order_acq_rel);
}

float HvTableView::xToPosition(CCoord x) const {
  if (table == nullptr || x < plotRect.left) return 0.0f;
  const int count = table->getCount();
  if (x > plotRect.right) return static_cast<float>(count - 1);
  const auto width = static_cast<float>(plotRect.width());
  if (!(width > 0.0f) || count <= 0) return 0.0f;
  const auto offset = static_cast<float>(x - plotRect.left);
  const uint32_t flags = tableFlags();
  if ((flags & kDiscreteSteps) != 0 && (flags & kInterpolate) == 0) {
    const float column = width / static_cast<float>(count);
    return std::trunc(offset / column);
  }
  return offset * static_cast<float>(count) / width;
}

float HvTableView::yToValue(CCoord y) const {
  if (table == nullptr || y > plotRect.bottom) return 0.0f;
  if (y < plotRect.top) return 1.0f;
  const auto height = static_cast<float>(plotRect.height());
  if (!(height > 0.0f)) return 0.0f;
  return static_cast<float>(plotRect.bottom - y) / height;
}

int HvTableView::stepUnder(CCoord x) const { return static_cast<int>(xToPosition(x)); }

void HvTableView::renderIfBuffered() {
  if (hasFlag(kBuffered)) renderBuffer();
}

void HvTableView::changed() {
  setDirty(true);
  renderIfBuffered();
}

void HvTableView::valueChanged(CControl* control) {
  if (control != nullptr && control->getValue() == 1.0f && table != nullptr) {
    const long command = control->getTag();
    if (command >= kTagCopySource && command <= kTagReset) {
      if (lockTableForView()) {
        switch (command) {
          case kTagCopySource: table->markAsCopySource(); break;
          case kTagPaste: table->pasteFromCopySource(); break;
          case kTagRandomize: table->randomize(); break;
          default: table->resetToDefault(); break;
        }
        renderIfBuffered();
        unlockTable();
      }
    } else {
      showMessage("unknown value innHvTableView valuechanged : val:");
    }
  }
  setDirty(true);
}
