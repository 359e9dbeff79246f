// Renders blocks of one of the engine-speed benchmark's cases, for a count
// of the instructions they take (bench/count-instructions.sh runs it under
// callgrind): unlike times on a shared machine, the counts repeat exactly.
//
//   pelkor-block-driver CASE BLOCKS
//
// CASE: off, off-playing, rest (the synthesizer on, no voice), one-voice,
// one-voice-scalar, eight-voices, eight-voices-scalar.

#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "bench/EngineBlockRig.h"
#include "bench/ScratchSettings.h"

namespace {

using engine_block_rig::Setup;
using Form = SynthVoices::RenderForm;

struct Case {
  const char* name;
  Setup setup;
};

const Case kCases[] = {
    {"off", {Form::banks, 0, false, false}},
    {"off-playing", {Form::banks, 0, false, true}},
    {"rest", {Form::banks, 0, true, false}},
    {"one-voice", {Form::banks, 1, true, false}},
    {"one-voice-scalar", {Form::scalar, 1, true, false}},
    {"eight-voices", {Form::banks, 8, true, false}},
    {"eight-voices-scalar", {Form::scalar, 8, true, false}},
};

}  // namespace

int main(int argc, char** argv) {
  const Case* chosen = nullptr;
  for (const Case& c : kCases) {
    if (argc == 3 && std::strcmp(argv[1], c.name) == 0) chosen = &c;
  }
  const long blocks = argc == 3 ? std::strtol(argv[2], nullptr, 10) : 0;
  if (chosen == nullptr || blocks < 1) {
    std::fprintf(stderr, "usage: %s CASE BLOCKS (CASE: off, off-playing, rest, one-voice, one-voice-scalar, "
                 "eight-voices, eight-voices-scalar)\n", argv[0]);
    return 2;
  }
  ScratchSettings scratchSettings;
  auto plugin = engine_block_rig::startPlugin(chosen->setup);
  engine_block_rig::HostBlocks host;
  for (long block = 0; block < blocks; ++block) host.render(*plugin);
  const bool sounds = engine_block_rig::soundingVoices(*plugin) == chosen->setup.voices;
  if (chosen->setup.synthOn && !sounds) {
    std::fprintf(stderr, "%s: the chord does not sound as asked\n", chosen->name);
    return 1;
  }
  if (chosen->setup.playing && playing_host::noteOnsReceived == 0) {
    std::fprintf(stderr, "%s: the sequencer plays no note\n", chosen->name);
    return 1;
  }
  return 0;
}
