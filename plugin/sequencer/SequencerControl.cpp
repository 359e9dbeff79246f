#include "plugin/sequencer/SequencerControl.h"

#include "plugin/sequencer/DerivedValueNetwork.h"

namespace {

class EmptyChain : public PatternChainSource {
 public:
  float slotPattern(int) const override { return 0.0f; }
  float slotRepeats(int) const override { return 0.0f; }
  bool slotRange(float&, float&) const override { return false; }
};

const EmptyChain kEmptyChain;

}  // namespace

SequencerControl::SequencerControl(const HvSystemInfo& context, DerivedValueNetwork& network,
                                   ParameterSink& parameters, const Links& links)
    : keys(context, network.routing, parameters), links(links) {
  keys.setRecordingTarget(links.recording);
  network.setHooks(&keys);
}

const PatternChainSource& SequencerControl::chainSource() const {
  return links.chainLanes != nullptr ? *links.chainLanes : kEmptyChain;
}
