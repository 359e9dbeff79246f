#pragma once
// Runs an effect over a buffer of any length the way every effect expects
// its blocks: in chunks of at most the context's tick length, each after
// smoothParameters, so no glide is carried past its target. The owner's
// thread (the effect's one caller).

class HvEffect;
class HvSystemInfo;

/** Which process operation runs the frames. */
enum class ProcessOperation {
  full,   ///< process: wet and dry
  wet,    ///< processWet: the effect signal alone
  frame,  ///< processFrame, one frame at a time
};

/** The longest chunk an effect is handed on `context`: its tick length, at least 1. */
int chunkLimitOf(const HvSystemInfo& context);

/**
 * Runs `frames` frames of `left` and `right` in place through `effect`: for
 * each chunk of at most `chunkLimit` frames (a limit below 1 counts as 1)
 * smoothParameters, then `operation` on the chunk. Fewer than 1 frame does
 * nothing.
 */
void runEffectBlocks(HvEffect& effect, ProcessOperation operation, float* left, float* right, long frames,
                     int chunkLimit);
