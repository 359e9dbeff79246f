#include "tests/support/EditorRig.h"

#include <cstdlib>
#include <new>
#include <stdexcept>

#include "editor/BitmapCache.h"
#include "foundation/HvZone.h"
#include "editor/window/InstallPelkorEditor.h"
#include "host/AdapterIdentity.h"
#include "tests/support/SurfaceProbes.h"
#include "tests/support/WidgetRig.h"
#include "widgets/controls/HvDisplay.h"

namespace testing_support {
namespace {

WindowSectionList rigSections;

PluginEditor* makeRigEditor(AudioEffect* effect) { return new (std::nothrow) HvUniClientEditor(effect, rigSections); }

}  // namespace

EditorRig::EditorRig() : EditorRig(pelkorWindowSections()) {}

EditorRig::EditorRig(WindowSectionList sections, const PlugInFactory* factory) {
  rigSections = sections;
  usePlugInFactory(factory);
  previousFactory_ = setPluginEditorFactory(&makeRigEditor);
  previousMaker_ = win::setWindowMaker(&maker_);
  host_ = std::make_unique<RtasHost>();
  if (host_->open() != kRtasNoError) throw std::runtime_error("the module did not open");
  hosted_ = addProcess();
}

EditorRig::~EditorRig() {
  host_.reset();
  usePlugInFactory(nullptr);
  win::setWindowMaker(previousMaker_);
  setPluginEditorFactory(previousFactory_);
}

RtasHostedProcess* EditorRig::addProcess() {
  RtasHostedProcess* process = host_->createInitializedProcess(kStereoTypeId);
  if (process == nullptr || !process->givePort({0, 0, 702, 1000})) throw std::runtime_error("no process or no port");
  return process;
}

HvRTASWrapperProcess& EditorRig::wrapper() const { return *dynamic_cast<HvRTASWrapperProcess*>(hosted_->process()); }

HvUniClient& EditorRig::plugin() const { return *wrapper().plugIn(); }

HvUniClientEditor& EditorRig::editor() const { return *dynamic_cast<HvUniClientEditor*>(wrapper().editor()); }

HeadlessWindow* EditorRig::window() const { return HeadlessWindowMaker::headlessWindowOf(wrapper().childWindow()); }

CMouseEventResult EditorRig::click(CCoord x, CCoord y, long buttons) {
  const CMouseEventResult result = window()->press(x, y, buttons);
  window()->release(x, y);
  return result;
}

CMouseEventResult EditorRig::drag(CPoint from, CPoint to, long buttons) {
  const CMouseEventResult result = window()->press(from.x, from.y, buttons);
  CPoint at = from;
  while (at.x != to.x || at.y != to.y) {
    at.x += at.x < to.x ? 1 : at.x > to.x ? -1 : 0;
    at.y += at.y < to.y ? 1 : at.y > to.y ? -1 : 0;
    window()->move(at.x, at.y);
  }
  window()->release(to.x, to.y);
  return result;
}

void EditorRig::idle(int passes) {
  for (int i = 0; i < passes; ++i) {
    host_->runCycle(kRtasFixedBlock);
    hosted_->idleView();
  }
}

CColor EditorRig::meanColour(const CRect& rect) const { return testing_support::meanColour(surface(), rect); }

bool EditorRig::regionIs(const CRect& rect, CColor colour, int tolerance) const {
  return nearColour(meanColour(rect), colour, tolerance);
}

int EditorRig::frameShownIn(const CRect& rect, long stripId, int frameHeight, CColor ground) const {
  const CBitmap* strip = BitmapCache::instance().get(stripId);
  if (strip == nullptr) return -1;
  return testing_support::frameShownIn(surface(), rect, *strip, frameHeight, ground);
}

HvControl* EditorRig::controlOf(long tag) const {
  HvFrame* shown = frame();
  if (shown == nullptr) return nullptr;
  for (long i = 0; i < shown->getNbViews(); ++i) {
    auto* control = dynamic_cast<HvControl*>(shown->getView(i));
    if (control != nullptr && control->getTag() == tag) return control;
  }
  return nullptr;
}

std::string EditorRig::infoLineAt(CCoord x, CCoord y) {
  move(x, y);
  idle(6);
  std::string text;
  int shown = 0;
  HvFrame* f = frame();
  for (long i = 0; i < f->getNbViews(); ++i) {
    auto* display = dynamic_cast<HvDisplay*>(f->getView(i));
    if (display == nullptr || !display->isVisibleOnPage()) continue;
    const CRect& r = display->getViewSize();
    if (r.top != 24 || r.bottom != 35) continue;
    ++shown;
    text = display->getText() + display->valueText();
  }
  return shown > 1 ? "<several>" : text;
}

std::vector<float> EditorRig::laneRow(HvTableXY& lane) {
  std::vector<float> values;
  for (int i = 0; i < lane.getCount(); ++i) values.push_back(lane.getStepInRow(i, lane.getCurrentRow()));
  return values;
}

void EditorRig::setLaneStep(HvTableXY& lane, int step, float value) {
  lane.setStepInRow(step, lane.getCurrentRow(), value);
}

std::vector<float> EditorRig::lineSteps(const HvStepLine& line) {
  std::vector<float> steps;
  for (int i = 0; i < line.getSteps(); ++i) steps.push_back(line.getStep(i));
  return steps;
}

std::pair<int, int> EditorRig::zoneRange(const HvZoneHandlerInterface& zones) {
  const std::vector<HvZone*>* list = zones.zoneList();
  if (list == nullptr || list->empty() || list->front() == nullptr) return {-1, -1};
  return {list->front()->getLow(), list->front()->getHigh()};
}

}  // namespace testing_support
