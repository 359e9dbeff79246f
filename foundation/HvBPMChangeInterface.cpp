#include "foundation/HvBPMChangeInterface.h"

#include <algorithm>

void TempoListenerList::add(HvBPMChangeInterface* listener) {
  if (listener != nullptr) entries_.push_back(listener);
}

void TempoListenerList::remove(const HvBPMChangeInterface* listener) {
  auto found = std::find(entries_.begin(), entries_.end(), listener);
  if (found != entries_.end()) entries_.erase(found);
}

void TempoListenerList::notifyAll() const {
  // By index, so that a listener leaving the list during the walk cannot
  // make it read freed storage.
  for (size_t i = 0; i < entries_.size(); ++i) entries_[i]->bpmChanged();
}
