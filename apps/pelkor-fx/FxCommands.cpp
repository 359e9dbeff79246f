#include "apps/pelkor-fx/FxCommands.h"

#include <chrono>
#include <cmath>
#include <cstdio>
#include <memory>
#include <new>
#include <string>
#include <vector>

#include "apps/pelkor-fx/StereoAudio.h"
#include "apps/pelkor-host/WavFile.h"
#include "effects/base/HvEffect.h"
#include "effects/catalog/EffectCatalog.h"
#include "effects/catalog/EffectRig.h"

namespace pelkor_fx {

namespace {

int fail(const std::string& what, int status = kExitFailure) {
  std::fprintf(stderr, "pelkor-fx: %s\n", what.c_str());
  return status;
}

int flushed() { return std::fflush(stdout) == 0 ? 0 : fail("standard output cannot be written"); }

void printSummary(const StereoAudio& audio, double seconds) {
  const double length = static_cast<double>(audio.frames()) / static_cast<double>(audio.rate);
  const float peak = audio.peak();
  std::fprintf(stderr, "pelkor-fx: %.3f s at %ld Hz, peak %.1f dBFS, %.1fx real time\n", length, audio.rate,
               peak > 0.0f ? 20.0 * std::log10(static_cast<double>(peak)) : -INFINITY,
               seconds > 0.0 ? length / seconds : INFINITY);
}

// Reads IN with the tail appended, or fails with the reason.
std::unique_ptr<StereoAudio> readInput(const CommandLine& line, std::string& failure) {
  auto audio = std::make_unique<StereoAudio>();
  failure = readStereoAudio(line.inPath, line.options.tailSeconds, *audio);
  if (!failure.empty()) return nullptr;
  return audio;
}

int writeOutput(const CommandLine& line, const StereoAudio& audio, double seconds) {
  const pelkor_host::WavWrite written =
      pelkor_host::writeWavFile(line.outPath, audio.interleaved(), 2, audio.rate, false);
  if (!written.failure.empty()) return fail(line.outPath + ": " + written.failure);
  if (!line.options.quiet) printSummary(audio, seconds);
  return 0;
}

}  // namespace

int listEffects() {
  for (const EffectEntry& entry : effectCatalog()) {
    int count = 0;
    try {
      RunOptions defaults;
      EffectRig rig(entry, 44100.0f, defaults);
      count = rig.effect().getParameterCount();
    } catch (const std::bad_alloc&) {
      return fail("out of memory");
    }
    std::printf("%s\t%s\t%d\t%s\n", entry.key.c_str(), entry.name.c_str(), count, entry.description.c_str());
  }
  return flushed();
}

int showParameters(const CommandLine& line) {
  const EffectEntry& entry = *line.entry;
  try {
    EffectRig rig(entry, 44100.0f, line.options);
    HvEffect& effect = rig.effect();
    if (line.options.syncMode) effect.setSyncMode(*line.options.syncMode);
    for (int i = 0; i < effect.getParameterCount(); ++i) {
      char name[kEffectNameSize] = {};
      char display[256] = {};
      effect.getParameterName(i, name);
      effect.getValueDisplay(i, display, sizeof display);
      std::printf("%d\t%s\t%.16g\t%.16g\t%s", i, name, static_cast<double>(effect.getParameter(i)),
                  static_cast<double>(effect.getValue(i)), display);
      std::vector<std::string> names;
      effect.getValueNames(i, names);
      const float info = effect.getInfo(i);
      if (info != 0.0f || !names.empty()) {
        std::printf("\t%g values", static_cast<double>(info));
        for (std::size_t n = 0; n < names.size(); ++n) std::printf("%s%s", n == 0 ? ": " : ", ", names[n].c_str());
      }
      std::printf("\n");
    }
  } catch (const std::bad_alloc&) {
    return fail("out of memory");
  }
  for (const EffectOption& option : entry.options) {
    std::printf("option %d=%d..%d\t%s\n", option.which, option.lowest, option.highest, option.text.c_str());
  }
  for (const EffectRecipe& recipe : entry.recipes) {
    std::printf("recipe %s\t%s\n", recipe.name.c_str(), recipe.options.c_str());
  }
  std::printf("sox\t%s\t%s\t%s\n", entry.sox.effect.c_str(), entry.sox.arguments.c_str(),
              entry.sox.counterpart ? "counterpart" : "nearest");
  return flushed();
}

int runEffect(const CommandLine& line) {
  try {
    std::string failure;
    std::unique_ptr<StereoAudio> audio = readInput(line, failure);
    if (!audio) return fail(failure);
    EffectRig rig(*line.entry, static_cast<float>(audio->rate), line.options);
    const std::string usage = rig.resolveNames();
    if (!usage.empty()) return fail(usage, kExitUsage);
    rig.applyStartSettings();
    const auto started = std::chrono::steady_clock::now();
    rig.run(audio->left.data(), audio->right.data(), audio->frames());
    const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
    if (rig.effect().getStatus() == kStatusAllocationFailed) {
      return fail(line.entry->key + " could not allocate its buffers");
    }
    return writeOutput(line, *audio, seconds);
  } catch (const std::bad_alloc&) {
    return fail("out of memory");
  }
}

int copyAudio(const CommandLine& line) {
  try {
    std::string failure;
    std::unique_ptr<StereoAudio> audio = readInput(line, failure);
    if (!audio) return fail(failure);
    return writeOutput(line, *audio, 0.0);
  } catch (const std::bad_alloc&) {
    return fail("out of memory");
  }
}

}  // namespace pelkor_fx
