// The window's sections in construction order, and the factory that makes the
// plug-in's editor object the window-building editor with them.

#include "editor/window/InstallPelkorEditor.h"

#include <array>
#include <new>

#include "editor/HvUniClientEditor.h"
#include "editor/window/WindowSectionBuilders.h"

namespace {

constexpr std::array<WindowSection, 44> kSections{
    &buildTargetMenus,
    &buildTrackSelector,
    &buildTrackLanes,
    &buildTrackOverviewAndPlayback,
    &buildTransport,
    &buildBendAndChordLanes,
    &buildMuteAction,
    &buildOctaveLane,
    &buildPageMenu344,
    &buildPatternSequencer,
    &buildSequencerLoop,
    &buildControllerMapControls,
    &buildPitchLaneHead,
    &buildPitchCommandsLeft,
    &buildPitchLaneBody,
    &buildPitchCommandInfo,
    &buildPitchLaneInfo,
    &buildPitchCommandsRight,
    &buildVelocityGateHead,
    &buildVelocityGateCommandsLeft,
    &buildVelocityGateLanes,
    &buildVelocityGateCommandInfo,
    &buildVelocityGateLaneInfo,
    &buildVelocityGateCommandsRight,
    &buildGateControls,
    &buildRollAndRandomLanes,
    &buildMainPresetMenu,
    &buildSynthKnobs,
    &buildSettingsInput,
    &buildKeyOverlay,
    &buildSettingsDisplays,
    &buildKeySync,
    &buildLanePlaybackBlocks,
    &buildSynthSwitch,
    &buildSynthPresetMenu,
    &buildPageSwitchAndOutput,
    &buildPerformanceAndGlobalCommands,
    &buildLampAndAbout,
    &buildKeyboard,
    &buildTopBarInfo,
    &buildRecording,
    &buildTopBarRest,
    &buildRandomRange,
    &buildMidiFileAndKeyboardMode,
};

PluginEditor* makePelkorEditor(AudioEffect* effect) {
  return new (std::nothrow) HvUniClientEditor(effect, WindowSectionList(kSections));
}

}  // namespace

WindowSectionList pelkorWindowSections() { return WindowSectionList(kSections); }

void installPelkorEditor() { setPluginEditorFactory(&makePelkorEditor); }
