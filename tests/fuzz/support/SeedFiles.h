#pragma once
// The seeds of the fuzz targets beyond the plug-in's own chunk files:
// settings files, audio files, MIDI files, MIDI input, sample states and
// host session records.

#include <filesystem>
#include <string>

#include "tests/fuzz/support/FuzzSupport.h"

namespace fuzz_support {

/** Writes `bytes` as the seed `name` of `folder` (made when missing). */
void putSeed(const std::filesystem::path& folder, const std::string& name, const Bytes& bytes);

void putSettingsSeeds(const std::filesystem::path& folder);
void putAudioFileSeeds(const std::filesystem::path& folder);
void putMidiFileSeeds(const std::filesystem::path& folder);
void putMidiInputSeeds(const std::filesystem::path& folder);
void putSampleStateSeeds(const std::filesystem::path& folder);
/** Session records of an instance behind the adapter, and the small states of `states` in the record's frame. */
void putSessionSeeds(const std::filesystem::path& folder, const std::filesystem::path& states);

}  // namespace fuzz_support
