#pragma once
// Sizes of the text buffers a host hands the plug-in, and bounded writes into
// them. Every size counts the terminating zero. A plug-in never writes more
// than the size of the buffer it was given.

#include <cstddef>

/** Parameter name (dispatcher effGetParamName). */
inline constexpr std::size_t kVstParameterNameBytes = 64;
/** Parameter unit label (effGetParamLabel). */
inline constexpr std::size_t kVstParameterLabelBytes = 64;
/** Parameter value text (effGetParamDisplay). */
inline constexpr std::size_t kVstParameterDisplayBytes = 64;
/** Program name: 64 characters and the terminator (effGetProgramName, effGetProgramNameIndexed). */
inline constexpr std::size_t kVstProgramNameBytes = 65;
/** Effect name (effGetEffectName). */
inline constexpr std::size_t kVstEffectNameBytes = 64;
/** Vendor string, of the plug-in (effGetVendorString) and of the host (audioMasterGetVendorString). */
inline constexpr std::size_t kVstVendorStringBytes = 64;
/** Product string, of the plug-in (effGetProductString) and of the host (audioMasterGetProductString). */
inline constexpr std::size_t kVstProductStringBytes = 64;
/** Label of the parameter and pin property records. */
inline constexpr std::size_t kVstPropertiesLabelBytes = 64;

/**
 * Copies `text` (null: empty) into `destination`, a buffer of `capacity`
 * bytes, cut to fit and always terminated (nothing is written when capacity
 * is 0). Answers whether the whole text and its terminator fitted. Any thread.
 */
bool copyVstText(char* destination, std::size_t capacity, const char* text);

/**
 * printf into `destination`, a buffer of `capacity` bytes, cut to fit and
 * always terminated (nothing is written when capacity is 0). Answers whether
 * the whole text and its terminator fitted. Any thread.
 */
bool printVstText(char* destination, std::size_t capacity, const char* format, ...)
    __attribute__((format(printf, 3, 4)));
