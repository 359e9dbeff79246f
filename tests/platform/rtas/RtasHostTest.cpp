#include <gtest/gtest.h>

#include <atomic>
#include <cstdint>
#include <cstring>
#include <random>
#include <string>
#include <thread>
#include <vector>

#include "platform/rtas/ChunkRecordFrame.h"
#include "platform/rtas/ModuleEntry.h"
#include "platform/rtas/RtasHost.h"
#include "platform/win/AlignedHeap.h"
#include "platform/win/WindowClasses.h"
#include "platform/win/Windows.h"
#include "tests/platform/rtas/FakeAdapter.h"
#include "tests/support/TempDir.h"

namespace fake {
namespace {

class HostSide : public ::testing::Test {
 protected:
  void SetUp() override {
    record() = {};
    host = std::make_unique<RtasHost>();
    ASSERT_EQ(host->open(), kRtasNoError);
  }
  void TearDown() override { host.reset(); }

  FakeProcess* fakeOf(RtasHostedProcess* hosted) { return dynamic_cast<FakeProcess*>(hosted->process()); }

  std::unique_ptr<RtasHost> host;
};

TEST_F(HostSide, ReadsBackTheGroupAndItsTypesStereoFirst) {
  ASSERT_NE(host->group(), nullptr);
  EXPECT_EQ(host->group()->manufacturerName(), "Fake Maker");
  const std::vector<CEffectType*> types = host->effectTypes();
  ASSERT_EQ(types.size(), 2u);
  EXPECT_EQ(types[0]->getTypeId(), kStereoType);
  EXPECT_EQ(types[1]->getTypeId(), kMonoType);
  EXPECT_EQ(host->findType(kMonoType), types[1]);
  EXPECT_EQ(host->findType(fourCharCode("None")), nullptr);
  EXPECT_EQ(host->createProcess(fourCharCode("None")), nullptr);
}

TEST_F(HostSide, CreatesInitialisesAndDestroysProcesses) {
  host->setSampleRate(96000);
  RtasHostedProcess* stereo = host->createProcess(kStereoType);
  ASSERT_NE(stereo, nullptr);
  EXPECT_FALSE(stereo->process()->isInitialized());
  EXPECT_EQ(fakeOf(stereo)->sampleRateAtConstruction, 96000);
  EXPECT_EQ(stereo->initialize(), kRtasNoError);
  EXPECT_EQ(stereo->controlCount(), 3);
  RtasHostedProcess* mono = host->createInitializedProcess(kMonoType);
  ASSERT_NE(mono, nullptr);
  EXPECT_EQ(mono->inputChannels(), 1);
  EXPECT_EQ(mono->outputChannels(), 1);
  EXPECT_EQ(mono->input(1), nullptr);
  EXPECT_EQ(host->processes(), (std::vector<RtasHostedProcess*>{stereo, mono}));
  host->destroyProcess(stereo);
  EXPECT_EQ(record().processesDeleted, 1);
  EXPECT_EQ(host->processes(), std::vector<RtasHostedProcess*>{mono});
  EXPECT_EQ(host->close(), kRtasNoError);
  EXPECT_EQ(record().processesDeleted, 2) << "the last close ends the instances";
  EXPECT_TRUE(host->processes().empty());
}

TEST_F(HostSide, ACycleRendersEveryProcessAndMovesTheRunningTransport) {
  RtasHostedProcess* stereo = host->createInitializedProcess(kStereoType);
  RtasHostedProcess* mono = host->createInitializedProcess(kMonoType);
  for (int i = 0; i < 32; ++i) {
    stereo->input(0)[i] = static_cast<float>(i);
    stereo->input(1)[i] = static_cast<float>(-i);
    mono->input(0)[i] = 0.5f * static_cast<float>(i);
  }
  host->setPosition(1000);
  host->setPlaying(true);
  ASSERT_EQ(host->runCycle(32), kRtasNoError);
  EXPECT_EQ(stereo->output(1)[31], -31.0f);
  EXPECT_EQ(mono->output(0)[31], 15.5f);
  EXPECT_EQ(host->transport().playingPosition, 1032) << "moved once per cycle, not once per process";
  host->setPlaying(false);
  EXPECT_EQ(host->transport().stoppedPosition, 1032) << "a stopped transport stands where it ran to";
  ASSERT_EQ(host->runCycle(32), kRtasNoError);
  EXPECT_EQ(host->transport().playingPosition, 1032);

  EXPECT_EQ(host->runCycle(64), kRtasErrorBadBlock) << "fixed blocks";
  host->allowVariableBlocks(true);
  EXPECT_EQ(host->runCycle(64), kRtasNoError);
  EXPECT_EQ(fakeOf(stereo)->lastFrames, 64);
  EXPECT_EQ(stereo->render(kRtasLargestBlock + 1), kRtasErrorBadBlock);
}

TEST_F(HostSide, TheSessionSettingsReachTheLibrary) {
  host->setTempo(133.0);
  host->setMeter(7, 8);
  host->setHostDispatch(false);
  EXPECT_EQ(host->transport().tempo, 133.0);
  EXPECT_EQ(host->transport().meterNumerator, 7);
  EXPECT_EQ(host->transport().meterDenominator, 8);
  EXPECT_FALSE(HostConnection::get().hostDispatch());
  EXPECT_EQ(host->sampleRate(), 44100);
}

TEST_F(HostSide, MidiFromASecondThreadWhileTheHostRendersComesBackOnceEach) {
  RtasHostedProcess* process = host->createInitializedProcess(kStereoType);
  constexpr int kPackets = 3000;
  std::atomic<bool> done{false};
  std::thread sender([&] {
    for (int i = 0; i < kPackets; ++i) process->deliverMidi(makeMidiPacket(0xB0, static_cast<std::uint8_t>(i & 0x7F), static_cast<std::uint8_t>(i >> 7)));
    done = true;
  });
  std::vector<MidiPacket> out;
  while (!done) {
    ASSERT_EQ(host->runCycle(32), kRtasNoError);
    for (const MidiPacket& p : process->drainMidiOutput()) out.push_back(p);
  }
  sender.join();
  ASSERT_EQ(host->runCycle(32), kRtasNoError);
  for (const MidiPacket& p : process->drainMidiOutput()) out.push_back(p);
  ASSERT_EQ(out.size(), static_cast<std::size_t>(kPackets));
  for (int i = 0; i < kPackets; ++i) ASSERT_EQ(out[static_cast<std::size_t>(i)].bytes[1] | (out[static_cast<std::size_t>(i)].bytes[2] << 7), i);
  EXPECT_EQ(process->droppedMidiOutput(), 0u);
  EXPECT_EQ(process->deliverMidi(kMidiDeliveryConnected, nullptr), 1) << "any kind is delivered";
}

TEST_F(HostSide, ControlsAreReadAndSetThroughTheProcess) {
  RtasHostedProcess* process = host->createInitializedProcess(kStereoType);
  EXPECT_EQ(process->controlValue(2), INT32_MIN);
  EXPECT_FALSE(process->controlValue(4).has_value());
  ASSERT_EQ(process->setControl(2, 77), kRtasNoError);
  EXPECT_EQ(fakeOf(process)->setControlCalls, std::vector<long>{2}) << "through the process's own override";
  EXPECT_EQ(process->controlValue(2), 77);
  EXPECT_EQ(process->setControl(9, 1), kRtasErrorBadControl);

  const HostText name = process->controlName(1, 8);
  EXPECT_EQ(name.text, "MastrByp");
  EXPECT_TRUE(name.terminated);
  EXPECT_TRUE(name.guardsIntact);
  EXPECT_EQ(process->controlName(2, 31).text, "Gain");
  EXPECT_EQ(process->valueText(1, CPluginControl_OnOff::kOn, 31).text, "On");
  EXPECT_EQ(process->valueText(3, -5, 31).text, "-5");
  EXPECT_EQ(process->parseText(1, "on"), CPluginControl_OnOff::kOn);
  EXPECT_EQ(process->parseText(2, "12"), 12);
  EXPECT_EQ(process->control(1)->getNumSteps(), 2);
  EXPECT_EQ(process->controlName(9, 8).text, "");
}

TEST_F(HostSide, AGuardedTextShowsWritesBeyondTheLimit) {
  const HostText full = readHostText(4, [](char* buffer, long limit) { std::memcpy(buffer, "Pelk", static_cast<std::size_t>(limit)); });
  EXPECT_EQ(full.text, "Pelk");
  EXPECT_TRUE(full.terminated) << "the host's zeroed byte behind maxChars";
  EXPECT_TRUE(full.guardsIntact);
  const HostText over = readHostText(4, [](char* buffer, long) { std::memcpy(buffer, "50.00 %", 8); });
  EXPECT_FALSE(over.guardsIntact);
  EXPECT_FALSE(over.terminated);
}

TEST_F(HostSide, TheControlLogIsKeptPerProcess) {
  RtasHostedProcess* first = host->createInitializedProcess(kStereoType);
  RtasHostedProcess* second = host->createInitializedProcess(kMonoType);
  first->process()->postControlChange(2, 5);
  second->process()->touchControl(3);
  EXPECT_EQ(host->controlLog().size(), 4u);
  EXPECT_EQ(first->controlLog().size(), 3u);
  EXPECT_EQ(second->controlLog(), (std::vector<ControlLogEntry>{{second->process(), ControlEvent::touch, 3, 0}}));
  host->clearControlLog();
  EXPECT_TRUE(host->controlLog().empty());
}

TEST_F(HostSide, OneStateGivesOneRecordThatRestoresIntoANewProcess) {
  RtasHostedProcess* saver = host->createInitializedProcess(kStereoType);
  fakeOf(saver)->state = {9, 8, 7, 6, 5, 4, 3};
  EXPECT_EQ(saver->ownChunkId(), kChunk);
  const ChunkSave first = saver->saveChunk(kChunk);
  ASSERT_TRUE(first) << first.failure;
  EXPECT_EQ(first.record, makeChunkRecord(kChunk, fakeOf(saver)->state)) << "size word, id, zeros, data";
  EXPECT_EQ(first.record.size(), 63u);
  EXPECT_EQ(saver->saveChunk(kChunk).record, first.record);

  RtasHostedProcess* restorer = host->createInitializedProcess(kMonoType);
  ASSERT_EQ(restorer->restoreChunk(kChunk, first.record), "");
  EXPECT_EQ(fakeOf(restorer)->state, fakeOf(saver)->state);
  EXPECT_EQ(restorer->saveChunk(kChunk).record, first.record) << "re-saves byte for byte";
  ASSERT_EQ(saver->restoreChunk(kChunk, first.record), "") << "and into the same process";

  fakeOf(saver)->state.clear();
  const ChunkSave empty = saver->saveChunk(kChunk);
  ASSERT_TRUE(empty);
  EXPECT_EQ(empty.record, makeChunkRecord(kChunk, {})) << "the library's default: an empty record";
}

TEST_F(HostSide, ChunkFilesRoundTripAndFailuresSayWhy) {
  testing_support::TempDir dir;
  RtasHostedProcess* saver = host->createInitializedProcess(kStereoType);
  fakeOf(saver)->state = {1, 2, 3};
  ASSERT_EQ(saver->saveChunkToFile(kChunk, dir.file("session.chunk")), "");
  const std::string bytes = testing_support::readFile(dir.file("session.chunk"));
  EXPECT_EQ(bytes.size(), 59u);
  EXPECT_EQ(static_cast<unsigned char>(bytes[0]), 59) << "size word = file length";

  RtasHostedProcess* restorer = host->createInitializedProcess(kStereoType);
  ASSERT_EQ(restorer->restoreChunkFromFile(kChunk, dir.file("session.chunk")), "");
  EXPECT_EQ(fakeOf(restorer)->state, fakeOf(saver)->state);

  EXPECT_NE(restorer->restoreChunkFromFile(kChunk, dir.file("missing")), "");
  EXPECT_EQ(saver->saveChunkToFile(kChunk, dir.file("no/such/folder/x")), "cannot be written");
  EXPECT_NE(saver->saveChunk(fourCharCode("Othr")).failure, "") << "an undeclared chunk";
}

TEST_F(HostSide, BadRecordsNeverReachTheProcess) {
  RtasHostedProcess* process = host->createInitializedProcess(kStereoType);
  fakeOf(process)->state = {42};
  const std::vector<std::uint8_t> good = makeChunkRecord(kChunk, {1, 2, 3, 4});
  struct Case {
    const char* what;
    std::vector<std::uint8_t> record;
    const char* reasonStart;
  };
  std::vector<std::uint8_t> truncated(good.begin(), good.begin() + 40);
  std::vector<std::uint8_t> wrongSize = good;
  wrongSize[0] = 61;
  std::vector<std::uint8_t> otherId = makeChunkRecord(fourCharCode("Othr"), {1, 2, 3, 4});
  std::vector<std::uint8_t> dirtyHeader = good;
  dirtyHeader[20] = 1;
  std::mt19937 random(7);
  std::vector<std::uint8_t> noise(200);
  for (auto& b : noise) b = static_cast<std::uint8_t>(random());
  const Case cases[] = {
      {"truncated", truncated, "truncated"},
      {"wrong size word", wrongSize, "size word 61"},
      {"other chunk id", otherId, "chunk id 'Othr'"},
      {"header not ours", dirtyHeader, "not a chunk record"},
      {"random bytes", noise, "size word"},
      {"empty", {}, "truncated"},
  };
  for (const Case& c : cases) {
    const std::string reason = process->restoreChunk(kChunk, c.record);
    EXPECT_EQ(reason.rfind(c.reasonStart, 0), 0u) << c.what << ": " << reason;
    EXPECT_EQ(fakeOf(process)->state, std::vector<std::uint8_t>{42}) << c.what;
  }
}

TEST_F(HostSide, RawRecordsCarryTheBytesHeldAsTheirCapacity) {
  RtasHostedProcess* process = host->createInitializedProcess(kStereoType);
  std::vector<std::uint8_t> overstated = makeChunkRecord(kChunk, {5, 6});
  overstated[0] = 200;  // the size word claims more than the record holds
  ASSERT_EQ(process->setChunkRecord(kChunk, overstated), kRtasNoError);
  EXPECT_EQ(fakeOf(process)->state, (std::vector<std::uint8_t>{5, 6})) << "the fake keeps to the bytes held";
  ASSERT_EQ(process->setChunkRecord(kChunk, {0x0A, 0, 0, 0}), kRtasNoError) << "a record shorter than its header";
  EXPECT_EQ(fakeOf(process)->state, (std::vector<std::uint8_t>{5, 6}));
  EXPECT_EQ(process->setChunkRecord(fourCharCode("Othr"), overstated), kRtasErrorUnknownChunk);
}

TEST_F(HostSide, RehearsedMidiFailures) {
  host->failNextMidiRegistrations(1);
  RtasHostedProcess* noMidi = host->createInitializedProcess(kStereoType);
  EXPECT_TRUE(noMidi->midiNodes().empty());
  EXPECT_EQ(noMidi->deliverMidi(makeMidiPacket(0x90, 60, 1)), 0);

  host->failNextOutputNodeActivations(1);
  RtasHostedProcess* noOutput = host->createInitializedProcess(kStereoType);
  ASSERT_EQ(noOutput->midiNodes().size(), 1u);
  EXPECT_FALSE(noOutput->midiNodes()[0].output);

  host->failNextMidiUnregistrations(1);
  host->destroyProcess(noOutput);
  EXPECT_EQ(record().lastUnregistration, kRtasErrorMidiSystem);
  RtasHostedProcess* fine = host->createInitializedProcess(kStereoType);
  host->destroyProcess(fine);
  EXPECT_EQ(record().lastUnregistration, kRtasNoError);
}

TEST_F(HostSide, RehearsedPlugInAllocationFailureGivesNoProcess) {
  host->failNextPlugInAllocations(1);
  EXPECT_EQ(host->createProcess(kStereoType), nullptr);
  EXPECT_TRUE(host->processes().empty());
  EXPECT_NE(host->createProcess(kStereoType), nullptr) << "the next allocation succeeds";
}

TEST_F(HostSide, TheWindowClassIsRegisteredOncePerModuleAgainAfterAFailureAndGoneAtExit) {
  win::clearWindowCalls();
  host->failNextWindowClassRegistrations(1);
  host->createProcess(kStereoType);
  EXPECT_EQ(windowClassAtom(), 0u);
  host->createProcess(kStereoType);
  EXPECT_NE(windowClassAtom(), 0u) << "the next process tries again";
  host->createProcess(kMonoType);
  auto registrations = [] {
    int n = 0;
    for (const win::WindowCall& call : win::windowCalls()) n += call.kind == win::WindowCallKind::registerClass;
    return n;
  };
  EXPECT_EQ(registrations(), 2);
  EXPECT_TRUE(win::isWindowClassRegistered(kWindowClass, moduleInstance()));
  host->close();
  EXPECT_TRUE(win::isWindowClassRegistered(kWindowClass, moduleInstance())) << "closing is not unloading";
  host.reset();
  EXPECT_FALSE(win::isWindowClassRegistered(kWindowClass, moduleInstance()));
  EXPECT_EQ(win::windowCalls().back().kind, win::WindowCallKind::unregisterClass);
  EXPECT_EQ(windowClassAtom(), 0u);
}

TEST(HostSideAlone, OneHostAtATime) {
  RtasHost first;
  EXPECT_THROW(RtasHost second, std::logic_error);
}

}  // namespace
}  // namespace fake

