// The parameter entry's cases of the synthesizer switch, the pages and the
// settings (486..521, 545..585).

#include "plugin/HvUniClient.h"

void HvUniClient::registerSettingsCases(ParameterCaseTable& table) {
  constexpr EditorNotice kRedraw = EditorNotice::redrawRequest;

  table.onOff(486);       // trigger source
  table.choice(487, 5);   // MIDI input octave shift
  table.choice(493, 6);   // key sync
  table.onOffRange(495, 496, kRedraw);
  for (int index : {499, 504, 509}) table.choice(index, 6);  // playback modes
  table.page(513, 2, kRedraw);  // synthesizer on/off (a selector, no page switch)
  table.attach(513, &HvUniClient::applySynthSwitch);
  table.onOff(517);             // page button, forwarded to 518
  table.attach(517, &HvUniClient::forwardSwitchChange);
  table.page(518, 2, kRedraw);  // synthesizer or settings page
  table.attach(518, &HvUniClient::switchPage);
  table.onOff(547, kRedraw);    // about
  table.plain(548);             // top key of the on-screen keyboard (mouse area)
  table.plain(551);             // the on-screen keyboard's key
  table.onOff(555);             // recording
  table.onOffRange(557, 560, kRedraw);
  table.onOff(563);             // MIDI-learn menu
  table.onOff(565, kRedraw);    // about
  table.onOff(571);             // synthesizer front switch, forwarded to 513
  table.attach(571, &HvUniClient::forwardSwitchChange);
  table.plain(572);             // random minimum
  table.plain(575);             // random maximum
  table.page(578, 2, kRedraw);  // keyboard mode
  table.attach(578, &HvUniClient::switchPage);
  table.onOff(579, kRedraw);
  table.choice(581, 14);        // MIDI-file length
  table.onOff(585);             // keyboard-mode front switch, forwarded to 578
  table.attach(585, &HvUniClient::forwardSwitchChange);

  for (int index : {486, 487, 493, 548, 551, 555, 572, 575, 578, 581}) {
    table.attach(index, &HvUniClient::settingsCase);
  }
}
