#include <gtest/gtest.h>

#include "host/AdapterIdentity.h"
#include "host/EffectRegistry.h"
#include "host/HvRTASWrapperGroup.h"
#include "host/WrapperWindowClass.h"
#include "platform/rtas/ModuleEntry.h"
#include "platform/win/WindowClasses.h"
#include "tests/host/AdapterFixture.h"

namespace adapter_tests {
namespace {

using GroupAndTypes = AdapterTest;

TEST_F(GroupAndTypes, TheGroupSaysWhoMadeThePlugInAndWhatItIsCalled) {
  EXPECT_EQ(makeEffectNames(), std::string("Pelkor\nPelkor\nPelk"));
  EXPECT_EQ(makeEffectNames().size(), 18u);
  CEffectGroup* group = host->group();
  ASSERT_NE(dynamic_cast<HvRTASWrapperGroup*>(group), nullptr);
  EXPECT_NE(dynamic_cast<CEffectGroupMIDI*>(group), nullptr);
  EXPECT_EQ(group->manufacturerName(), "Halvardsoft");
  EXPECT_EQ(group->manufacturerId(), fourCharCode("HaSo"));
  EXPECT_EQ(group->productNames(), "Pelkor\nPelkor\nPelk");
  EXPECT_EQ(group->productNumber(), 0x10601);
  EXPECT_EQ(group->groupCodes(), std::vector<long>{14});
}

TEST_F(GroupAndTypes, StereoThenMonoDifferOnlyInIdStemsAndProcedure) {
  const std::vector<CEffectType*> types = host->effectTypes();
  ASSERT_EQ(types.size(), 2u);
  struct Expected {
    FourCharCode id;
    long stems;
    CreateProcessProc procedure;
  };
  const Expected expected[] = {{fourCharCode("HvSt"), 1, &createStereoProcess},
                               {fourCharCode("HvMo"), 0, &createMonoProcess}};
  for (std::size_t i = 0; i < 2; ++i) {
    SCOPED_TRACE(i);
    CEffectType* type = types[i];
    EXPECT_NE(dynamic_cast<CEffectTypeRTAS*>(type), nullptr);
    EXPECT_EQ(type->getTypeId(), expected[i].id);
    EXPECT_EQ(type->getProductId(), fourCharCode("HVPK"));
    EXPECT_EQ(type->getCategory(), 2048);
    EXPECT_EQ(type->typeNames(), "Pelkor\nPelkor\nPelk");
    EXPECT_EQ(type->getAttributes(), 6);
    EXPECT_EQ(type->getInputFormat(), expected[i].stems);
    EXPECT_EQ(type->getOutputFormat(), expected[i].stems);
    EXPECT_EQ(type->getSideFormat(), 0);
    EXPECT_EQ(type->typeCodes(), (std::vector<long>{8, 48}));
    EXPECT_EQ(type->createProcessProc(), expected[i].procedure);
  }
}

TEST_F(GroupAndTypes, EachTypeBuildsOneProcessAndOnePlugInPerInstance) {
  RtasHostedProcess* a = host->createProcess(fourCharCode("HvSt"));
  RtasHostedProcess* b = host->createProcess(fourCharCode("HvMo"));
  ASSERT_NE(wrapperOf(a), nullptr);
  ASSERT_NE(wrapperOf(b), nullptr);
  EXPECT_TRUE(wrapperOf(a)->isStereo());
  EXPECT_FALSE(wrapperOf(b)->isStereo());
  EXPECT_NE(wrapperOf(a)->plugIn(), wrapperOf(b)->plugIn());
  EXPECT_EQ(reinterpret_cast<std::uintptr_t>(wrapperOf(a)->plugIn()) % 32, 0u) << "the plug-in is 32-byte aligned";
  EXPECT_EQ(wrapperOf(a)->effect(), wrapperOf(a)->plugIn()->getAeffect());
  EXPECT_EQ(wrapperOf(a)->declaredChunks().size(), 1u);
  EXPECT_EQ(wrapperOf(a)->declaredChunks()[0].id, fourCharCode("HVPK"));
  EXPECT_EQ(wrapperOf(a)->declaredChunks()[0].description, "Halvardsoft Audio Plugin Data");
  EXPECT_EQ(wrapperOf(a)->declaredChunks()[0].options, -152);
}

TEST_F(GroupAndTypes, APlugInThatCannotBeAllocatedGivesNoProcess) {
  host->failNextPlugInAllocations(1);
  EXPECT_EQ(host->createProcess(fourCharCode("HvSt")), nullptr);
  EXPECT_TRUE(moduleProcesses().empty());
  EXPECT_NE(host->createProcess(fourCharCode("HvSt")), nullptr) << "the next try succeeds";
}

TEST_F(GroupAndTypes, APlugInThatThrowsWhileSettingUpGivesNoProcessAndLeavesNoEntry) {
  ProbeClient::failRateSetUp.store(true);
  EXPECT_EQ(host->createProcess(fourCharCode("HvMo")), nullptr);
  EXPECT_TRUE(moduleProcesses().empty());
  EXPECT_EQ(EffectRegistry::count(), 0u);
}

TEST_F(GroupAndTypes, TheWindowClassIsRegisteredOncePerModuleAgainAfterAFailureAndGoneAtExit) {
  win::clearWindowCalls();
  host->failNextWindowClassRegistrations(1);
  host->createProcess(fourCharCode("HvSt"));
  EXPECT_EQ(WrapperWindowClass::instance().atom(), 0) << "the failed try keeps no atom";
  host->createProcess(fourCharCode("HvSt"));
  host->createProcess(fourCharCode("HvMo"));
  int registrations = 0;
  for (const win::WindowCall& call : win::windowCalls()) {
    if (call.kind == win::WindowCallKind::registerClass) ++registrations;
  }
  EXPECT_EQ(registrations, 2) << "the failure, then the one registration";
  ASSERT_NE(WrapperWindowClass::instance().atom(), 0);
  EXPECT_TRUE(win::isWindowClassRegistered("RTASWRAPPERCLASS", moduleInstance()));

  const win::WNDCLASSEXA& d = WrapperWindowClass::instance().description();
  EXPECT_EQ(d.cbSize, sizeof(win::WNDCLASSEXA));
  EXPECT_EQ(d.style, 3u);
  EXPECT_EQ(d.lpfnWndProc, &wrapperWindowProc);
  EXPECT_EQ(d.cbClsExtra, 0);
  EXPECT_EQ(d.cbWndExtra, 0);
  EXPECT_EQ(d.hInstance, moduleInstance());
  EXPECT_NE(d.hIcon, nullptr);
  EXPECT_NE(d.hCursor, nullptr);
  EXPECT_NE(d.hbrBackground, nullptr);
  EXPECT_EQ(d.lpszMenuName, nullptr);
  EXPECT_STREQ(d.lpszClassName, "RTASWRAPPERCLASS");
  EXPECT_EQ(d.hIconSm, nullptr);

  host->close();
  EXPECT_TRUE(win::isWindowClassRegistered("RTASWRAPPERCLASS", moduleInstance()))
      << "the last process going does not unregister it";
  moduleExit();
  EXPECT_FALSE(win::isWindowClassRegistered("RTASWRAPPERCLASS", moduleInstance()));
  EXPECT_EQ(WrapperWindowClass::instance().atom(), 0);
}

TEST_F(GroupAndTypes, TheWindowProcedureAnswersCreationAndSizeItself) {
  win::clearWindowCalls();
  EXPECT_EQ(wrapperWindowProc(nullptr, win::WM_CREATE, 0, 0), 0);
  EXPECT_EQ(wrapperWindowProc(nullptr, win::WM_SIZE, 0, 0), 0);
  EXPECT_TRUE(win::windowCalls().empty());
  wrapperWindowProc(nullptr, 0x000F, 1, 2);
  ASSERT_EQ(win::windowCalls().size(), 1u);
  EXPECT_EQ(win::windowCalls()[0].kind, win::WindowCallKind::defWindowProc);
  EXPECT_EQ(win::windowCalls()[0].argument, 0x000Fu);
}

}  // namespace
}  // namespace adapter_tests
