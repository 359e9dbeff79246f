#include "plugin/model/HvParameter.h"

void HvParameter::setValue(float newValue) { value = newValue; }

float HvParameter::getValue() const { return value; }

float* HvParameter::getValuePointer() { return &value; }

HvMidiRemotableParameter* HvMidiRemotableOwner::setLearnTarget(HvMidiRemotableParameter* parameter) {
  armed = parameter;
  return parameter;
}

HvMidiRemotableParameter::HvMidiRemotableParameter(HvMidiRemotableOwner* parameterOwner) : owner(parameterOwner) {
  if (owner != nullptr) owner->registerParameter(this);
}

HvMidiRemotableParameter::~HvMidiRemotableParameter() {
  if (owner == nullptr) return;
  // An armed parameter that goes would leave the owner learning into freed memory.
  if (owner->learnTarget() == this) owner->setLearnTarget(nullptr);
  owner->removeParameter(this);
}

void HvMidiRemotableParameter::armForLearn() {
  if (owner != nullptr) owner->setLearnTarget(this);
}

void HvMidiRemotableParameter::clearController() { controllerNumber = -1; }
