#include "effects/catalog/EffectRig.h"

#include <algorithm>
#include <cmath>

#include "effects/base/HvEffect.h"

namespace {

bool hasOperation(const EffectEntry& entry, ProcessOperation operation) {
  switch (operation) {
    case ProcessOperation::full:
      return (entry.processOperations & kProcessFull) != 0;
    case ProcessOperation::wet:
      return (entry.processOperations & kProcessWet) != 0;
    case ProcessOperation::frame:
      return (entry.processOperations & kProcessFrame) != 0;
  }
  return false;
}

const char* operationName(ProcessOperation operation) {
  switch (operation) {
    case ProcessOperation::full:
      return "full";
    case ProcessOperation::wet:
      return "wet";
    case ProcessOperation::frame:
      return "frame";
  }
  return "?";
}

}  // namespace

std::string entryUsageProblem(const EffectEntry& entry, const RunOptions& options) {
  if (!hasOperation(entry, options.process)) {
    return entry.key + " has no " + operationName(options.process) + " process operation";
  }
  if (options.table && *options.table != TableChoice::none && entry.form == ConstructorForm::contextOnly) {
    return entry.key + " takes no note-value table";
  }
  for (const OptionSetting& option : options.options) {
    const auto known = std::find_if(entry.options.begin(), entry.options.end(), [&](const EffectOption& o) {
      return o.which == option.which && option.value >= o.lowest && option.value <= o.highest;
    });
    if (known == entry.options.end()) {
      return entry.key + " takes no option " + std::to_string(option.which) + "=" + std::to_string(option.value);
    }
  }
  return "";
}

EffectRig::EffectRig(const EffectEntry& entry, float sampleRate, const RunOptions& options)
    : entry_(entry), options_(options), context_(4, &regions_, &listeners_) {
  context_.setTickLength(kRunTickLength);
  context_.setSampleRate(sampleRate);
  context_.setTempo(options.tempo);
  effect_ = entry.create(1, &context_, noteValueTableFor(options.table.value_or(TableChoice::none)));
}

EffectRig::~EffectRig() = default;

int EffectRig::parameterIndex(const std::string& name) const {
  const int count = effect_->getParameterCount();
  for (int i = 0; i < count; ++i) {
    char text[kEffectNameSize] = {};
    effect_->getParameterName(i, text);
    if (name == text) return i;
  }
  if (!name.empty() && std::all_of(name.begin(), name.end(), [](char c) { return c >= '0' && c <= '9'; }) &&
      name.size() < 10) {
    const int index = std::stoi(name);
    if (index < count) return index;
  }
  return -1;
}

std::string EffectRig::resolveNames() {
  setIndices_.clear();
  for (const ParameterSetting& setting : options_.sets) {
    const int index = parameterIndex(setting.name);
    if (index < 0) return entry_.key + " has no parameter '" + setting.name + "'";
    setIndices_.push_back(index);
  }
  due_.clear();
  for (const TimedAction& action : options_.timed) {
    int index = -1;
    if (action.kind == TimedAction::Kind::parameter) {
      index = parameterIndex(action.setting.name);
      if (index < 0) return entry_.key + " has no parameter '" + action.setting.name + "'";
    }
    due_.push_back({dueFrame(action.seconds), action, index});
  }
  std::stable_sort(due_.begin(), due_.end(), [](const DueAction& a, const DueAction& b) { return a.frame < b.frame; });
  nextDue_ = 0;
  return "";
}

void EffectRig::applyStartSettings() {
  for (const OptionSetting& option : options_.options) effect_->setOption(option.which, option.value);
  if (options_.syncMode) effect_->setSyncMode(*options_.syncMode);
  for (std::size_t i = 0; i < options_.sets.size() && i < setIndices_.size(); ++i) {
    effect_->setParameter(setIndices_[i], options_.sets[i].value);
  }
  if (options_.mix) effect_->setMix(*options_.mix);
}

int EffectRig::blockFrames() const { return options_.blockFrames.value_or(context_.tickLength); }

long EffectRig::dueFrame(double seconds) const {
  const double frame = seconds * static_cast<double>(context_.sampleRate);
  // A time that names a whole frame up to rounding (1.0 s at 44.1 kHz) is that frame.
  const double nearest = std::nearbyint(frame);
  return static_cast<long>(std::fabs(frame - nearest) < 1e-6 ? nearest : std::ceil(frame));
}

void EffectRig::perform(const DueAction& due) {
  switch (due.action.kind) {
    case TimedAction::Kind::parameter:
      effect_->setParameter(due.parameter, due.action.setting.value);
      break;
    case TimedAction::Kind::tempo:
      context_.setTempo(due.action.bpm);
      listeners_.notifyAll();
      break;
    case TimedAction::Kind::start:
      effect_->start();
      break;
    case TimedAction::Kind::stop:
      effect_->stop();
      break;
  }
}

void EffectRig::run(float* left, float* right, long frames) {
  const long block = std::max(blockFrames(), 1);
  const int chunkLimit = chunkLimitOf(context_);
  for (long done = 0; done < frames;) {
    while (nextDue_ < due_.size() && due_[nextDue_].frame <= framesRun_) perform(due_[nextDue_++]);
    const long n = std::min(block, frames - done);
    runEffectBlocks(*effect_, options_.process, left + done, right + done, n, chunkLimit);
    done += n;
    framesRun_ += n;
  }
}
