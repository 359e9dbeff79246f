#pragma once
// The names of the product's own settings (under its settings key) and their
// defaults. Folder values end in the path separator.

#include <string>

/** The installation folder; the manual lies below it. */
inline constexpr const char* kInstallPathSetting = "installpath";
/** The content folder, base of the preset and sample folders; only ever read. */
inline constexpr const char* kContentPathSetting = "contentpath";
/** The folder of the factory samples. */
inline constexpr const char* kAudioFilePathSetting = "audiofilepath";
/** The bank-0 preset folder last chosen by the user; seeds "presetpath0". */
inline constexpr const char* kChosenPresetPathSetting = "presetpath";
/** The bank-0 preset folder, root of the preset library. */
inline constexpr const char* kPresetPath0Setting = "presetpath0";
/** Global setting 0: 1 drops incoming MIDI program changes. */
inline constexpr const char* kIgnoreProgramChangeSetting = "ignorePrgChange";
/** Global setting 1: 1 keeps the controller and aftertouch bindings when a preset loads. */
inline constexpr const char* kCcMapRecallIsolateSetting = "CC Map Recall isolate";

/** Number of global settings (0 and 1). */
inline constexpr int kGlobalSettingCount = 2;
/** The setting name of global setting `index` (0 or 1); null for any other index. */
const char* globalSettingName(int index);
/** The default of global setting `index`: 1 for "ignorePrgChange", 0 otherwise. */
int globalSettingDefault(int index);

/** The default install folder: the programs folder, "Halvardsoft", the product name, each followed by "/". */
std::string defaultInstallPath();
