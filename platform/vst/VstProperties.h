#pragma once
// Stand-in for the VST 2 property records a host asks for: of a parameter
// (effGetParameterProperties) and of an output pin (effGetOutputProperties).
// The label comes last, so that a write past it leaves the record.

#include "platform/vst/VstText.h"
#include "platform/vst/VstTypes.h"

/** `flags` bit of VstParameterProperties: the parameter is an on/off switch. */
inline constexpr VstInt32 kVstParameterIsSwitch = 1 << 0;

/** What a host may know of one parameter. */
struct VstParameterProperties {
  VstInt32 flags;                        ///< kVstParameter... bits
  char label[kVstPropertiesLabelBytes];  ///< the parameter's name, terminated
};

/** `flags` bits of VstPinProperties. */
inline constexpr VstInt32 kVstPinIsActive = 1 << 0;  ///< the pin is in use
inline constexpr VstInt32 kVstPinIsStereo = 1 << 1;  ///< the pin is one of a stereo pair

/** What a host may know of one input or output channel. */
struct VstPinProperties {
  VstInt32 flags;                        ///< kVstPin... bits
  char label[kVstPropertiesLabelBytes];  ///< the pin's name, terminated
};
