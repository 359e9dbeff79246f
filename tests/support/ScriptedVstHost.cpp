#include "tests/support/ScriptedVstHost.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <set>

#include "platform/vst/VstOpcodes.h"
#include "platform/vst/VstText.h"

namespace testing_support {

namespace {

thread_local ScriptedVstHost* innermostHost = nullptr;

// The hosts alive in the process: a record's hostContext may still name a
// host that is gone (the host never writes into a record it may outlive).
std::mutex liveHostsMutex;
std::set<const ScriptedVstHost*> liveHosts;

bool isLive(const void* host) {
  std::lock_guard<std::mutex> lock(liveHostsMutex);
  return liveHosts.count(static_cast<const ScriptedVstHost*>(host)) != 0;
}

}  // namespace

void PrintTo(const HostRequest& request, std::ostream* out) {
  *out << "{opcode " << request.opcode << ", index " << request.index << ", value " << request.value
       << ", ptr " << request.ptr << ", opt " << request.opt << "}";
}

VstMidiEvent RecordedEventList::midiEvent(std::size_t i) const {
  static_assert(sizeof(VstMidiEvent) == sizeof(VstEvent));
  VstMidiEvent midi{};
  if (i < events.size() && events[i]) std::memcpy(&midi, &*events[i], sizeof midi);
  return midi;
}

ScriptedVstHost::ScriptedVstHost() : outer_(innermostHost) {
  innermostHost = this;
  std::lock_guard<std::mutex> lock(liveHostsMutex);
  liveHosts.insert(this);
}

ScriptedVstHost::~ScriptedVstHost() {
  // The effect may be gone already: its record is not touched.
  {
    std::lock_guard<std::mutex> lock(liveHostsMutex);
    liveHosts.erase(this);
  }
  if (innermostHost == this) innermostHost = outer_;
}

VstIntPtr ScriptedVstHost::hostCallback(AEffect* effect, VstInt32 opcode, VstInt32 index,
                                        VstIntPtr value, void* ptr, float opt) {
  ScriptedVstHost* host = innermostHost;
  if (effect != nullptr && effect->hostContext != nullptr && isLive(effect->hostContext)) {
    host = static_cast<ScriptedVstHost*>(effect->hostContext);
  }
  if (host == nullptr) {
    ADD_FAILURE() << "host callback (opcode " << opcode << ") with no scripted host to answer it";
    return 0;
  }
  return host->answer(effect, opcode, index, value, ptr, opt);
}

VstIntPtr ScriptedVstHost::answer(AEffect* effect, VstInt32 opcode, VstInt32 index,
                                  VstIntPtr value, void* ptr, float opt) {
  std::lock_guard<std::mutex> lock(mutex_);
  calls_.push_back({effect, opcode, index, value, ptr, opt, currentBlock_});
  switch (opcode) {
    case audioMasterGetVendorString:
    case audioMasterGetProductString: {
      const std::optional<std::string>& text =
          opcode == audioMasterGetVendorString ? vendorAnswer : productAnswer;
      if (!text || ptr == nullptr) return 0;
      // Both host texts have the same size; a longer script is cut as a host would.
      static_assert(kVstVendorStringBytes == kVstProductStringBytes);
      copyVstText(static_cast<char*>(ptr), kVstVendorStringBytes, text->c_str());
      return 1;
    }
    case audioMasterGetCurrentProcessLevel:
      return processLevel;
    case audioMasterGetTime: {
      const std::optional<VstTimeInfo>* scripted = &timeInfoOtherwise;
      if (currentBlock_ >= 0 && static_cast<std::size_t>(currentBlock_) < timeInfoByBlock.size()) {
        scripted = &timeInfoByBlock[currentBlock_];
      }
      if (!scripted->has_value()) return 0;
      servedTime_ = **scripted;
      return reinterpret_cast<VstIntPtr>(&servedTime_);
    }
    case audioMasterProcessEvents: {
      const auto* list = static_cast<const VstEvents*>(ptr);
      RecordedEventList copy{currentBlock_, list == nullptr ? 0 : list->numEvents, {}};
      for (VstInt32 i = 0; list != nullptr && i < list->numEvents; ++i) {
        const VstEvent* event = list->events[i];
        if (event == nullptr) {
          copy.events.emplace_back(std::nullopt);
        } else {
          copy.events.emplace_back(*event);
        }
      }
      sentEvents_.push_back(std::move(copy));
      return processEventsAnswer;
    }
    default:
      return 0;
  }
}

std::vector<RecordedHostCall> ScriptedVstHost::calls() const {
  std::lock_guard<std::mutex> lock(mutex_);
  return calls_;
}

std::vector<RecordedHostCall> ScriptedVstHost::callsWith(VstInt32 opcode) const {
  std::vector<RecordedHostCall> matching;
  for (const RecordedHostCall& call : calls()) {
    if (call.opcode == opcode) matching.push_back(call);
  }
  return matching;
}

std::vector<RecordedEventList> ScriptedVstHost::sentEvents() const {
  std::lock_guard<std::mutex> lock(mutex_);
  return sentEvents_;
}

void ScriptedVstHost::clearRecords() {
  std::lock_guard<std::mutex> lock(mutex_);
  calls_.clear();
  sentEvents_.clear();
}

void ScriptedVstHost::attach(AEffect* effect) {
  detach();
  effect_ = effect;
  if (effect_ != nullptr) effect_->hostContext = this;
}

void ScriptedVstHost::detach() {
  if (effect_ != nullptr && effect_->hostContext == this) effect_->hostContext = nullptr;
  effect_ = nullptr;
}

VstIntPtr ScriptedVstHost::dispatch(VstInt32 opcode, VstInt32 index, VstIntPtr value, void* ptr,
                                    float opt) {
  if (effect_ == nullptr || effect_->dispatcher == nullptr) {
    ADD_FAILURE() << "dispatch (opcode " << opcode << ") without an attached effect";
    return 0;
  }
  return effect_->dispatcher(effect_, opcode, index, value, ptr, opt);
}

void ScriptedVstHost::setParameter(VstInt32 index, float value) {
  if (effect_ == nullptr || effect_->setParameter == nullptr) {
    ADD_FAILURE() << "setParameter without an attached effect";
    return;
  }
  effect_->setParameter(effect_, index, value);
}

float ScriptedVstHost::getParameter(VstInt32 index) {
  if (effect_ == nullptr || effect_->getParameter == nullptr) {
    ADD_FAILURE() << "getParameter without an attached effect";
    return 0.0f;
  }
  return effect_->getParameter(effect_, index);
}

void ScriptedVstHost::processBlock(float** inputs, float** outputs, VstInt32 frames) {
  if (effect_ == nullptr || effect_->processReplacing == nullptr) {
    ADD_FAILURE() << "processBlock without an attached effect";
    return;
  }
  {
    std::lock_guard<std::mutex> lock(mutex_);
    if (currentBlock_ >= 0) {
      ADD_FAILURE() << "processBlock while block " << currentBlock_ << " is still running";
      return;
    }
    currentBlock_ = blocksRun_;
  }
  effect_->processReplacing(effect_, inputs, outputs, frames);
  std::lock_guard<std::mutex> lock(mutex_);
  currentBlock_ = -1;
  ++blocksRun_;
}

int ScriptedVstHost::blocksRun() const {
  std::lock_guard<std::mutex> lock(mutex_);
  return blocksRun_;
}

void ScriptedVstHost::showAboutScreen() {
  if (effect_ != nullptr && effect_->showAboutScreen != nullptr) effect_->showAboutScreen(effect_);
}

void ScriptedVstHost::openManual() {
  if (effect_ != nullptr && effect_->openManual != nullptr) effect_->openManual(effect_);
}

bool ScriptedVstHost::editorWantsKeyboard() {
  return effect_ != nullptr && effect_->editorWantsKeyboard != nullptr &&
         effect_->editorWantsKeyboard(effect_);
}

TextAnswer ScriptedVstHost::askText(VstInt32 opcode, VstInt32 index, VstIntPtr value,
                                    std::size_t bytes) {
  GuardedBuffer buffer(bytes);
  TextAnswer result;
  result.answer = dispatch(opcode, index, value, buffer.data());
  result.text = buffer.text();
  result.terminated = buffer.terminated();
  result.guardsIntact = buffer.guardsIntact();
  return result;
}

TextAnswer ScriptedVstHost::parameterName(VstInt32 index) {
  return askText(effGetParamName, index, 0, kVstParameterNameBytes);
}

TextAnswer ScriptedVstHost::parameterLabel(VstInt32 index) {
  return askText(effGetParamLabel, index, 0, kVstParameterLabelBytes);
}

TextAnswer ScriptedVstHost::parameterDisplay(VstInt32 index) {
  return askText(effGetParamDisplay, index, 0, kVstParameterDisplayBytes);
}

TextAnswer ScriptedVstHost::programName() {
  return askText(effGetProgramName, 0, 0, kVstProgramNameBytes);
}

TextAnswer ScriptedVstHost::programNameIndexed(VstInt32 category, VstInt32 index) {
  return askText(effGetProgramNameIndexed, index, category, kVstProgramNameBytes);
}

TextAnswer ScriptedVstHost::effectName() {
  return askText(effGetEffectName, 0, 0, kVstEffectNameBytes);
}

TextAnswer ScriptedVstHost::vendorString() {
  return askText(effGetVendorString, 0, 0, kVstVendorStringBytes);
}

TextAnswer ScriptedVstHost::productString() {
  return askText(effGetProductString, 0, 0, kVstProductStringBytes);
}

template <class Properties>
PropertiesAnswer<Properties> ScriptedVstHost::askProperties(VstInt32 opcode, VstInt32 index) {
  GuardedBuffer buffer(sizeof(Properties));
  PropertiesAnswer<Properties> result;
  result.answer = dispatch(opcode, index, 0, buffer.data());
  std::memcpy(&result.properties, buffer.data(), sizeof(Properties));
  result.guardsIntact = buffer.guardsIntact();
  return result;
}

PropertiesAnswer<VstParameterProperties> ScriptedVstHost::parameterProperties(VstInt32 index) {
  return askProperties<VstParameterProperties>(effGetParameterProperties, index);
}

PropertiesAnswer<VstPinProperties> ScriptedVstHost::outputProperties(VstInt32 index) {
  return askProperties<VstPinProperties>(effGetOutputProperties, index);
}

std::optional<ERect> ScriptedVstHost::editorRect() {
  ERect* rect = nullptr;
  if (dispatch(effEditGetRect, 0, 0, &rect) == 0 || rect == nullptr) return std::nullopt;
  return *rect;
}

}  // namespace testing_support
