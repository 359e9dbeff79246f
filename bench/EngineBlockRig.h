#pragma once
// The plug-in as the block benchmarks play it: 44.1 kHz, 512-frame host
// blocks at 120 BPM, the delay audible, a held chord from the voice manager
// (not the sequencer) and, when asked, the key pelkor-host holds through a
// render, so that the default pattern plays and its notes leave as MIDI.

#include <memory>
#include <vector>

#include "bench/PlayingHost.h"
#include "platform/vst/VstEvents.h"
#include "plugin/HvUniClient.h"
#include "plugin/synth/SynthVoices.h"

namespace engine_block_rig {

constexpr float kRate = 44100.0f;
constexpr int kFrames = 512;
constexpr int kChord[8] = {40, 52, 60, 64, 67, 72, 76, 79};
// E1 starts pattern 4, the default pattern.
constexpr uint8_t kPatternKey = 40;

struct Setup {
  SynthVoices::RenderForm form = SynthVoices::RenderForm::banks;
  int voices = 0;       ///< notes of the chord held
  bool synthOn = true;  ///< false: the sequencer's MIDI only
  bool playing = false; ///< the pattern key held
};

inline void holdPatternKey(HvUniClient& plugin) {
  VstMidiEvent on{};
  on.type = kVstMidiType;
  on.byteSize = sizeof(VstMidiEvent);
  on.flags = kVstMidiEventIsRealtime;
  on.midiData[0] = 0x90;
  on.midiData[1] = kPatternKey;
  on.midiData[2] = 100;
  VstEvent* list[] = {reinterpret_cast<VstEvent*>(&on)};
  VstEvents events{1, 0, list};
  plugin.processEvents(&events);
}

/** A plug-in set up as `setup` asks, the host's transport started. */
inline std::unique_ptr<HvUniClient> startPlugin(const Setup& setup) {
  playing_host::startTransport(kRate);
  auto plugin = std::make_unique<HvUniClient>(&playing_host::callback);
  plugin->setSampleRate(kRate);
  plugin->resume();
  plugin->setParameter(513, setup.synthOn ? 1.0f : 0.0f);
  plugin->setParameter(35, 0.6f);  // the delay audible
  plugin->setParameter(25, 0.8f);  // sustain: the chord keeps sounding
  plugin->synthVoices->setRenderForm(setup.form);
  for (int i = 0; i < setup.voices; ++i) plugin->voiceManager->noteEvent(kChord[i], 110);
  if (setup.playing) holdPatternKey(*plugin);
  return plugin;
}

/** The voices whose amplitude is above 0. */
inline int soundingVoices(const HvUniClient& plugin) {
  int sounding = 0;
  for (int voice = 0; voice < SynthVoices::kVoiceCount; ++voice) sounding += plugin.synthVoices->ampEnvLevel[voice] > 0.0f;
  return sounding;
}

/** The host's side of one block: stereo buffers, and the transport moved on after each block. */
class HostBlocks {
 public:
  void render(HvUniClient& plugin) {
    plugin.processReplacing(nullptr, outputs_, kFrames);
    playing_host::hostTime.ppqPos += kFrames * playing_host::hostTime.tempo / 60.0 / kRate;
  }
  const float* left() const { return left_.data(); }
  const float* right() const { return right_.data(); }

 private:
  std::vector<float> left_ = std::vector<float>(kFrames);
  std::vector<float> right_ = std::vector<float>(kFrames);
  float* outputs_[2] = {left_.data(), right_.data()};
};

}  // namespace engine_block_rig
