#include "effects/base/BlockRunner.h"

#include <algorithm>

#include "effects/base/HvEffect.h"
#include "foundation/HvSystemInfo.h"

int chunkLimitOf(const HvSystemInfo& context) { return std::max(context.tickLength, 1); }

void runEffectBlocks(HvEffect& effect, ProcessOperation operation, float* left, float* right, long frames,
                     int chunkLimit) {
  const long limit = std::max(chunkLimit, 1);
  for (long done = 0; done < frames;) {
    const int chunk = static_cast<int>(std::min(limit, frames - done));
    effect.smoothParameters();
    float* const l = left + done;
    float* const r = right + done;
    switch (operation) {
      case ProcessOperation::full:
        effect.process(l, r, chunk);
        break;
      case ProcessOperation::wet:
        effect.processWet(l, r, chunk);
        break;
      case ProcessOperation::frame:
        for (int i = 0; i < chunk; ++i) effect.processFrame(l + i, r + i);
        break;
    }
    done += chunk;
  }
}
