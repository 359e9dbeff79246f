#include "plugin/engine/HostTransport.h"

#include <algorithm>
#include <cmath>

#include "foundation/HvSystemInfo.h"

namespace {

bool cycleIsOn(const VstTimeInfo& time) {
  return (time.flags & kVstCyclePosValid) != 0 && (time.flags & kVstTransportCycleActive) != 0 &&
         std::isfinite(time.cycleStartPos) && std::isfinite(time.cycleEndPos);
}

void setPosition(HvSystemInfo& context, double position) {
  context.ppqPosition = position;
  context.ppqPositionFloat = static_cast<float>(position);
}

// Play state 0 or 1; true when it changed.
bool setPlayState(HvSystemInfo& context, float playState) {
  if (context.playState == playState) return false;
  context.playState = playState;
  return true;
}

}  // namespace

BlockTransport followHostTransport(const VstTimeInfo* time, int frames, HvSystemInfo& context) {
  BlockTransport transport;
  // Host time is outside input: a tempo or position that is not a number is no information at all.
  if (time == nullptr || !std::isfinite(time->tempo) || !std::isfinite(time->ppqPos)) return transport;

  transport.hostTempo = time->tempo;
  transport.comparedTempo = std::max(time->tempo, kLowestFollowedTempo);
  transport.tempoKnown = time->tempo < kHighestFollowedTempo;

  const double hostPosition = time->ppqPos;
  const bool playing = (time->flags & kVstTransportPlaying) != 0 && hostPosition >= 0.0;
  if (!playing) {
    setPosition(context, 0.0);
    transport.playStateChanged = setPlayState(context, 0.0f);
    return transport;
  }

  const bool cycle = cycleIsOn(*time);
  const bool nearLoopEnd =
      cycle && hostPosition > time->cycleEndPos && hostPosition - time->cycleEndPos < kNearLoopEndBeats;
  if (std::fabs(context.ppqPosition - hostPosition) > kResyncBeats && !nearLoopEnd) setPosition(context, hostPosition);

  const double beatsPerSample = 1.0 / static_cast<double>(context.samplesPerBeat);
  const double end = hostPosition + frames * beatsPerSample;
  if (cycle && time->cycleEndPos <= end && !nearLoopEnd && hostPosition < time->cycleEndPos) {
    transport.wraps = true;
    transport.wrapPoint = static_cast<float>(time->cycleEndPos);
    transport.cycleStart = time->cycleStartPos;
  }
  if (nearLoopEnd) {
    transport.increment = beatsPerSample;
  } else if (frames > 0) {
    // Meets the host's block-end position at the block's end.
    transport.increment = (end - context.ppqPosition) / frames;
  }
  transport.playStateChanged = setPlayState(context, 1.0f);
  return transport;
}
