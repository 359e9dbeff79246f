#include "plugin/model/HvUniEngine.h"

namespace {

constexpr int kHeldNoteSlots = 4;

}  // namespace

HvUniEngine::HvUniEngine() : systemInfo(kHeldNoteSlots, nullptr, nullptr) {}

void HvUniEngine::process(float** /*inputs*/, float** /*outputs*/, int /*frames*/) {}

void HvUniEngine::setParameter(int /*index*/, float /*value*/) {}

void HvUniEngine::reset() {}

void HvUniEngine::start() { reset(); }

void HvUniEngine::stop() { reset(); }

void HvUniEngine::idle() {}

void HvUniEngine::setOption(int /*option*/, int /*value*/) {}

float HvUniEngine::getParameter(int /*index*/) { return 0.0f; }

void HvUniEngine::spareHook1(int /*first*/, int /*second*/) {}
void HvUniEngine::spareHook2(int /*first*/, int /*second*/) {}
void HvUniEngine::spareHook3(int /*first*/, int /*second*/) {}
void HvUniEngine::spareHook4(int /*first*/, int /*second*/) {}
void HvUniEngine::spareHook5(int /*first*/, int /*second*/) {}
