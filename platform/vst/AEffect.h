#pragma once
// Stand-in for the VST 2 entry record of a plug-in instance. A host reaches
// the plug-in only through this record: its function pointers, counts and
// flags; `object` is the AudioEffect behind it. The plug-in reaches the host
// through the host callback it was constructed with.
//
// The layout is the native one; fields are named, not placed at byte offsets.

#include "platform/vst/VstTypes.h"

struct AEffect;

/** The host callback: a plug-in's requests to its host (opcodes in VstOpcodes.h). */
using audioMasterCallback = VstIntPtr (*)(AEffect* effect, VstInt32 opcode, VstInt32 index,
                                          VstIntPtr value, void* ptr, float opt);

/** The plug-in's dispatcher: a host's requests to the plug-in (opcodes in VstOpcodes.h). */
using AEffectDispatcherProc = VstIntPtr (*)(AEffect* effect, VstInt32 opcode, VstInt32 index,
                                            VstIntPtr value, void* ptr, float opt);
/** Sets parameter `index` to a normalised value 0..1. */
using AEffectSetParameterProc = void (*)(AEffect* effect, VstInt32 index, float value);
/** Reads parameter `index` as a normalised value 0..1. */
using AEffectGetParameterProc = float (*)(AEffect* effect, VstInt32 index);
/** Computes one block, replacing the outputs. */
using AEffectProcessProc = void (*)(AEffect* effect, float** inputs, float** outputs,
                                    VstInt32 sampleFrames);
/** Computes one block in double precision, replacing the outputs. */
using AEffectProcessDoubleProc = void (*)(AEffect* effect, double** inputs, double** outputs,
                                          VstInt32 sampleFrames);
/** One of the system's extra operations without an answer. */
using AEffectActionProc = void (*)(AEffect* effect);
/** One of the system's extra operations with a yes/no answer. */
using AEffectQueryProc = bool (*)(AEffect* effect);

/** `flags` bits of an AEffect. */
inline constexpr VstInt32 effFlagsHasEditor = 1 << 0;        ///< the plug-in has an editor
inline constexpr VstInt32 effFlagsCanReplacing = 1 << 1;     ///< processReplacing may be called
inline constexpr VstInt32 effFlagsProgramChunks = 1 << 2;    ///< state travels as one chunk
inline constexpr VstInt32 effFlagsIsSynth = 1 << 3;          ///< an instrument: makes sound from MIDI
inline constexpr VstInt32 effFlagsNoSoundInStop = 1 << 4;    ///< silent while the transport stops (no tail)

/**
 * The entry record of one plug-in instance. Built and owned by AudioEffect;
 * read by the host. `hostContext` belongs to the host: the plug-in side
 * never reads or writes it after zeroing the record at construction.
 */
struct AEffect {
  AEffectDispatcherProc dispatcher;
  AEffectSetParameterProc setParameter;
  AEffectGetParameterProc getParameter;
  AEffectProcessProc processReplacing;
  AEffectProcessDoubleProc processDoubleReplacing;

  VstInt32 numPrograms;
  VstInt32 numParams;
  VstInt32 numInputs;
  VstInt32 numOutputs;
  VstInt32 flags;     ///< effFlags... bits
  VstInt32 uniqueID;  ///< the plug-in's four-character code

  void* object;       ///< the AudioEffect that owns this record
  void* hostContext;  ///< the host's own pointer for this instance; null until the host sets it

  AEffectActionProc showAboutScreen;    ///< opens the plug-in's about screen
  AEffectActionProc openManual;         ///< opens the plug-in's manual
  AEffectQueryProc editorWantsKeyboard; ///< whether the editor wants the host's key events now
};
