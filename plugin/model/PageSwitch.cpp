#include "plugin/model/PageSwitch.h"

#include <algorithm>

#include "plugin/values/ParameterMath.h"

PageSwitch::PageSwitch(int pageCount) : pageCount_(std::clamp(pageCount, 1, kMaxPages)) {}

int PageSwitch::pageFor(float v) const { return pageIndex(pageCount_, v); }

void PageSwitch::showOnPage(int page, int group) { pages_[heldPage(page)].setFlag(group); }

int PageSwitch::heldPage(int page) const { return std::clamp(page, 0, pageCount_ - 1); }
