// Tooltip and hover views: the countdowns the frame's idle passes run, and
// showing and hiding the views.

#include "widgets/base/HvControl.h"

namespace {

// Takes the countdown's value and counts it down; a stopped countdown (below
// 0) stays where it is.
std::int32_t takeCountdown(std::int32_t& countdown) {
  const std::int32_t taken = countdown;
  if (countdown >= 0) --countdown;
  return taken;
}

}  // namespace

CMouseEventResult HvControl::onMouseEntered(CPoint&, const long&) {
  showCountdown = frame != nullptr ? static_cast<std::int32_t>(frame->getHoverShowDelay()) : 2;
  hideCountdown = -1;
  return kMouseEventHandled;
}

CMouseEventResult HvControl::onMouseExited(CPoint&, const long&) {
  restartHideCountdown();
  showCountdown = -1;
  return kMouseEventHandled;
}

void HvControl::restartHideCountdown() {
  hideCountdown = frame != nullptr ? static_cast<std::int32_t>(frame->getHoverHideDelay()) : 5;
}

// A countdown set to N fires on the (N + 1)-th pass.
void HvControl::idle(CDrawContext*) {
  if (!isVisibleOnPage()) {
    if (hoverViewsShown) hideHoverViews();
    return;
  }
  if (hoverViewsShown) {
    if (takeCountdown(hideCountdown) == 0) hideHoverViews();
    return;
  }
  if (takeCountdown(showCountdown) == 0) showHoverViews();
}

void HvControl::addToolTipView(HvControl* view) {
  if (view == nullptr) return;
  toolTipViews.push_back(view);
  view->setVisible(false);
}

void HvControl::addHoverView(HvControl* view) {
  if (view == nullptr) return;
  hoverViews.push_back(view);
  view->setVisible(false);
}

void HvControl::showHoverViews() {
  for (const auto* list : {&toolTipViews, &hoverViews}) {
    for (HvControl* view : *list) {
      view->setVisible(true);
      view->setDirty(true);
      CRect covered;
      view->getCoveredRect(covered);
      view->invalidRect(covered);
    }
  }
  showCountdown = -1;
  hideCountdown = -1;
  hoverViewsShown = true;
}

void HvControl::hideHoverViews() {
  for (const auto* list : {&hoverViews, &toolTipViews}) {
    for (HvControl* view : *list) {
      if (!view->isVisibleOnPage()) continue;
      CRect covered;
      view->getCoveredRect(covered);
      view->invalidRect(covered);
      view->setVisible(false);
    }
  }
  hoverViewsShown = false;
}
