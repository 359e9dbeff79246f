// The synthesizer's oscillator banks against rendering each oscillator on
// its own (the reference form), at 44.1 kHz: the two oscillator kinds (the
// sixteen saws or pulses of eight voices, one tick per iteration), the
// eight voices alone (update and 32 samples), and the whole engine block in
// 512-frame host blocks with eight voices sounding and the delay on; then
// the block with one voice sounding, with the synthesizer on and no voice
// sounding, and with the synthesizer off (the sequencer's MIDI only), the
// sequencer stopped and playing the default pattern. Each reports seconds
// of audio per CPU second; the program ends with the banks' gain over the
// reference and the silent synthesizer's cost over the synthesizer off;
// then the same block comparisons timed in turns (bench/InTurns.h), which
// hold on a machine whose speed drifts between one benchmark and the next.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "bench/EngineBlockRig.h"
#include "bench/PlayingHost.h"
#include "bench/InTurns.h"
#include "bench/ScratchSettings.h"
#include "foundation/HvSystemInfo.h"
#include "plugin/HvUniClient.h"
#include "plugin/synth/OscillatorBanks.h"
#include "plugin/synth/SynthVoices.h"

namespace {

ScratchSettings scratchSettings;

using engine_block_rig::kChord;
using engine_block_rig::kFrames;
using engine_block_rig::kRate;
constexpr int kTick = 32;

using Form = SynthVoices::RenderForm;

const char* nameOf(Form form) { return form == Form::banks ? "banks" : "scalar"; }

void reportAudioRate(benchmark::State& state, double samplesPerIteration) {
  const double seconds = static_cast<double>(state.iterations()) * samplesPerIteration / kRate;
  state.counters["audio_s_per_cpu_s"] = benchmark::Counter(seconds, benchmark::Counter::kIsRate);
}

struct Context : HvSystemInfo {
  Context() : HvSystemInfo(4, nullptr, nullptr) {
    setTickLength(kTick);
    setSampleRate(kRate);
  }
};

// Sixteen saws, at the chord's notes and detuned copies, one tick each per iteration.
void sawTicks(benchmark::State& state, Form form) {
  Context context;
  std::vector<std::unique_ptr<BlitSawOsc>> saws;
  for (int i = 0; i < kLaneCount; ++i) {
    saws.push_back(std::make_unique<BlitSawOsc>(&context));
    saws.back()->setFrequency(context.noteToFrequency(static_cast<float>(kChord[i % 8]) + 0.1f * (i / 8)));
  }
  SawBank bank;
  for (auto _ : state) {
    for (auto& saw : saws) {
      if (form == Form::banks) {
        bank.add(*saw);
      } else {
        saw->render();
      }
    }
    bank.render();
    benchmark::DoNotOptimize(saws[0]->buffer);
  }
  reportAudioRate(state, kTick);
}

void pulseTicks(benchmark::State& state, Form form) {
  Context context;
  std::vector<std::unique_ptr<PulseBank::Pulse>> pulses;
  for (int i = 0; i < kLaneCount; ++i) {
    pulses.push_back(std::make_unique<PulseBank::Pulse>(&context));
    pulses.back()->gain = 0.4f;
    pulses.back()->setNote(static_cast<float>(kChord[i % 8]) + 0.1f * (i / 8));
    pulses.back()->setPulseWidth(0.3f);
  }
  PulseBank bank;
  for (auto _ : state) {
    for (auto& pulse : pulses) {
      if (form == Form::banks) {
        pulse->glideWidth();
        bank.add(*pulse);
      } else {
        pulse->tick();
      }
    }
    bank.render();
    benchmark::DoNotOptimize(pulses[0]->buffer);
  }
  reportAudioRate(state, kTick);
}

// The eight voices sounding a held chord, saws and pulses in the mix, the filter sweeping.
struct ChordVoices {
  explicit ChordVoices(Form form) {
    for (int note : kChord) manager.noteEvent(note, 120);
    voices.setRenderForm(form);
    voices.inputs.setWave(0.3f);
    voices.inputs.setResonance(0.6f);
    voices.inputs.setCutoff(0.3f);
    voices.inputs.setPeak(0.9f);
    voices.inputs.setFilterAttack(0.5f);
    voices.inputs.setFilterDecay(0.8f);
    voices.inputs.setAmpSustain(0.8f);
  }
  void tick() {
    voices.updateSynthVoices();
    voices.renderVoiceSums(0, kTick, sums);
    benchmark::DoNotOptimize(sums);
  }

