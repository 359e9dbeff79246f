// The target list as data.

#include "editor/window/TargetNames.h"

namespace {

constexpr const char* kTargets1[] = {"Banksel", "Modulation", "Breath", "Ctrl3",  "Foot",
                                     "Portamento", "Dataentry", "Volume", "Balance", "Ctrl9"};
constexpr const char* kTargets11[] = {"pan",     "Expression", "Genpurp 1", "Genpurp 2", "Genpurp 3", "Genpurp 4",
                                      "Ctrl 16", "Ctrl 17",    "Ctrl 18",   "Ctrl 19",   "Ctrl 20"};
constexpr const char* kTargets21[] = {"ctrl 21", "Ctrl 22", "Ctrl 23", "Ctrl 24", "Ctrl 25",
                                      "Ctrl 26", "Ctrl 27", "Ctrl 28", "Ctrl 29", "Ctrl 30"};
constexpr const char* kTargets31[] = {"ctrl 31",        "Banksel LSB",   "Modulation LSB", "Breath LSB",
                                      "Foot LSB",       "Portamento LSB", "Dataentry LSB", "Volume LSB",
                                      "Balance LSB",    "Ctrl 40"};
constexpr const char* kTargets41[] = {"pan LSB", "Expression LSB", "Ctrl 43", "Ctrl 44", "Ctrl 45",
                                      "Ctrl 46", "Ctrl 47",        "Ctrl 48", "Ctrl 49", "Ctrl 50"};
constexpr const char* kTargets51[] = {"ctrl 51", "Ctrl 52", "Ctrl 53", "Ctrl 54", "Ctrl 55",
                                      "Ctrl 56", "Ctrl 57", "Ctrl 58", "Ctrl 59", "Ctrl 60"};
constexpr const char* kTargets61[] = {"Ctrl 61", "Ctrl 62", "Ctrl 63", "Sustain", "PortaOnOff",
                                      "Sostenuto", "Soft",  "Legato",  "Hold",    "Soundvar"};
constexpr const char* kTargets71[] = {"harmonique", "Release", "Attack",  "Cutoff",  "Ctrl 75",
                                      "Ctrl 76",    "Ctrl 77", "Ctrl 78", "Ctrl 79", "Genpurp 5"};
constexpr const char* kTargets81[] = {"genpurp 6", "Genpurp 7", "Genpurp 8", "Portactrl", "Ctrl 85",
                                      "Ctrl 86",   "Ctrl 87",   "Ctrl 88",   "Ctrl 89",   "Ctrl 90"};
constexpr const char* kTargets91[] = {"extFx1 Depth", "ExtFx2 Depth", "ExtFx3 Depth", "ExtFx4 Depth",
                                      "ExtFx5 Depth", "Datainc",      "Datadec",      "Nrpn LSB",
                                      "Nrpn MSB",     "Rpn LSB"};
constexpr const char* kTargets101[] = {"rpn MSB",  "Ctrl 102", "Ctrl 103", "Ctrl 104", "Ctrl 105",
                                       "Ctrl 106", "Ctrl 107", "Ctrl 108", "Ctrl 109", "Ctrl 110"};
constexpr const char* kTargets111[] = {"ctrl 111", "Ctrl 112", "Ctrl 113", "Ctrl 114", "Ctrl 115",
                                       "Ctrl 116", "Ctrl 117", "Ctrl 118", "Ctrl 119", "All snd off"};
constexpr const char* kTargets121[] = {"reset ctrl", "Localctrl", "All note off", "Omni ON",       "Omni OFF",
                                       "Mono ON",    "Poly ON",   "aftertouch",   "program change"};

const std::array<TargetGroup, 13> kGroups{{
    {"Controllers 1-10 ", kTargets1},
    {"Controllers 11-20", kTargets11},
    {"Controllers 21-30", kTargets21},
    {"Controllers 31-40", kTargets31},
    {"Controllers 41-50", kTargets41},
    {"Controllers 51-60", kTargets51},
    {"Controllers 61-70", kTargets61},
    {"Controllers 71-80", kTargets71},
    {"Controllers 81-90", kTargets81},
    {"Controllers 91-100", kTargets91},
    {"Controllers 101-110", kTargets101},
    {"Controllers 111-120", kTargets111},
    {"Controllers 121-129", kTargets121},
}};

}  // namespace

const std::array<TargetGroup, 13>& modulationTargetGroups() { return kGroups; }
