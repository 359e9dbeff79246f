#pragma once
// Basic types of the RTAS plug-in library stand-in: result codes,
// four-character codes, control values, rectangles and the block limits of
// the processing callback.
//
// The library is our own small stand-in for the host's plug-in library: the
// classes, operations and defaults a plug-in's adapter relies on, and a host
// side (RtasHost.h) that drives a module the way a host would.

#include <cstdint>
#include <string>

/** A library answer: 0 for success, a negative kRtasError... code otherwise. */
using RtasResult = std::int32_t;

inline constexpr RtasResult kRtasNoError = 0;
inline constexpr RtasResult kRtasErrorBadArgument = -1;        ///< a null pointer or a value out of range
inline constexpr RtasResult kRtasErrorBadControl = -2;         ///< no control of that number
inline constexpr RtasResult kRtasErrorUnknownChunk = -3;       ///< the process declared no chunk of that id
inline constexpr RtasResult kRtasErrorChunkTooSmall = -4;      ///< the chunk record has no room for the data
inline constexpr RtasResult kRtasErrorUnsupported = -5;        ///< the host does not answer this query
inline constexpr RtasResult kRtasErrorMidiNotRegistered = -6;  ///< the process is not registered with MIDI
inline constexpr RtasResult kRtasErrorMidiSystem = -7;         ///< the host's MIDI system refused
inline constexpr RtasResult kRtasErrorBadBlock = -8;           ///< a block length the processing call does not take
inline constexpr RtasResult kRtasErrorNotInitialized = -9;     ///< the effect was not initialised yet
inline constexpr RtasResult kRtasErrorAlreadyInitialized = -10;
inline constexpr RtasResult kRtasErrorNoGroup = -11;           ///< the module's factory made no process group
inline constexpr RtasResult kRtasErrorNotOpen = -12;           ///< the module is not open
inline constexpr RtasResult kRtasErrorNoProcess = -13;         ///< a create-process procedure made no process
inline constexpr RtasResult kRtasErrorPlugInFault = -14;       ///< the plug-in threw across the library
inline constexpr RtasResult kRtasErrorNoHostDispatch = -15;    ///< the host takes no control gestures now
inline constexpr RtasResult kRtasErrorNodeInactive = -16;      ///< a MIDI node that is not activated

/** A short English text for a result code ("no error", "unknown chunk", ...). */
const char* rtasResultText(RtasResult result);

/** A four-character code: the first character in the most significant byte. */
using FourCharCode = std::uint32_t;

/** The code of a four-character text: fourCharCode("HVPK"). */
constexpr FourCharCode fourCharCode(const char (&text)[5]) {
  return (static_cast<FourCharCode>(static_cast<unsigned char>(text[0])) << 24) |
         (static_cast<FourCharCode>(static_cast<unsigned char>(text[1])) << 16) |
         (static_cast<FourCharCode>(static_cast<unsigned char>(text[2])) << 8) |
         static_cast<FourCharCode>(static_cast<unsigned char>(text[3]));
}

/** The four characters of a code, most significant first (bytes below 32 or above 126 as '?'). */
std::string fourCharText(FourCharCode code);

/** Host controls carry signed 32-bit values over the whole range. */
inline constexpr std::int32_t kControlValueMin = INT32_MIN;
inline constexpr std::int32_t kControlValueMax = INT32_MAX;

/** A library rectangle: four 16-bit values in this order. */
struct RtasRect {
  std::int16_t top;
  std::int16_t left;
  std::int16_t bottom;
  std::int16_t right;
  bool operator==(const RtasRect&) const = default;
};

/** Channel-pointer slots in each of the two arrays the processing callback passes. */
inline constexpr int kRtasChannelSlots = 48;
/** Block length of every processing call while the host does not allow variable blocks. */
inline constexpr long kRtasFixedBlock = 32;
/** The largest block the processing callback ever passes (variable blocks). */
inline constexpr long kRtasLargestBlock = 4096;

/** Stem formats of an effect type's input and output. */
inline constexpr long kStemFormatMono = 0;    ///< one channel
inline constexpr long kStemFormatStereo = 1;  ///< two channels

/** Channels of a stem format: 1 for mono, 2 for stereo, 0 for any other number. */
constexpr int stemFormatChannels(long format) {
  return format == kStemFormatMono ? 1 : format == kStemFormatStereo ? 2 : 0;
}
