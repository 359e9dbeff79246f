#pragma once
// Small audio files for the sample library's tests, written with libsndfile.

#include <string>
#include <vector>

namespace testing_support {

/** A ramp of `frames` × `channels` interleaved values in -0.5..0.5, distinct per channel. */
std::vector<float> rampFrames(int frames, int channels);

/**
 * Writes `samples` (interleaved) as an audio file of libsndfile format
 * `format` (e.g. SF_FORMAT_WAV | SF_FORMAT_PCM_16), creating the folders
 * it needs; fails the test when it cannot.
 */
void writeAudioFile(const std::string& path, int format, int channels, int sampleRate,
                    const std::vector<float>& samples);

/** A 16-bit mono WAV file of `frames` ramp frames at 44.1 kHz. */
void writeWav(const std::string& path, int frames);

}  // namespace testing_support
