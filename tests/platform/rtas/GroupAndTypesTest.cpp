#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/platform/rtas/ModuleFixture.h"

namespace fake {
namespace {

using GroupAndTypes = ModuleFixture;

std::string lengthPrefixed(const unsigned char* text) { return std::string(reinterpret_cast<const char*>(text + 1), text[0]); }

TEST_F(GroupAndTypes, TheGroupTellsWhoMadeThePlugInAndWhatItIsCalled) {
  CEffectGroup* group = openGroup();
  ASSERT_NE(group, nullptr);
  EXPECT_EQ(group->manufacturerName(), "Fake Maker");
  EXPECT_EQ(group->manufacturerId(), fourCharCode("FkMk"));
  EXPECT_EQ(group->productNames(), kNames);
  EXPECT_EQ(group->productNumber(), 4242);
  EXPECT_EQ(group->groupCodes(), std::vector<long>{14});
  unsigned char name[64];
  group->getProductName(8, name);
  EXPECT_EQ(lengthPrefixed(name), "PassThru");
  group->getManufacturerName(4, name);
  EXPECT_EQ(lengthPrefixed(name), "Fake");
}

TEST_F(GroupAndTypes, TypesAreCreatedOnceWhenFirstAskedForInTheirOrder) {
  CEffectGroup* group = openGroup();
  ASSERT_EQ(group->getNumTypes(), 2);
  ASSERT_EQ(group->getNumTypes(), 2) << "asking again creates none";
  auto* stereo = dynamic_cast<CEffectTypeRTAS*>(group->getType(0));
  auto* mono = dynamic_cast<CEffectTypeRTAS*>(group->getType(1));
  ASSERT_NE(stereo, nullptr);
  ASSERT_NE(mono, nullptr);
  EXPECT_EQ(group->getType(2), nullptr);
  EXPECT_EQ(group->getType(-1), nullptr);

  EXPECT_EQ(stereo->getTypeId(), kStereoType);
  EXPECT_EQ(mono->getTypeId(), kMonoType);
  for (const CEffectTypeRTAS* type : {stereo, mono}) {
    EXPECT_EQ(type->getProductId(), kProduct);
    EXPECT_EQ(type->getCategory(), 2048);
    EXPECT_EQ(type->getAttributes(), 6);
    EXPECT_EQ(type->typeCodes(), (std::vector<long>{8, 48}));
    EXPECT_EQ(type->typeNames(), kNames);
    EXPECT_EQ(type->getSideFormat(), 0);
  }
  EXPECT_EQ(stereo->inputChannels(), 2);
  EXPECT_EQ(stereo->outputChannels(), 2);
  EXPECT_EQ(mono->getInputFormat(), kStemFormatMono);
  EXPECT_EQ(mono->inputChannels(), 1);
  EXPECT_EQ(mono->outputChannels(), 1);
}

TEST_F(GroupAndTypes, ATypeNameForALengthLimitComesLengthPrefixed) {
  CProcessType* type = openGroup()->getType(0);
  struct Case {
    long limit;
    const char* expected;
  };
  for (const Case& c : {Case{63, "Pass Through"}, Case{11, "PassThru"}, Case{4, "Pass"}, Case{3, "Pas"}, Case{0, ""}}) {
    unsigned char name[64];
    std::fill(std::begin(name), std::end(name), 0xEE);
    type->getName(c.limit, name);
    EXPECT_EQ(lengthPrefixed(name), c.expected) << "limit " << c.limit;
    EXPECT_EQ(name[1 + name[0]], 0xEE) << "no terminator follows the characters";
  }
}

TEST_F(GroupAndTypes, CreatingAProcessRunsTheTypesProcedureAndBindsTheProcessToTheType) {
  CEffectGroup* group = openGroup();
  HostConnection::get().setSampleRate(48000);
  auto* process = dynamic_cast<FakeProcess*>(group->getType(1)->createProcess());
  ASSERT_NE(process, nullptr);
  EXPECT_FALSE(process->stereo);
  EXPECT_EQ(process->getProcessType(), group->getType(1));
  EXPECT_EQ(process->getEffectType(), group->getType(1));
  EXPECT_EQ(process->sampleRateAtConstruction, 48000) << "the group answers while the process is constructed";
  EXPECT_FALSE(process->isInitialized());
  EXPECT_EQ(process->initializeEffect(), kRtasNoError);
  EXPECT_EQ(process->initializeEffect(), kRtasErrorAlreadyInitialized) << "effectInit runs once";
  EXPECT_EQ(process->getNumControls(), 1 + kParameterControls);
}

TEST_F(GroupAndTypes, AProcedureWithoutAProcessGivesNoneAndNothingIsThrownAcross) {
  CEffectGroup* group = openGroup();
  record().procedureAnswersNull = true;
  EXPECT_EQ(group->getType(0)->createProcess(), nullptr);
  record().procedureAnswersNull = false;
  record().procedureThrows = true;
  EXPECT_EQ(group->getType(0)->createProcess(), nullptr);
  EXPECT_TRUE(moduleProcesses().empty());
  CEffectTypeRTAS bare(fourCharCode("Bare"), kProduct, 0);
  EXPECT_EQ(bare.createProcess(), nullptr) << "a type without a procedure";
}

}  // namespace
}  // namespace fake
