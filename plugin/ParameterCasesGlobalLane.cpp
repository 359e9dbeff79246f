// The parameter entry's cases of the five global lane commands (536..539,
// 544). Unlike the per-group commands they check on every call which of the
// five switches changed, so their action runs on press and release alike.

#include "plugin/HvUniClient.h"

void HvUniClient::registerGlobalLaneCases(ParameterCaseTable& table) {
  for (int index : {536, 537, 538, 539, 544}) {
    table.onOff(index, EditorNotice::redrawRequest);
    table[index].noticeFirst = true;
  }
}
