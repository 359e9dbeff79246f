#pragma once
// An effect that can take a run of one input frame repeated without the run
// written out: a resting synthesizer hands its delay such a run on every
// control tick, and the engine keeps it as one frame until it must be
// written out.

/** Audio thread, as the effect's process. */
class HeldRunProcessing {
 public:
  /**
   * A run of `frames` copies of the frame (`left`, `right`). When the
   * effect's output for it is one frame repeated, the effect moves on as
   * process on the written-out run would, sets `left` and `right` to that
   * frame and returns true; otherwise it returns false and has changed
   * nothing, and the caller runs process on the run written out.
   */
  virtual bool processHeldRun(float& left, float& right, int frames) = 0;

 protected:
  ~HeldRunProcessing() = default;
};
