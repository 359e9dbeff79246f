// The parameter entry's cases of the sequencer's own settings among
// 319..396: play switch, trigger mode, step resolution, pattern chain,
// loop-bar mode, recording mode and the switches kept for the editor.

#include "plugin/HvUniClient.h"

void HvUniClient::registerSequencerCases(ParameterCaseTable& table) {
  constexpr EditorNotice kRedraw = EditorNotice::redrawRequest;

  table.onOff(319);         // play
  table.choice(325, 3);     // trigger mode
  table.choice(330, 10);    // step resolution
  table.onOffRange(332, 333, kRedraw);
  table.page(344, 2, kRedraw);
  table.attach(344, &HvUniClient::switchPage);
  table.choice(353, 6);     // pattern-chain speed
  table.onOffRange(355, 356, kRedraw);
  table.onOff(357);         // pattern chain on/off
  table.plain(358);         // direct pattern pick (mouse area)
  table.choice(363, 6);     // pitch group playback mode
  table.page(367, 2, kRedraw);  // loop-bar mode: global or individual
  table.attach(367, &HvUniClient::sequencerSettingCase);
  table.onOff(369);         // loop-bar mode button, forwarded to 367
  table.attach(369, &HvUniClient::forwardSwitchChange);
  table.onOff(373);
  table.onOffRange(374, 375, kRedraw);  // controller-map load and save
  table.onOffRange(378, 379);           // "Ignore", "LOCK_ASSIGN"
  table.onOffRange(385, 386, kRedraw);
  table.onOff(387);         // transposition mode
  table.onOff(396);         // recording mode

  // The engine's follow-ups: timing, chain speed and pick, transposition and recording modes.
  for (int index : {319, 325, 330, 353, 358, 387, 396}) table.attach(index, &HvUniClient::sequencerSettingCase);
}
