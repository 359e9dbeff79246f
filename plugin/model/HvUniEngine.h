#pragma once
// An engine interface with empty default operations, for engines that are
// driven like the plug-in's own but kept apart from it. Every operation
// does nothing unless a subclass gives it a body.

#include "foundation/HvSystemInfo.h"

/**
 * The engine interface. It owns its sample-rate and tempo context, built
 * with four held-note slots and neither a buffer list nor a tempo-listener
 * list. `process` runs on the audio thread; the others on the thread that
 * drives the engine, outside `process`.
 */
class HvUniEngine {
 public:
  HvUniEngine();
  /** Destroys the context. */
  virtual ~HvUniEngine() = default;

  HvUniEngine(const HvUniEngine&) = delete;
  HvUniEngine& operator=(const HvUniEngine&) = delete;

  /** One block: `frames` samples from each channel of `inputs` into each of `outputs`. Nothing here. */
  virtual void process(float** inputs, float** outputs, int frames);
  /** Sets parameter `index` to the normalised `value` 0..1. Nothing here. */
  virtual void setParameter(int index, float value);
  /** Back to the state after construction. Nothing here. */
  virtual void reset();
  /** Starts playing; ends in reset(). */
  virtual void start();
  /** Stops playing; ends in reset(). */
  virtual void stop();
  /** The user-interface thread's idle pass. Nothing here. */
  virtual void idle();
  /** Sets engine option `option` to `value`. Nothing here. */
  virtual void setOption(int option, int value);
  /** The normalised value of parameter `index`: 0.0 here for every index. */
  virtual float getParameter(int index);
  /** Spare operations kept free for engines that need more hooks; two ints each, nothing here. */
  virtual void spareHook1(int first, int second);
  virtual void spareHook2(int first, int second);
  virtual void spareHook3(int first, int second);
  virtual void spareHook4(int first, int second);
  virtual void spareHook5(int first, int second);

  HvSystemInfo systemInfo;  ///< the engine's sample-rate and tempo context
};
