// The table of the window's 125 bitmaps: size and frame layout by resource id.

#include "resources/BitmapTable.h"

namespace {

// {id, width, height, frames, frameHeight}, one row per id in order.
constexpr BitmapInfo kBitmaps[kBitmapCount] = {
    {1000, 1000, 702, 1, 702},  // window background
    {1001, 123, 81, 3, 27},     // maker button
    {1002, 51, 94, 2, 47},      // gate-time action
    {1003, 51, 94, 2, 47},      // half speed
    {1004, 51, 94, 2, 47},      // looper
    {1005, 51, 94, 2, 47},      // manual step
    {1006, 51, 94, 2, 47},      // mute
    {1007, 121, 78, 2, 39},     // play
    {1008, 51, 94, 2, 47},      // retrigger
    {1009, 51, 94, 2, 47},      // slowdown
    {1010, 51, 94, 2, 47},      // velocity gate
    {1011, 37, 4699, 127, 37},  // large knob
    {1012, 141, 15, 1, 15},     // neutral panel
    {1013, 139, 13, 1, 13},     // neutral panel
    {1014, 24, 98, 2, 49},      // white key
    {1015, 17, 66, 2, 33},      // black key
    {1016, 66, 30, 2, 15},      // LOAD
    {1017, 66, 30, 2, 15},      // SAVE
    {1018, 24, 98, 2, 49},      // white key C
    {1019, 18, 176, 16, 11},    // slot numbers 1..16
    {1020, 210, 11, 1, 11},     // info line
    {1021, 26, 4802, 49, 98},   // key overlay, keyboard mode 0
    {1022, 4, 4, 1, 4},         // list frame: top edge
    {1023, 4, 9, 1, 9},         // list frame: bottom edge
    {1024, 5, 9, 1, 9},         // list frame: bottom left
    {1025, 6, 9, 1, 9},         // list frame: bottom right
    {1026, 6, 4, 1, 4},         // list frame: right edge
    {1027, 6, 4, 1, 4},         // list frame: top right
    {1028, 73, 12, 1, 12},      // context menu face
    {1029, 5, 4, 1, 4},         // list frame: left edge
    {1030, 5, 4, 1, 4},         // list frame: top left
    {1031, 136, 63, 3, 21},     // product button
    {1032, 21, 42, 2, 21},      // pattern sequencer on/off
    {1033, 44, 126, 6, 21},     // pattern sequencer speed face
    {1034, 12, 1045, 1, 1045},  // neutral panel
    {1035, 12, 1045, 1, 1045},  // neutral panel
    {1036, 12, 1045, 1, 1045},  // neutral panel
    {1037, 23, 46, 2, 23},      // copy
    {1038, 23, 46, 2, 23},      // global copy
    {1039, 19, 38, 2, 19},      // clear
    {1040, 18, 9, 1, 9},        // pitch-lock mark
    {1041, 15, 30, 2, 15},      // internal modulation on/off
    {1042, 19, 38, 2, 19},      // mutate
    {1043, 18, 13, 1, 13},      // mute mark
    {1044, 27, 50, 2, 25},      // settings/synth page switch
    {1045, 23, 46, 2, 23},      // paste
    {1046, 23, 46, 2, 23},      // global paste
    {1047, 23, 46, 2, 23},      // global random
    {1048, 19, 38, 2, 19},      // random
    {1049, 9, 20, 2, 10},       // shift down
    {1050, 9, 20, 2, 10},       // shift backward
    {1051, 9, 20, 2, 10},       // global shift backward
    {1052, 9, 20, 2, 10},       // shift forward
    {1053, 9, 20, 2, 10},       // global shift forward
    {1054, 9, 20, 2, 10},       // shift up
    {1055, 18, 864, 54, 16},    // chord cells
    {1056, 18, 64, 4, 16},      // octave cells
    {1057, 18, 320, 20, 16},    // pitch-bend cells
    {1058, 18, 272, 17, 16},    // random-sequencer cells
    {1059, 18, 288, 18, 16},    // roll cells
    {1060, 18, 1625, 25, 65},   // pitch steps
    {1061, 31, 712, 8, 89},     // modulation-track selector
    {1062, 293, 1184, 32, 37},  // pattern pads
    {1063, 19, 3675, 49, 75},   // root key
    {1064, 18, 4225, 65, 65},   // level steps
    {1065, 21, 2667, 127, 21},  // small knob
    {1066, 125, 161, 1, 161},   // chord grid: current choice
    {1067, 125, 161, 1, 161},   // chord grid: hover
    {1068, 125, 161, 1, 161},   // chord grid
    {1069, 35, 81, 1, 81},      // octave grid: current choice
    {1070, 35, 81, 1, 81},      // octave grid: hover
    {1071, 35, 81, 1, 81},      // octave grid
    {1072, 89, 81, 1, 81},      // number grid: current choice
    {1073, 89, 79, 1, 79},      // number grid: hover
    {1074, 89, 79, 1, 79},      // number grid
    {1075, 89, 97, 1, 97},      // pitch-bend grid: current choice
    {1076, 89, 97, 1, 97},      // pitch-bend grid: hover
    {1077, 89, 97, 1, 97},      // pitch-bend grid
    {1078, 23, 138, 6, 23},     // playback-mode face
    {1079, 71, 289, 1, 289},    // random-sequencer grid: current choice
    {1080, 71, 289, 1, 289},    // random-sequencer grid: hover
    {1081, 71, 289, 1, 289},    // random-sequencer grid
    {1082, 125, 65, 1, 65},     // roll grid: current choice
    {1083, 125, 65, 1, 65},     // roll grid: hover
    {1084, 125, 65, 1, 65},     // roll grid
    {1085, 17, 1, 1, 1},        // step cursor
    {1086, 18, 820, 41, 20},    // gate-time values
    {1087, 18, 132, 12, 11},    // note names
    {1088, 18, 2560, 128, 20},  // overview steps
    {1089, 44, 42, 2, 21},      // ROOT KEY / IN SCALE
    {1090, 64, 30, 2, 15},      // manual link
    {1091, 101, 1701, 81, 21},  // swing slider
    {1092, 101, 42, 2, 21},     // loop-bar switch
    {1093, 44, 126, 6, 21},     // key-sync face
    {1094, 44, 210, 10, 21},    // step-resolution face
    {1095, 66, 168, 8, 21},     // selected track number
    {1096, 11, 22, 2, 11},      // lamp
    {1097, 44, 105, 5, 21},     // octave knob
    {1098, 44, 42, 2, 21},      // LIVE / STEP
    {1099, 101, 63, 3, 21},     // trigger mode
    {1100, 101, 42, 2, 21},     // trigger source
    {1101, 206, 321, 1, 321},   // synthesizer panel
    {1102, 23, 46, 2, 23},      // synthesizer on/off
    {1103, 41, 5207, 127, 41},  // synthesizer knob
    {1104, 175, 125, 1, 125},   // neutral panel
    {1105, 19, 72, 8, 9},       // zone bar pieces
    {1106, 698, 36, 2, 18},     // keyboard-mode strip
    {1107, 26, 4802, 49, 98},   // key overlay, keyboard mode 1
    {1108, 15, 30, 2, 15},      // modulation track on/off
    {1109, 45, 30, 2, 15},      // recording
    {1110, 92, 255, 15, 17},    // gate multiply slider
    {1111, 31, 272, 16, 17},    // value meter
    {1112, 31, 182, 14, 13},    // MIDI-file length knob
    {1113, 44, 27, 1, 27},      // MIDI-file drag-out
    {1114, 14, 26, 2, 13},      // check box
    {1115, 16, 22, 2, 11},      // left arrow
    {1116, 16, 22, 2, 11},      // right arrow
    {1117, 19, 38, 2, 19},      // all modulations off
    {1118, 21, 77, 11, 7},      // octave indicator
    {1119, 44, 525, 25, 21},    // transpose knob
    {1120, 11, 1056, 96, 11},   // glyphs, first picture font
    {1121, 11, 1056, 96, 11},   // glyphs, second picture font
    {1122, 32, 44, 2, 22},      // next preset
    {1123, 32, 44, 2, 22},      // previous preset
    {1124, 300, 300, 1, 300},   // about screen
};

}  // namespace

const BitmapInfo* findBitmapInfo(int id) {
  if (id < kFirstBitmapId || id > kLastBitmapId) return nullptr;
  return &kBitmaps[id - kFirstBitmapId];
}
