#pragma once
// Byte-order reversal for file fields whose byte order differs from the
// machine's (the MIDI file writer and the audio-file headers are big-endian),
// and the bit-exact float <-> word conversion that chunk streams store floats
// with. All functions are pure and may be called from any thread.

#include <bit>
#include <cstdint>

/** The word holding the IEEE-754 single-precision bits of `value`. */
constexpr uint32_t floatToWord(float value) { return std::bit_cast<uint32_t>(value); }

/** The float whose bits `word` holds (the inverse of floatToWord). */
constexpr float wordToFloat(uint32_t word) { return std::bit_cast<float>(word); }

/** Exchanges the low two bytes of `x` (higher bits ignored); the result is read as signed 16-bit: 0x0080 gives -32768. */
int32_t byteSwap16(int32_t x);

/** The four bytes of `x` in reverse order: the first byte becomes the last. */
uint32_t byteSwap32(uint32_t x);

/** The four bytes of `x` reversed and read as a 32-bit float (a big-endian float field). */
float byteSwap32ToFloat(uint32_t x);

/** The four bytes of `value` reversed and read again as a float. */
float byteSwapFloat(float value);

/** The eight bytes of `value` reversed, read as a double and rounded to float; beyond the float range gives ±infinity. */
float byteSwapDouble(double value);
