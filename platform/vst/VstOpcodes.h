#pragma once
// Opcodes of the two VST 2 call directions. The numbers that hosts and
// plug-ins of this system exchange are fixed (dispatcher 10, 23, 24, 25; host
// 0, 1, 6, 7, 8, 16, 23, 32, 33, 37, 42, 43, 44, 50); every other number is
// this stand-in's own.

#include "platform/vst/VstTypes.h"

// Dispatcher opcodes (host to plug-in): AEffect::dispatcher(effect, opcode, index, value, ptr, opt).
inline constexpr VstInt32 effOpen = 0;              ///< open()
inline constexpr VstInt32 effClose = 1;             ///< close()
inline constexpr VstInt32 effSetProgram = 2;        ///< setProgram(value)
inline constexpr VstInt32 effGetProgram = 3;        ///< answers getProgram()
inline constexpr VstInt32 effSetProgramName = 4;    ///< setProgramName(ptr)
inline constexpr VstInt32 effGetProgramName = 5;    ///< getProgramName(ptr: kVstProgramNameBytes)
inline constexpr VstInt32 effGetParamLabel = 6;     ///< getParameterLabel(index, ptr: kVstParameterLabelBytes)
inline constexpr VstInt32 effGetParamDisplay = 7;   ///< getParameterDisplay(index, ptr: kVstParameterDisplayBytes)
inline constexpr VstInt32 effGetParamName = 8;      ///< getParameterName(index, ptr: kVstParameterNameBytes)
inline constexpr VstInt32 effSetSampleRate = 10;    ///< setSampleRate(opt)
inline constexpr VstInt32 effSetBlockSize = 11;     ///< setBlockSize(value)
inline constexpr VstInt32 effMainsChanged = 12;     ///< value 0: suspend(), else resume()
inline constexpr VstInt32 effEditGetRect = 13;      ///< editor getRect(ptr: ERect**)
inline constexpr VstInt32 effEditOpen = 14;         ///< editor open(ptr: the parent window)
inline constexpr VstInt32 effEditClose = 15;        ///< editor close()
inline constexpr VstInt32 effEditIdle = 16;         ///< editor idle()
inline constexpr VstInt32 effEditKeyDown = 17;      ///< editor onKeyDown({index, value, opt})
inline constexpr VstInt32 effEditKeyUp = 18;        ///< editor onKeyUp({index, value, opt})
inline constexpr VstInt32 effGetChunk = 23;         ///< getChunk(ptr: void**, index: preset), answers bytes
inline constexpr VstInt32 effSetChunk = 24;         ///< setChunk(ptr, value: bytes, index: preset)
inline constexpr VstInt32 effProcessEvents = 25;    ///< processEvents(ptr: VstEvents*)
inline constexpr VstInt32 effGetProgramNameIndexed = 26;  ///< getProgramNameIndexed(value: category, index, ptr)
inline constexpr VstInt32 effGetOutputProperties = 27;    ///< getOutputProperties(index, ptr: VstPinProperties*)
inline constexpr VstInt32 effGetPlugCategory = 28;        ///< answers getPlugCategory()
inline constexpr VstInt32 effGetEffectName = 29;          ///< getEffectName(ptr: kVstEffectNameBytes)
inline constexpr VstInt32 effGetVendorString = 30;        ///< getVendorString(ptr: kVstVendorStringBytes)
inline constexpr VstInt32 effGetProductString = 31;       ///< getProductString(ptr: kVstProductStringBytes)
inline constexpr VstInt32 effGetVendorVersion = 32;       ///< answers getVendorVersion()
inline constexpr VstInt32 effCanDo = 33;                  ///< answers canDo(ptr: text)
inline constexpr VstInt32 effGetTailSize = 34;            ///< answers getGetTailSize()
inline constexpr VstInt32 effGetParameterProperties = 35; ///< getParameterProperties(index, ptr)
inline constexpr VstInt32 effGetNumMidiInputChannels = 36;   ///< answers getNumMidiInputChannels()
inline constexpr VstInt32 effGetNumMidiOutputChannels = 37;  ///< answers getNumMidiOutputChannels()

// Host opcodes (plug-in to host): audioMasterCallback(effect, opcode, index, value, ptr, opt).
inline constexpr VstInt32 audioMasterAutomate = 0;       ///< parameter index was set to opt (0..1)
inline constexpr VstInt32 audioMasterVersion = 1;        ///< answers the host's interface version
inline constexpr VstInt32 audioMasterWantMidi = 6;       ///< the plug-in wants MIDI events
inline constexpr VstInt32 audioMasterGetTime = 7;        ///< value: wanted fields; answers VstTimeInfo* or 0
inline constexpr VstInt32 audioMasterProcessEvents = 8;  ///< ptr: VstEvents* the plug-in sends; answers 1 when taken
inline constexpr VstInt32 audioMasterGetSampleRate = 16; ///< answers the host's sample rate in Hz
inline constexpr VstInt32 audioMasterGetCurrentProcessLevel = 23;  ///< answers a kVstProcessLevel...
inline constexpr VstInt32 audioMasterGetVendorString = 32;   ///< ptr: kVstVendorStringBytes; answers 1 when written
inline constexpr VstInt32 audioMasterGetProductString = 33;  ///< ptr: kVstProductStringBytes; answers 1 when written
inline constexpr VstInt32 audioMasterCanDo = 37;             ///< ptr: text; answers 1 when the host can
inline constexpr VstInt32 audioMasterUpdateDisplay = 42;     ///< the plug-in's names or values changed
inline constexpr VstInt32 audioMasterBeginEdit = 43;         ///< a control of parameter index is grabbed
inline constexpr VstInt32 audioMasterEndEdit = 44;           ///< a control of parameter index is released
/** Only the maker's own hosts know it: opt is the tempo of a state just restored. */
inline constexpr VstInt32 audioMasterMakerStateTempo = 50;

// Answers of audioMasterGetCurrentProcessLevel.
inline constexpr VstInt32 kVstProcessLevelUnknown = 0;   ///< the host does not say
inline constexpr VstInt32 kVstProcessLevelUser = 1;      ///< called from the user-interface thread
inline constexpr VstInt32 kVstProcessLevelRealtime = 2;  ///< called from the audio thread
inline constexpr VstInt32 kVstProcessLevelOffline = 4;   ///< rendering offline

// Answers of effGetPlugCategory.
inline constexpr VstInt32 kPlugCategUnknown = 0;
inline constexpr VstInt32 kPlugCategEffect = 1;
inline constexpr VstInt32 kPlugCategSynth = 2;
