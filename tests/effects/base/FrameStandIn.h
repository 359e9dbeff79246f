#pragma once
// An effect of the tests built the way the library's time-based effects are,
// from the frame's pieces: form 3 (a null table becomes wholeNoteTable), a
// note-value parameter 0 "Time" read forward or backward, a trigger
// parameter 1 "Gate", a glided parameter 2 "Level", the equal-power mix
// glide, the in-process control-step counter, a state block in the memory-
// region list and a tempo listener. Unknown indices are reported by name.

#include <array>
#include <string>
#include <vector>

#include "effects/base/ControlStepCounter.h"
#include "effects/base/DisplayForms.h"
#include "effects/base/EffectForms.h"
#include "effects/base/EffectReports.h"
#include "effects/base/EqualPowerMixGlide.h"
#include "effects/base/Glides.h"
#include "effects/base/HvEffect.h"
#include "effects/base/MemoryRegions.h"
#include "effects/base/NoteValueParameters.h"
#include "effects/base/TriggerValue.h"
#include "foundation/HvBPMChangeInterface.h"
#include "foundation/HvSystemInfo.h"
#include "foundation/NoteValueTables.h"

class FrameStandIn : public HvEffect, public HvBPMChangeInterface {
 public:
  static constexpr int kParameterCount = 3;

  FrameStandIn(int id, HvSystemInfo* context, const NoteValueSplit* table,
               NoteValueDirection direction = NoteValueDirection::forward)
      : HvEffect(id, kParameterCount, context, tableOrDefault(table, wholeNoteTable())),
        direction(direction),
        steps(context->tickLength) {
    setName("StandIn");
    setParameterName(0, "Time");
    setParameterName(1, "Gate");
    setParameterName(2, "Level");
    for (int i = 0; i < kParameterCount; ++i) setStoredValueAndApply(i, 0.0f);
    enterRegion(memoryRegions, state.data(), sizeof state);
    addBpmListener(context->tempoListeners, this);
  }
  ~FrameStandIn() override {
    removeBpmListener(context->tempoListeners, this);
    leaveRegion(memoryRegions, state.data());
  }

  void setParameter(int index, float value) override {
    HvEffect::setParameter(index, value);
    switch (index) {
      case 0:
        timeSamples = noteValueSamples(getSyncList(), context, value, direction);
        break;
      case 1:
        switch (gate.receive(value)) {
          case TriggerAction::start:
            start();
            break;
          case TriggerAction::stop:
            stop();
            break;
          case TriggerAction::none:
            break;
        }
        break;
      case 2:
        levelTarget = value;
        break;
      default:
        reportUnknownParameter(getName());
        break;
    }
  }
  void smoothParameters() override {
    levelStep = frameGlideStep(levelTarget, level, context->smoothingRate);
    mixGlide.update(wetGain, context->smoothingRate);
  }
  void process(float* left, float* right, int frames) override {
    if (frames < 1) return;
    ramp = mixGlide.beginBlock(frames);
    for (int i = 0; i < frames; ++i) {
      if (steps.countFrame(context->tickLength)) ++controlSteps;
      glideTowards(level, levelStep, levelTarget);
      ramp.advance();
      left[i] = static_cast<float>(left[i] * ramp.dry + level * ramp.wet);
      right[i] = static_cast<float>(right[i] * ramp.dry + level * ramp.wet);
    }
  }
  void setMix(float value) override {
    mix = value;
    wetGain = value;  // the glide's target
  }
  int start() override {
    ++starts;
    return 1;
  }
  void stop() override { ++stops; }
  void getParameterDisplay(int index, float value, char* text, std::size_t textSize) override {
    if (index == 0) writeNoteValueDisplay(getSyncList(), value, direction, text, textSize);
    if (index == 2) writePercentDisplay(value, text, textSize);
  }
  void getValueNames(int index, std::vector<std::string>& names) override {
    if (index == 0) appendNoteValueNames(getSyncList(), direction, names);
  }
  float getInfo(int which) override { return which == 0 ? noteValueCount(getSyncList()) : 0.0f; }
  void bpmChanged() override {
    ++tempoChanges;
    setParameter(0, getValue(0));
  }

  const NoteValueSplit* table() const { return syncLists; }

  NoteValueDirection direction;
  unsigned int timeSamples = 0;
  TriggerValue gate;
  float levelTarget = 0.0f;
  float level = 0.0f;
  float levelStep = 0.0f;
  EqualPowerMixGlide mixGlide;
  MixGainRamp ramp;
  ControlStepCounter steps;
  int controlSteps = 0;
  int starts = 0;
  int stops = 0;
  int tempoChanges = 0;
  std::array<double, 4> state{};
};