  Context context;
  HvVoiceManager manager;
  SynthVoices voices{context, manager, nullptr};
  float sums[kTick] = {};
};

void voiceTicks(benchmark::State& state, Form form) {
  ChordVoices chord(form);
  for (auto _ : state) chord.tick();
  reportAudioRate(state, kTick);
}

using engine_block_rig::soundingVoices;

enum class Sequencer { stopped, playing };

// The whole block with `voices` of the chord held (the voice manager's
// notes, not the sequencer's) and the delay on; the synthesizer off when
// `synthOn` is false. A playing sequencer holds the pattern key, as a render does.
void blocks(benchmark::State& state, Form form, int voices, bool synthOn, Sequencer sequencer) {
  auto plugin = engine_block_rig::startPlugin({form, voices, synthOn, sequencer == Sequencer::playing});
  engine_block_rig::HostBlocks host;
  for (int warmUp = 0; warmUp < 20; ++warmUp) host.render(*plugin);
  if (synthOn && soundingVoices(*plugin) != voices) state.SkipWithError("the chord does not sound as asked");
  if (sequencer == Sequencer::playing && playing_host::noteOnsReceived == 0) {
    state.SkipWithError("the sequencer plays no note");
  }
  for (auto _ : state) {
    host.render(*plugin);
    benchmark::DoNotOptimize(host.left());
    benchmark::DoNotOptimize(host.right());
  }
  reportAudioRate(state, kFrames);
  state.counters["voices"] = synthOn ? soundingVoices(*plugin) : 0;
}

void registerAll() {
  for (Form form : {Form::banks, Form::scalar}) {
    const std::string suffix = std::string("/") + nameOf(form);
    benchmark::RegisterBenchmark(("Saws16" + suffix).c_str(), sawTicks, form);
    benchmark::RegisterBenchmark(("Pulses16" + suffix).c_str(), pulseTicks, form);
    benchmark::RegisterBenchmark(("EightVoices" + suffix).c_str(), voiceTicks, form);
    benchmark::RegisterBenchmark(("BlockEightVoicesDelay" + suffix).c_str(), blocks, form, 8, true, Sequencer::stopped);
    benchmark::RegisterBenchmark(("BlockOneVoice" + suffix).c_str(), blocks, form, 1, true, Sequencer::stopped);
  }
  benchmark::RegisterBenchmark("BlockSynthOnNoVoice", blocks, Form::banks, 0, true, Sequencer::stopped);
  benchmark::RegisterBenchmark("BlockSynthOff", blocks, Form::banks, 0, false, Sequencer::stopped);
  benchmark::RegisterBenchmark("BlockSynthOffPlaying", blocks, Form::banks, 0, false, Sequencer::playing);
}

// The console's table, and each run's audio rate kept for the summary.
class SummaryReporter : public benchmark::ConsoleReporter {
 public:
  void ReportRuns(const std::vector<Run>& runs) override {
    ConsoleReporter::ReportRuns(runs);
    for (const Run& run : runs) {
      const auto rate = run.counters.find("audio_s_per_cpu_s");
      if (rate == run.counters.end()) continue;
      // With --benchmark_repetitions the median, reported after the runs, stands for the benchmark.
      const std::string name = run.benchmark_name();
      const std::string median = "_median";
      if (name.size() > median.size() && name.compare(name.size() - median.size(), median.size(), median) == 0) {
        rates[name.substr(0, name.size() - median.size())] = rate->second.value;
      } else if (run.run_type == Run::RT_Iteration) {
        rates[name] = rate->second.value;
      }
    }
  }
  std::map<std::string, double> rates;
};

// The block comparisons again, each pair timed in turns: the banks' gains
// over the reference and the resting synthesizer's cost over the synthesizer off.
void printInTurns() {
  using engine_block_rig::Setup;
  std::printf("\ntimed in turns (median of the rounds' ratios):\n");
  ChordVoices scalarChord(Form::scalar);
  ChordVoices bankChord(Form::banks);
  const in_turns::Ratio voices =
      in_turns::measure([&] { scalarChord.tick(); }, [&] { bankChord.tick(); }, 300, 100);
  std::printf("  eight voices alone, banks over scalar: %.2fx faster\n", voices.median);
  for (const int count : {8, 1}) {
    const in_turns::Ratio gain = in_turns::measureBlocks(Setup{Form::scalar, count, true, false},
                                                         Setup{Form::banks, count, true, false}, 300, 8, 20);
    std::printf("  block with %d voice%s sounding%s, banks over scalar: %.2fx faster\n", count,
                count == 1 ? "" : "s", count == 8 ? " and the delay on" : "", gain.median);
  }
  const in_turns::Ratio rest = in_turns::measureBlocks(Setup{Form::banks, 0, true, false},
                                                       Setup{Form::banks, 0, false, false}, 1000, 40, 6000);
  std::printf("  synthesizer on with no voice sounding over off: %.2fx the cost\n", rest.median);
}

}  // namespace

int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  registerAll();
  SummaryReporter reporter;
  benchmark::RunSpecifiedBenchmarks(&reporter);
  std::printf("\nkernels: %s\n", chosenOscillatorKernels().name);
  std::printf("%-24s %14s %14s %8s\n", "audio s per CPU s", "banks", "scalar", "ratio");
  for (const char* name : {"Saws16", "Pulses16", "EightVoices", "BlockEightVoicesDelay", "BlockOneVoice"}) {
    const auto banks = reporter.rates.find(std::string(name) + "/banks");
    const auto own = reporter.rates.find(std::string(name) + "/scalar");
    if (banks == reporter.rates.end() || own == reporter.rates.end()) continue;
    std::printf("%-24s %14.1f %14.1f %7.2fx\n", name, banks->second, own->second, banks->second / own->second);
  }
  const auto silent = reporter.rates.find("BlockSynthOnNoVoice");
  const auto off = reporter.rates.find("BlockSynthOff");
  if (silent != reporter.rates.end() && off != reporter.rates.end()) {
    constexpr double kTicksPerSecond = kRate / kTick;
    std::printf("synthesizer off: %.1f audio s per CPU s (%.2f us per control tick); on with no voice: %.1f,\n"
                "costing %.2fx the off block\n",
                off->second, 1e6 / (off->second * kTicksPerSecond), silent->second, off->second / silent->second);
  }
  const auto playing = reporter.rates.find("BlockSynthOffPlaying");
  if (playing != reporter.rates.end()) {
    std::printf("synthesizer off, the default pattern playing: %.1f audio s per CPU s (%.2f us per control tick)\n",
                playing->second, 1e6 / (playing->second * kRate / kTick));
  }
  printInTurns();
  benchmark::Shutdown();
  return 0;
}
