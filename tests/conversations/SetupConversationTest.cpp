// Whole set-ups of the data manager for each client kind, through the entry point, on a
// queue of the private scheduler whose PPD is the sample driver's.
#include <cups/ppd.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "Client.h"
#include "engine/DataManager.h"
#include "engine/SampleDriverRoot.h"
#include "interface/DataManagerContext.h"
#include "interface/DataManagerSystem.h"
#include "os/Value.h"
#include "ppd/PPDFileType.h"

using namespace yuld::testing;

// In this program, which also loads the shared library, the leak checker misses libcups's
// per-thread state of the main thread, which libcups keeps for the life of the process.
extern "C" __attribute__((visibility("default"))) const char* __lsan_default_suppressions() {
  return "leak:_cupsGlobals\nleak:_ppdGlobals\n";
}

namespace {

constexpr const char* kQueue = "ConversationSample";

struct PPDRecordCloser {
  void operator()(ppd_file_t* ppd) const { ppdClose(ppd); }
};
using PPDRecord = std::unique_ptr<ppd_file_t, PPDRecordCloser>;

class SetupConversation : public ::testing::Test {
 protected:
  void SetUp() override {
    std::string error = addSampleQueue(kQueue);
    ASSERT_TRUE(error.empty()) << error;
  }

  YDMObjectRef string(const char* text) {
    strings_.push_back(yuld::Value::string(text));
    return strings_.back().ref();
  }
  template <class Block>
  Status send(std::uint32_t message, Block& block) {
    return SendMessageToCoreDataManagerT(message, &block, nullptr);
  }
  template <class Block>
  std::shared_ptr<CQOLYPTDataManagerSystem> systemOf(const Block& block) {
    return systemOfBlock(&block);
  }
  template <class Block>
  void end(const Block& block) {
    auto terminate = blockOf<YDMTerminateBlock>(block);
    EXPECT_EQ(send(kYDMMessageTerminate, terminate), kNoErr);
  }
  // Checks what every client's data manager holds after its set-up.
  static void expectSetUp(const CQOLYPTDataManager& manager, std::int32_t clientInfo) {
    EXPECT_EQ(manager.clientInfo(), clientInfo);
    EXPECT_EQ(manager.pdeVersion(), 2);
    EXPECT_TRUE(manager.ppdOptionManager());
    EXPECT_TRUE(manager.paperSizeDataManager());
    EXPECT_TRUE(manager.driverPreference());
    EXPECT_EQ(!!manager.globalSetting(), clientInfo != kClientInfoConverter);
    EXPECT_EQ(manager.dataValueForKeyword("YULD_RoWd"), "610");
  }
  static PPDRecord openSamplePPD() { return PPDRecord(ppdOpenFile(kSampleDriverPPD.c_str())); }

  SampleDriverRoot root_;
  ScopedEnvironment rootVariable_{"YULD_ROOT", root_.path().c_str()};
  std::vector<yuld::Value> strings_;
};

}  // namespace

TEST_F(SetupConversation, DialogWithoutItsOwnRecordBuildsFromTheQueueOnFirstUse) {
  auto start = newBlock<YDMPDEInitializeBlock>();
  start.printerID = string(kQueue);
  ASSERT_EQ(send(kYDMMessagePDEInitialize, start), kNoErr);
  std::shared_ptr<CQOLYPTDataManagerSystem> system = systemOf(start);
  ASSERT_TRUE(system);
  std::shared_ptr<CQOLYPTDataManager> manager = system->dataManager();
  ASSERT_TRUE(manager);
  expectSetUp(*manager, kClientInfoPDE);
  // Built once, then kept; the forwarders answer its objects.
  EXPECT_EQ(system->dataManager(), manager);
  EXPECT_EQ(system->ppdFileType(), manager->ppdFileType());
  EXPECT_EQ(system->driverPreference(), manager->driverPreference());
  EXPECT_EQ(system->jobTemplate(), manager->jobTemplate());
  EXPECT_EQ(system->supportPrintersList(), manager->supportPrintersList());
  EXPECT_EQ(system->machinePluginType(), manager->machinePluginType());
  end(start);
}

TEST_F(SetupConversation, DialogWithItsOwnRecordInstallsANewDataManagerEachTime) {
  PPDRecord record = openSamplePPD();
  ASSERT_TRUE(record);
  auto start = newBlock<YDMPDEInitializeBlock>();
  start.printerID = string(kQueue);
  start.ppdFile = record.get();
  ASSERT_EQ(send(kYDMMessagePDEInitialize, start), kNoErr);
  std::shared_ptr<CQOLYPTDataManagerSystem> system = systemOf(start);
  ASSERT_TRUE(system);
  std::shared_ptr<CQOLYPTDataManager> first = system->dataManager();
  ASSERT_TRUE(first);
  expectSetUp(*first, kClientInfoPDE);

  start.printerID = string(kQueue);  // the same printer
  ASSERT_EQ(send(kYDMMessagePDEInitialize, start), kNoErr);
  std::shared_ptr<CQOLYPTDataManager> second = system->dataManager();
  ASSERT_TRUE(second);
  EXPECT_NE(second, first);
  EXPECT_EQ(second->attributeAnalyzeManager(), first->attributeAnalyzeManager());

  // A record whose set-up fails answers the failure and keeps the installed data manager.
  root_.remove(kSampleMachineResources + "PrinterInfo.xml");
  start.printerID = string(kQueue);
  EXPECT_EQ(send(kYDMMessagePDEInitialize, start), kParamErr);
  EXPECT_EQ(system->dataManager(), second);
  end(start);
  first.reset();
  second.reset();
  system.reset();  // the record stays the client's until nothing uses it
}

