// The items of a drop, read in order.

#include "platform/gui/vstgui/CDragContainer.h"

const char* CDragContainer::first(long& size, long& type) {
  position_ = 0;
  return item(position_, size, type);
}

const char* CDragContainer::next(long& size, long& type) { return item(++position_, size, type); }

const char* CDragContainer::item(long index, long& size, long& type) {
  type = getType(index);
  if (type == kError) {
    size = 0;
    return nullptr;
  }
  const std::string& path = paths_[static_cast<std::size_t>(index)];
  size = static_cast<long>(path.size());
  return path.c_str();
}