namespace fake {
namespace {

TEST_F(HostSide, GivesAndTakesAPortOverAHostWindowOfItsOwn) {
  RtasHostedProcess* hosted = host->createInitializedProcess(kStereoType);
  ASSERT_NE(hosted, nullptr);
  EXPECT_EQ(hosted->viewRect(), (RtasRect{})) << "the process names no size";
  EXPECT_FALSE(hosted->drawView(nullptr)) << "the process makes no custom view";

  ASSERT_TRUE(hosted->givePort({-10, -20, 692, 980}, true, "Host"));
  const win::HWND window = hosted->portWindow();
  win::WindowDescription description;
  ASSERT_TRUE(win::windowDescription(window, description));
  EXPECT_EQ(description.width, 1000);
  EXPECT_EQ(description.height, 702);
  EXPECT_EQ(description.title, "Host");
  EXPECT_EQ(description.parent, nullptr);
  const HostPort* port = hosted->process()->getViewPort();
  ASSERT_NE(port, nullptr);
  EXPECT_EQ(port->bounds, (RtasRect{-10, -20, 692, 980}));
  EXPECT_EQ(port->window, window);

  ASSERT_TRUE(hosted->givePort({0, 0, 10, 10}, false));
  EXPECT_FALSE(win::IsWindow(window)) << "the first port was taken away with its window";
  EXPECT_EQ(hosted->process()->getViewPort()->window, nullptr);
  hosted->takePort();
  EXPECT_EQ(hosted->process()->getViewPort(), nullptr);
  EXPECT_FALSE(hosted->hasPort());

  win::failNextWindowCalls(win::WindowCallKind::createWindow, 1);
  EXPECT_FALSE(hosted->givePort({0, 0, 10, 10}));
  EXPECT_FALSE(hosted->hasPort());
  EXPECT_EQ(hosted->process()->getViewPort(), nullptr);
}

}  // namespace
}  // namespace fake
