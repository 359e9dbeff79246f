#pragma once
// What the preset operations share: the bank a call acts on and the answer
// of a file selector that picked nothing.

#include "foundation/HvFileChooser.h"

/** The bank a preset operation acts on: 0, and 1 for any other number. */
inline int presetBank(int bank) { return bank == 0 ? 0 : 1; }

/** What the file selector answers when nothing was picked. */
inline constexpr const char* kNoSelection = HvFileChooser::kNoSelection;
