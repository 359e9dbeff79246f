// The parameter entry's cases of the global, transport and performance
// indices 0..16 and 36..81: pitch and MIDI output, swing, gate, the
// performance switches, the modulation switches, page, targets and toggles.

#include "plugin/HvUniClient.h"

void HvUniClient::registerGlobalCases(ParameterCaseTable& table) {
  constexpr EditorNotice kRedraw = EditorNotice::redrawRequest;

  table.choice(0, 49);  // root key, MIDI note 36 + choice
  table.choice(1, 34);  // scale
  table.choice(2, 5);   // MIDI output octave
  table.choice(3, 25);  // MIDI output transpose
  table.quantised(4, 100.0f, 0.01f);  // swing in hundredths
  table.attach(4, &HvUniClient::sequencerSettingCase);
  table.onOff(5, kRedraw);            // gate-time switch
  // Master gate time in steps of 1/4000: the floats just below 4000 and nearest 0.00025.
  table.quantised(6, 3999.999755859375f, 0.0002500000118743628f);
  table.onOff(7, kRedraw);  // velocity gate
  table.plain(8);           // velocity threshold
  table.onOff(9, kRedraw);  // looper
  table.choice(10, 7);      // looper length, 2..8 steps
  table.onOff(11, kRedraw); // slowdown
  table.plain(12);          // slowdown rate
  table.onOff(13, kRedraw); // retrigger
  table.onOff(14, kRedraw); // half speed
  table.onOff(15);          // manual step
  table.attach(15, &HvUniClient::sequencerSettingCase);
  table.onOff(16, kRedraw); // mute

  // Gate-time multiplier: trunc(14 v) into a table of 15 factors.
  table.scaledChoice(36, 14.0f, 14);
  table.onOffRange(37, 45);  // all modulations, then the eight track switches

  table.page(46, 16, kRedraw);  // modulation-track page
  table.attach(46, &HvUniClient::switchPage);

  for (int index = 48; index <= 55; ++index) table.choice(index, 130);  // modulation targets
  table.onOffRange(56, 71, kRedraw);  // modulation-page toggles
  table.choice(80, 8);                // modulation-track selector

  for (int index : {0, 1, 2, 3, 6, 7, 8, 10, 12, 13, 36, 37, 38, 39, 40, 41, 42, 43, 44, 45, 48, 49, 50, 51, 52, 53,
                    54, 55, 80}) {
    table.attach(index, &HvUniClient::globalSettingCase);
  }
  // The retrigger redraws before it draws its new restart part.
  table[13].noticeFirst = true;
}
