#include "plugin/model/ParameterCases.h"

void ParameterCaseTable::plain(int index, EditorNotice notice) {
  ParameterCase& c = (*this)[index];
  c.form = ParameterForm::plain;
  c.notice = notice;
}

void ParameterCaseTable::onOff(int index, EditorNotice notice) {
  ParameterCase& c = (*this)[index];
  c.form = ParameterForm::switchForm;
  c.notice = notice;
}

void ParameterCaseTable::onOffRange(int first, int last, EditorNotice notice) {
  for (int index = first; index <= last; ++index) onOff(index, notice);
}

void ParameterCaseTable::choice(int index, int count, EditorNotice notice) {
  scaledChoice(index, static_cast<float>(count), count - 1, notice);
}

void ParameterCaseTable::scaledChoice(int index, float factor, int last, EditorNotice notice) {
  ParameterCase& c = (*this)[index];
  c.form = ParameterForm::choice;
  c.notice = notice;
  c.factor = factor;
  c.last = last;
}

void ParameterCaseTable::page(int index, int pages, EditorNotice notice) {
  ParameterCase& c = (*this)[index];
  c.form = ParameterForm::page;
  c.notice = notice;
  c.factor = static_cast<float>(pages);
}

void ParameterCaseTable::quantised(int index, float factor, float step, EditorNotice notice) {
  ParameterCase& c = (*this)[index];
  c.form = ParameterForm::quantised;
  c.notice = notice;
  c.factor = factor;
  c.step = step;
}

void ParameterCaseTable::command(int index) {
  ParameterCase& c = (*this)[index];
  c.form = ParameterForm::switchForm;
  c.notice = EditorNotice::redrawRequest;
  c.noticeFirst = true;
  c.actsOnRelease = true;
}

void ParameterCaseTable::perStep(int index) {
  ParameterCase& c = (*this)[index];
  c.form = ParameterForm::perStep;
  c.notice = EditorNotice::laneView;
}
