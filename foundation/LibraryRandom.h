#pragma once
// The library's own pseudo-random generators.
//
// `libraryRand` is the system's 15-bit generator (0..32767) wherever the
// system draws "the platform's standard random number": it is deterministic
// from its seed on every platform; the C runtime generator is never used.
// `randomUnit` and `randomBipolar` step the shared Park-Miller seed.

#include <cstdint>

/** Next value of the 15-bit generator, 0..32767. Any thread; steps are atomic. */
int libraryRand();

/** Restarts the 15-bit generator from `seed` (the start seed is 1). */
void librarySrand(uint32_t seed);

/** One Park-Miller step of the shared seed with `add` added first; answers a value in (0, 1). */
float randomUnit(int add);

/**
 * The `randomUnit` step on a caller's copy of the seed: a loop that draws many
 * values works on a local seed and stores it back once with `setRandomSeed`.
 * Answers what `randomUnit(add)` would; any thread (touches only `seed`).
 */
float randomUnitStep(int32_t& seed, int add);

/** One Park-Miller step of the shared seed; answers a value in (-1, 1). */
float randomBipolar();

/** The shared Park-Miller seed (645637 at start, re-drawn by initGuiLibrary). */
int32_t getRandomSeed();
void setRandomSeed(int32_t seed);

/** One Park-Miller step: (seed · 16807) mod 2147483647 on the low 32 bits of the product, sign kept. */
int32_t parkMillerStep(int32_t seed);

/** A Park-Miller state as a value in (-1, 1): state · 4.656613e-10. */
float parkMillerBipolar(int32_t seed);
