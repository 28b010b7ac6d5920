/*
 * Tests a client's data manager system through its public calls: its state on creation, what a
 * change of printer ID discards, and how it answers numbered messages. Each test builds its own
 * system, so nothing carries over between tests. The message tests go through
 * onDataManagerMessage, which takes a word and a block whose header states the block's size. One
 * bit of the word selects the release form of a message.
 */
#include <YULDDataManager/YULDDataManager.h>
#include <gtest/gtest.h>

#include <cstring>

#include "engine/DataManager.h"
#include "interface/ConverterSystem.h"
#include "interface/OpenerSystem.h"
#include "interface/PDESystem.h"

namespace {

std::shared_ptr<CQOLYPTDataManagerSystem> newSystem() {
  return CQOLYPTDataManagerSystem::create<CQOLYPTPDESystem>();
}

}  // namespace

TEST(DataManagerSystem, StartsWithEveryFieldNone) {
  // All three elements are spelled as pointers to the base type, since a braced list in a range
  // for needs a single element type.
  for (const auto& system : {newSystem(),
                             std::shared_ptr<CQOLYPTDataManagerSystem>(
                                 CQOLYPTDataManagerSystem::create<CQOLYPTOpenerSystem>()),
                             std::shared_ptr<CQOLYPTDataManagerSystem>(
                                 CQOLYPTDataManagerSystem::create<CQOLYPTConverterSystem>())}) {
    ASSERT_TRUE(system);
    EXPECT_FALSE(system->printerID());
    EXPECT_FALSE(system->inkSet());
    EXPECT_FALSE(system->specifyLanguageCode());
    EXPECT_EQ(system->clientInfo(), 0);
    EXPECT_EQ(system->dataManager(), nullptr);
    EXPECT_EQ(system->zLKSupportFramework(), nullptr);
    // The resource bundle object is made on first use and kept.
    auto* bundle = system->dataManagerWrapperBundle();
    EXPECT_NE(bundle, nullptr);
    EXPECT_EQ(system->dataManagerWrapperBundle(), bundle);
  }
}

TEST(DataManagerSystem, OnlyAnotherPrinterIDDropsTheDataManager) {
  auto system = newSystem();
  auto dataManager = std::make_shared<CQOLYPTDataManager>();

  // The first printer ID counts as a change.
  system->setDataManager(dataManager);
  EXPECT_EQ(system->setPrinterID("P1"), kNoErr);
  EXPECT_EQ(system->dataManager(), nullptr);

  // Set again because the first ID dropped it. The same ID, now passed as a std::string, must
  // leave the pointer in place.
  system->setDataManager(dataManager);
  EXPECT_EQ(system->setPrinterID(std::string("P1")), kNoErr);
  EXPECT_EQ(system->dataManager(), dataManager);

  EXPECT_EQ(system->setPrinterID("P2"), kNoErr);
  EXPECT_EQ(system->dataManager(), nullptr);
  EXPECT_EQ(system->printerID(), "P2");

  CQOLYPTAttributeAnalyzeManager* analyser = system->attributeAnalyzeManager();
  ASSERT_NE(analyser, nullptr);
  // Clearing the ID is a change too, from P2 to none, so it drops the manager just as a new ID
  // does.
  system->setDataManager(dataManager);
  EXPECT_EQ(system->setPrinterID(std::nullopt), kNoErr);
  EXPECT_EQ(system->attributeAnalyzeManager(), analyser);  // survives a change of printer
  EXPECT_EQ(system->dataManager(), nullptr);
  EXPECT_FALSE(system->printerID());
}

TEST(DataManagerSystem, InkSetAndLanguageDoNotReachTheDataManager) {
  auto system = newSystem();
  auto dataManager = std::make_shared<CQOLYPTDataManager>();
  // The ID has to come before the manager: set afterwards, it would count as a change and drop it.
  system->setPrinterID("P1");
  system->setDataManager(dataManager);
  EXPECT_EQ(system->setInkSet("Photo"), kNoErr);
  EXPECT_EQ(system->setSpecifyLanguageCode("de"), kNoErr);
  EXPECT_EQ(system->inkSet(), "Photo");
  EXPECT_EQ(system->specifyLanguageCode(), "de");
  EXPECT_EQ(system->dataManager(), dataManager);
}

TEST(DataManagerSystem, NumbersOutsideTheTableLeaveTheBlockAlone) {
  auto system = newSystem();
  YDMTerminateBlock block;
  // A nonzero fill makes a stray write show up in the memcmp below, even a write of zeros. The
  // size field is then made valid for this block type.
  std::memset(&block, 0x5A, sizeof block);
  block.header.structureSize = sizeof block;
  // 1002 is the Converter's; a print dialog context does not answer it.
  for (std::uint32_t word :
       {0x7FFFFFFFu, 0xFFFFFFFFu, 1002u, 1003u, 1001u, 2999u, 3001u, 9000u, 0u}) {
    YDMTerminateBlock before = block;
    EXPECT_EQ(system->onDataManagerMessage(word, &block, nullptr), kParamErr) << word;
    EXPECT_EQ(std::memcmp(&before, &block, sizeof block), 0) << word;
  }
}

TEST(DataManagerSystem, ReleaseBitPicksTheReleaseForm) {
  auto system = newSystem();
  YDMTerminateBlock block{};
  block.header.structureSize = sizeof block;
  // Starts at 1 so that the two forms can be told apart. The release form has to run first, as the
  // plain form clears the flag.
  block.header.resultFlag = 1;
  EXPECT_EQ(system->onDataManagerMessage(kYDMMessageTerminate | kReleaseDataBit, &block, nullptr),
            kNoErr);
  EXPECT_EQ(block.header.resultFlag, 1);  // the release form never clears the flag
  EXPECT_EQ(system->onDataManagerMessage(kYDMMessageTerminate, &block, nullptr), kNoErr);
  EXPECT_EQ(block.header.resultFlag, 0);
}
