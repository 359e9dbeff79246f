#pragma once
// Who the plug-in is to the RTAS host: the names, codes and numbers the
// adapter hands the library for its group, its two effect types, its
// session chunk and its host controls.

#include <string>

#include "platform/rtas/RtasTypes.h"

inline constexpr const char* kAdapterProductName = "Pelkor";
inline constexpr const char* kAdapterManufacturerName = "Halvardsoft";
inline constexpr FourCharCode kAdapterManufacturerId = fourCharCode("HaSo");
inline constexpr long kAdapterProductNumber = 67073;
inline constexpr long kAdapterGroupCode = 14;

inline constexpr FourCharCode kStereoTypeId = fourCharCode("HvSt");
inline constexpr FourCharCode kMonoTypeId = fourCharCode("HvMo");
/** The product id of both types; also the plug-in's VST id and the session chunk's id. */
inline constexpr FourCharCode kAdapterProductId = fourCharCode("HVPK");
inline constexpr long kAdapterCategory = 2048;
inline constexpr long kAdapterTypeAttributes = 6;

inline constexpr FourCharCode kSessionChunkId = fourCharCode("HVPK");
inline constexpr const char* kSessionChunkDescription = "Halvardsoft Audio Plugin Data";
/** The third value of the session chunk's declaration (the library's own). */
inline constexpr long kSessionChunkOptions = -152;

/** The master bypass: host control 1. Plug-in parameter p is host control p + kFirstParameterControl. */
inline constexpr long kMasterBypassControl = 1;
inline constexpr long kFirstParameterControl = 2;
inline constexpr FourCharCode kMasterBypassId = fourCharCode("bypa");
inline constexpr const char* kMasterBypassNames = "Master Bypass\nMastrByp\nMByp\nByp";

/** Events each of a process's two MIDI input buffers holds between blocks. */
inline constexpr unsigned kMidiEventsPerBlock = 256;
/** Packets the MIDI output node buffers. */
inline constexpr long kMidiOutputPackets = 8192;
/** Channel mask the output node is activated with: all sixteen channels. */
inline constexpr long kMidiOutputChannels = 65535;

/** The product name, a newline, the product name, a newline, its first four characters: "Pelkor\nPelkor\nPelk". */
std::string makeEffectNames();
