#pragma once
// Which process owns which plug-in: every live process of the module with
// its plug-in's AEffect record, oldest first. A process enters when it has
// built its plug-in and leaves as it is destroyed.
//
// Add and remove run on the host's set-up path; lookups may come from any
// thread but the audio thread (the host callback finds its process through
// the AEffect's host pointer instead). A mutex keeps them apart.

#include <cstddef>

struct AEffect;
class HvRTASWrapperProcess;

class EffectRegistry {
 public:
  /** Appends the pair. */
  static void add(HvRTASWrapperProcess* process, AEffect* effect);
  /** Removes the first entry of `process`, keeping the others in order; nothing when it has none. */
  static void remove(HvRTASWrapperProcess* process);
  /** The process of the first entry holding `effect`, or null. */
  static HvRTASWrapperProcess* findProcess(const AEffect* effect);
  /** Entries held. */
  static std::size_t count();
};
