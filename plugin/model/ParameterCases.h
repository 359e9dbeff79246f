#pragma once
// The parameter entry's table of cases: one entry per internal index 0..585
// saying how the received value is turned into the record's value and
// integer (the shared forms), how the editor is told, and which further
// action of the plug-in runs (the derivations and follow-ups of the index's
// group). Each index group registers its own cases; the table is built once
// and only read afterwards.

#include <array>
#include <cstdint>

class HvUniClient;

/** How a case derives the record's value and integer from the received value v. */
enum class ParameterForm : uint8_t {
  inert,       ///< not handled: the entry returns at once and changes nothing
  plain,       ///< integer := trunc(v); the engine reads the normalised value itself
  switchForm,  ///< integer := trunc(min(2v, 1)), value := integer
  choice,      ///< integer := min(trunc(factor · v), last), value := integer
  page,        ///< integer := trunc(min(factor · v + 0.001, factor − 1)), value := integer
  quantised,   ///< value := trunc(factor · v) · step, integer := trunc(value)
  perStep,     ///< no record: the action writes one lane step at `editStep`
};

/** How a case tells the editor. */
enum class EditorNotice : uint8_t {
  silent,         ///< not at all
  redrawRequest,  ///< the editor's redraw request
  laneView,       ///< the dirty bit of the lane view whose tag is the index, while the editor is open
};

/** A case's further work: derivations, calls into the engine's updates, follow-up dispatches. */
using ParameterAction = void (HvUniClient::*)(int index, float value);

/** One case. */
struct ParameterCase {
  ParameterForm form = ParameterForm::inert;
  EditorNotice notice = EditorNotice::silent;
  /** The notice comes before the action (lane commands: the press redraws, the release runs). */
  bool noticeFirst = false;
  /** The action runs only for a value of exactly 0.0 (a command on its button's release). */
  bool actsOnRelease = false;
  float factor = 0.0f;  ///< choice, page, quantised: N or K
  float step = 0.0f;    ///< quantised: the step q
  int32_t last = 0;     ///< choice: the highest index
  ParameterAction action = nullptr;

  bool handled() const { return form != ParameterForm::inert; }
};

/** Number of internal indices. */
inline constexpr int kParameterIndexCount = 586;

/** The table the registration functions fill. */
class ParameterCaseTable {
 public:
  /** The case of `index` (0..585). */
  const ParameterCase& operator[](int index) const { return cases_[static_cast<std::size_t>(index)]; }
  ParameterCase& operator[](int index) { return cases_[static_cast<std::size_t>(index)]; }

  /** Plain form, with `notice`. */
  void plain(int index, EditorNotice notice = EditorNotice::silent);
  /** Switch form, with `notice`. */
  void onOff(int index, EditorNotice notice = EditorNotice::silent);
  /** Switch form for every index first..last. */
  void onOffRange(int first, int last, EditorNotice notice = EditorNotice::silent);
  /** Choice form over `count` choices. */
  void choice(int index, int count, EditorNotice notice = EditorNotice::silent);
  /** Choice with its own factor and highest index (min(trunc(factor · v), last)). */
  void scaledChoice(int index, float factor, int last, EditorNotice notice = EditorNotice::silent);
  /** Page form over `pages` pages; page switches and selectors. */
  void page(int index, int pages, EditorNotice notice);
  /** Quantised form trunc(factor · v) · step. */
  void quantised(int index, float factor, float step, EditorNotice notice = EditorNotice::silent);
  /** A lane command: switch form, redraw request first, its action only on exactly 0.0. */
  void command(int index);
  /** A per-step lane index: no record, the lane view's notice. */
  void perStep(int index);
  /** Attaches the index's action (its group's derivations and follow-ups). */
  void attach(int index, ParameterAction action) { (*this)[index].action = action; }

 private:
  std::array<ParameterCase, kParameterIndexCount> cases_{};
};