TEST_F(SetupConversation, OpenerBuildsFromTheQueue) {
  auto start = newBlock<YDMOpenerInitializeBlock>();
  start.printerID = string(kQueue);
  ASSERT_EQ(send(kYDMMessageOpenerInitialize, start), kNoErr);
  std::shared_ptr<CQOLYPTDataManagerSystem> system = systemOf(start);
  ASSERT_TRUE(system);
  std::shared_ptr<CQOLYPTDataManager> manager = system->dataManager();
  ASSERT_TRUE(manager);
  expectSetUp(*manager, kClientInfoOpener);
  end(start);
}

TEST_F(SetupConversation, ConverterWithAndWithoutInkSet) {
  auto start = newBlock<YDMConverterInitializeBlock>();
  start.printerID = string(kQueue);
  start.languageCode = string("en");
  ASSERT_EQ(send(kYDMMessageConverterInitialize, start), kNoErr);
  std::shared_ptr<CQOLYPTDataManagerSystem> system = systemOf(start);
  ASSERT_TRUE(system);
  std::shared_ptr<CQOLYPTDataManager> manager = system->dataManager();
  ASSERT_TRUE(manager);
  expectSetUp(*manager, kClientInfoConverter);
  std::string inkSet;
  ASSERT_EQ(manager->inkSetNumber(inkSet), kNoErr);
  EXPECT_EQ(inkSet, "1");
  end(start);

  auto withInk = newBlock<YDMConverterInitialize2Block>();
  withInk.printerID = string(kQueue);
  withInk.inkSet = string("2");
  ASSERT_EQ(send(kYDMMessageConverterInitialize2, withInk), kNoErr);
  system = systemOf(withInk);
  ASSERT_TRUE(system);
  manager = system->dataManager();
  ASSERT_TRUE(manager);
  expectSetUp(*manager, kClientInfoConverter);
  EXPECT_EQ(manager->inkSet(), "2");
  ASSERT_EQ(manager->inkSetNumber(inkSet), kNoErr);
  EXPECT_EQ(inkSet, "2");
  end(withInk);
}

TEST_F(SetupConversation, AFailingSetUpAnswersItsCodeAndIsTriedAgain) {
  const std::string printerInfo = root_.path() + "/" + kSampleMachineResources + "PrinterInfo.xml";
  const std::string keptAside = root_.path() + "/PrinterInfo.xml";
  std::filesystem::rename(printerInfo, keptAside);

  auto start = newBlock<YDMConverterInitializeBlock>();
  start.printerID = string(kQueue);
  ASSERT_EQ(send(kYDMMessageConverterInitialize, start), kNoErr);
  std::shared_ptr<CQOLYPTDataManagerSystem> system = systemOf(start);
  ASSERT_TRUE(system);
  // What a message that needs the data manager meets: the set-up's code, none kept.
  std::shared_ptr<CQOLYPTDataManager> manager;
  EXPECT_EQ(system->requireDataManager(manager), kParamErr);
  EXPECT_FALSE(manager);
  EXPECT_FALSE(system->dataManager());
  EXPECT_FALSE(system->driverPreference());

  // The next one tries again.
  std::filesystem::rename(keptAside, printerInfo);
  ASSERT_EQ(system->requireDataManager(manager), kNoErr);
  ASSERT_TRUE(manager);
  expectSetUp(*manager, kClientInfoConverter);
  end(start);
}

TEST_F(SetupConversation, AQueueWithoutAPPDBuildsNothing) {
  ASSERT_TRUE(CUPSScheduler::shared().addQueue("ConversationBare", "").empty());
  auto start = newBlock<YDMConverterInitializeBlock>();
  start.printerID = string("ConversationBare");
  ASSERT_EQ(send(kYDMMessageConverterInitialize, start), kNoErr);
  std::shared_ptr<CQOLYPTDataManagerSystem> system = systemOf(start);
  ASSERT_TRUE(system);
  std::shared_ptr<CQOLYPTDataManager> manager;
  EXPECT_NE(system->requireDataManager(manager), kNoErr);
  EXPECT_FALSE(system->ppdFileTypeFromPMPrinter());
  EXPECT_FALSE(system->dataManager());
  end(start);
}
