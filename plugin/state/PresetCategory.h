#pragma once
// One kind of preset: its folder name under the content path, the bank of
// the state lists its presets restore, how its two folder paths are named in
// the settings, and whether reading one of its states advances the program
// number. The plug-in keeps two: "Global Presets" (bank 0, the whole engine)
// and "Synth Presets" (bank 1, the synthesizer and its neighbours).

#include <string>
#include <vector>

/** A preset category; a plain value (copying copies the texts and flags). */
class PresetCategory {
 public:
  /**
   * A category named `name` for bank `type`. A null `label` gives the name as
   * label; a null `extension` an empty extension.
   */
  PresetCategory(const char* name, int type, bool namedByExtension, const char* extension,
                 bool keepExistingPath, bool userSaveFolder, const char* label, bool advancesProgram);

  std::string name;            ///< folder name under the content path
  std::string label;           ///< a descriptive name of the category's files
  int type;                    ///< the bank: state list restored, number in "presetpath%d" / "presetsavepath%d"
  bool namedByExtension;       ///< the two path values are named "<extension>" and "<extension>save"
  bool keepExistingPath;       ///< with namedByExtension: an existing "<extension>" value keeps both values
  bool userSaveFolder;         ///< the save folder is the folder followed by "User"
  bool advancesProgram;        ///< a state read of this bank raises the float program number by 1.0
  std::string extension;       ///< names the path values when namedByExtension; empty when none
};

/** Category 0: "Global Presets" ("Preset File"), bank 0, user save folder. */
PresetCategory globalPresetsCategory();
/** Category 1: "Synth Presets" ("Synth Preset"), bank 1, user save folder. */
PresetCategory synthPresetsCategory();

/**
 * The program-number step after a state of `bank` was read: 1.0 when the
 * first category of that bank advances the program, else 0.0 (neither of
 * this plug-in's categories does).
 */
float programAdvanceAfterRead(const std::vector<PresetCategory>& categories, int bank);

/**
 * Creates the preset folders' settings from "contentpath": for each category
 * in order its folder is the content path (with a "/" added when it lacks
 * one), the category's name and "/"; the save folder is the folder followed
 * by "User/" with the user flag. Each value is written only while it is
 * absent, so a folder the user chose survives. Without a "contentpath" (or
 * with an empty one) nothing is written. User-interface / constructing thread.
 */
void setUpPresetRegistryPaths(const std::vector<PresetCategory>& categories);
