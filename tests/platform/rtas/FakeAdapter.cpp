#include "tests/platform/rtas/FakeAdapter.h"

#include <algorithm>
#include <cstring>
#include <new>
#include <stdexcept>
#include <string>

#include "platform/rtas/DigiExt.h"
#include "platform/rtas/ModuleEntry.h"
#include "platform/win/AlignedHeap.h"
#include "platform/win/WindowClasses.h"

namespace fake {

ModuleRecord& record() {
  static ModuleRecord instance;
  return instance;
}

namespace {

win::ATOM classAtom = 0;

win::LRESULT fakeWindowProc(win::HWND window, win::UINT message, win::WPARAM wParam, win::LPARAM lParam) {
  return win::DefWindowProcA(window, message, wParam, lParam);
}

// Once per module; a failed registration is tried again by the next process.
void registerWindowClass() {
  if (classAtom != 0) return;
  win::WNDCLASSEXA description{};
  description.cbSize = sizeof(description);
  description.style = win::CS_HREDRAW | win::CS_VREDRAW;
  description.lpfnWndProc = &fakeWindowProc;
  description.hInstance = moduleInstance();
  description.lpszClassName = kWindowClass;
  classAtom = win::RegisterClassExA(&description);
}

void atModuleExit() {
  ++record().exitWorkRuns;
  if (classAtom != 0) win::UnregisterClassA(kWindowClass, moduleInstance());
  classAtom = 0;
}
ModuleExitWork exitWork(&atModuleExit);

CEffectProcess* buildProcess(bool stereo) {
  if (record().procedureThrows) throw std::runtime_error("no process");
  if (record().procedureAnswersNull) return nullptr;
  void* memory = win::alignedMalloc(sizeof(FakePlugIn), alignof(FakePlugIn));
  if (memory == nullptr) return nullptr;
  return new FakeProcess(stereo, new (memory) FakePlugIn);
}

}  // namespace

FakeGroup::FakeGroup() {
  defineManufacturer("Fake Maker", fourCharCode("FkMk"));
  defineProductNames(kNames, 4242);
  addGroupCode(14);
  ++record().groupsCreated;
}

FakeGroup::~FakeGroup() { ++record().groupsDeleted; }

void FakeGroup::createEffectTypes() {
  struct TypeSpec {
    FourCharCode id;
    long format;
    CreateProcessProc proc;
  };
  for (const TypeSpec& spec : {TypeSpec{kStereoType, kStemFormatStereo, &createStereoProcess},
                               TypeSpec{kMonoType, kStemFormatMono, &createMonoProcess}}) {
    auto* type = new CEffectTypeRTAS(spec.id, kProduct, 2048);
    type->defineTypeNames(kNames);
    type->defineAttributes(6);
    type->defineStemFormats(spec.format, spec.format, 0);
    type->addTypeCode(8);
    type->addTypeCode(48);
    type->defineCreateProcessProc(spec.proc);
    addEffectType(type);
  }
}

unsigned windowClassAtom() { return classAtom; }

FakeProcess::FakeProcess(bool isStereo, FakePlugIn* plugInObject) : stereo(isStereo), plugIn(plugInObject) {
  declareChunk(kChunk, "Fake Data", -152);
  registerWindowClass();
  sampleRateAtConstruction = getProcessGroup() != nullptr ? getProcessGroup()->getSampleRate() : -1;
  ++record().processesCreated;
}

FakeProcess::~FakeProcess() {
  if (input != nullptr) input->activate(0, 0);
  midiUnregistration = unregisterMidi();
  record().lastUnregistration = midiUnregistration;
  plugIn->~FakePlugIn();
  win::alignedFree(plugIn);
  delete input;
  delete output;
  delete transport;
  ++record().processesDeleted;
}

void FakeProcess::effectInit() {
  defineMasterBypassControl(addControl(new CPluginControl_OnOff(fourCharCode("bypa"), "Master Bypass\nMastrByp\nMByp\nByp",
                                                                false, true)));
  addControl(new FakeParameterControl(2, "Gain\nGn"));
  addControl(new FakeParameterControl(3, "Pan\nPn"));
  midiRegistration = registerMidi();
  if (midiRegistration != kRtasNoError || getEffectType() == nullptr) return;
  unsigned char name[64] = {};
  getEffectType()->getName(63, name);
  digiExtLengthPrefixedToZeroTerminated(name);
  input = new CEffectMIDIDirectDeliveryNode(this, reinterpret_cast<const char*>(name), &FakeProcess::midiInput, this);
  input->activate(1, 0);
  transport = new CEffectMIDITransport(this);
  const std::string outputName = std::string(reinterpret_cast<const char*>(name)) + " MIDI";
  output = new CEffectMIDIRTASBufferedOutputNode(this, outputName.c_str(), 8192);
  outputActivation = output->activate(65535);
  if (outputActivation != kRtasNoError) {
    delete output;
    output = nullptr;
  }
}

void FakeProcess::midiInput(long kind, const MidiPacket* packet, void* context) {
  auto* self = static_cast<FakeProcess*>(context);
  if (kind >= 0 && kind < 3) ++self->deliveriesByKind[static_cast<std::size_t>(kind)];
  if (kind != kMidiDeliveryPacket || packet == nullptr) return;
  const std::size_t written = self->ringWritten_.load(std::memory_order_relaxed);
  if (written - self->ringRead_.load(std::memory_order_acquire) >= kRing) return;
  self->ring_[written % kRing] = *packet;
  self->ringWritten_.store(written + 1, std::memory_order_release);
}

void FakeProcess::renderAudio(float** inputs, float** outputs, long frames) {
  const int channels = stereo ? 2 : 1;
  lastFrames = frames;
  lastInputPointers = static_cast<int>(std::count_if(inputs, inputs + kRtasChannelSlots, [](float* p) { return p != nullptr; }));
  lastOutputPointers =
      static_cast<int>(std::count_if(outputs, outputs + kRtasChannelSlots, [](float* p) { return p != nullptr; }));
  lastSlotsBeyondChannelsNull = std::all_of(inputs + channels, inputs + kRtasChannelSlots, [](float* p) { return p == nullptr; }) &&
                                std::all_of(outputs + channels, outputs + kRtasChannelSlots, [](float* p) { return p == nullptr; });
  lastFirstInput = inputs[0];
  for (int c = 0; c < channels; ++c) std::copy(inputs[c], inputs[c] + frames, outputs[c]);
  if (clobberArrays) {
    inputs[1] = inputs[0];
    outputs[1] = outputs[0];
  }
  const std::size_t written = ringWritten_.load(std::memory_order_acquire);
  std::size_t read = ringRead_.load(std::memory_order_relaxed);
  for (; read != written; ++read) {
    MidiPacket packet = ring_[read % kRing];
    packet.deltaFrames = 0;
    if (output != nullptr) output->appendPacket(packet);
  }
  ringRead_.store(read, std::memory_order_release);
}

RtasResult FakeProcess::setControlValue(long control, std::int32_t value) {
  setControlCalls.push_back(control);
  return CProcess::setControlValue(control, value);
}

RtasResult FakeProcess::getChunkSize(FourCharCode chunkId, long* size) {
  if (chunkId != kChunk || size == nullptr) return CProcess::getChunkSize(chunkId, size);
  *size = static_cast<long>(state.size() + SessionChunkRecord::kHeaderBytes);
  return kRtasNoError;
}

RtasResult FakeProcess::getChunk(FourCharCode chunkId, SessionChunkRecord* chunk) {
  if (chunkId != kChunk || chunk == nullptr || state.empty()) return CProcess::getChunk(chunkId, chunk);
  if (state.size() > chunk->dataCapacity()) return kRtasErrorChunkTooSmall;
  std::memcpy(chunk->data(), state.data(), state.size());
  chunk->setSizeWord(static_cast<std::uint32_t>(state.size() + SessionChunkRecord::kHeaderBytes));
  return kRtasNoError;
}

RtasResult FakeProcess::setChunk(FourCharCode chunkId, SessionChunkRecord* chunk) {
  if (chunkId != kChunk || chunk == nullptr) return CProcess::setChunk(chunkId, chunk);
  const std::size_t held = std::min<std::size_t>(chunk->sizeWord(), chunk->capacity());
  if (held <= SessionChunkRecord::kHeaderBytes) return kRtasNoError;
  state.assign(chunk->data(), chunk->data() + (held - SessionChunkRecord::kHeaderBytes));
  return kRtasNoError;
}

CEffectProcess* createStereoProcess() { return buildProcess(true); }

CEffectProcess* createMonoProcess() { return buildProcess(false); }

}  // namespace fake

CProcessGroupInterface* createProcessGroup() {
  if (fake::record().factoryAnswersNull) return nullptr;
  return new fake::FakeGroup();
}
