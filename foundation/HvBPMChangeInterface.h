#pragma once
// Tempo listeners: tempo-synced effects (the built-in delay among them) take
// this interface as a second base and enter it in their owner's list; after
// every tempo change the engine calls bpmChanged on each entry in list order.

#include <cstddef>
#include <vector>

/** Interface of an object that re-derives its timing when the tempo changes. */
class HvBPMChangeInterface {
 public:
  virtual ~HvBPMChangeInterface() = default;

  /** The context's tempo has changed. Called on the audio thread between two blocks; must not block. */
  virtual void bpmChanged() {}
};

/**
 * The owner's list of tempo listeners, in registration order. Entered and
 * left while listeners are built and destroyed; walked on the audio thread,
 * so it takes no lock and notifying allocates nothing.
 */
class TempoListenerList {
 public:
  /** Appends `listener` (null is ignored). */
  void add(HvBPMChangeInterface* listener);

  /** Erases the first entry equal to `listener`; nothing when absent. */
  void remove(const HvBPMChangeInterface* listener);

  /** Calls bpmChanged on every entry, in list order. */
  void notifyAll() const;

  const std::vector<HvBPMChangeInterface*>& entries() const { return entries_; }

  size_t size() const { return entries_.size(); }

 private:
  std::vector<HvBPMChangeInterface*> entries_;
};
