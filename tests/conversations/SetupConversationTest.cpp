// Whole set-ups of the data manager for each client kind, through the entry point, on a
// queue of the private scheduler whose PPD is the sample driver's.
#include <cups/file.h>
#include <cups/ppd.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

#include "Client.h"
#include "engine/DataManager.h"
#include "engine/SampleDriverRoot.h"
#include "interface/DataManagerContext.h"
#include "interface/DataManagerSystem.h"
#include "interface/Initialize.h"
#include "os/Value.h"
#include "ppd/PPDFileType.h"

using namespace yuld::testing;

// In this program, which also loads the shared library, the leak checker misses libcups's
// per-thread state of the main thread, which libcups keeps for the life of the process.
extern "C" __attribute__((visibility("default"))) const char* __lsan_default_suppressions() {
  // Each line names one function, and a leak is dropped only when that name matches a frame of its
  // allocation stack, so leaks made elsewhere in this program are still reported.
  return "leak:_cupsGlobals\nleak:_ppdGlobals\n";
}

namespace {

// The queue SetUp adds before each test. Tests that need another printer, or a queue without the
// sample PPD, add one under a name of their own.
constexpr const char* kQueue = "ConversationSample";

// Lets a unique_ptr own a record opened by libcups. The deleter runs only for a non-null pointer,
// so a failed ppdOpenFile needs no special case.
struct PPDRecordCloser {
  void operator()(ppd_file_t* ppd) const { ppdClose(ppd); }
};
using PPDRecord = std::unique_ptr<ppd_file_t, PPDRecordCloser>;

// Gives each test its own driver root and queue, and checks a finished set-up in one place, so a
// test only states what is special about its client kind. Tests may delete or rename files below
// the root, because the next test gets a new fixture.
class SetupConversation : public ::testing::Test {
 protected:
  // Runs after the members are built, so YULD_ROOT already points at the sample root when the
  // queue is added. A fatal failure here makes the test framework skip the test body.
  void SetUp() override {
    std::string error = addSampleQueue(kQueue);
    ASSERT_TRUE(error.empty()) << error;
  }

  // Blocks carry plain references, so the Value behind each one is kept in strings_ until the
  // fixture goes. A block can then be sent again later in the test without renewing its strings.
  YDMObjectRef string(const char* text) {
    strings_.push_back(yuld::Value::string(text));
    return strings_.back().ref();
  }
  // The block goes by address because the start handler writes the system handle into its header,
  // and later messages find their context through it.
  template <class Block>
  Status send(std::uint32_t message, Block& block) {
    return SendMessageToCoreDataManagerT(message, &block, nullptr);
  }
  // Sends the start message and answers the conversation's system.
  template <class Block>
  std::shared_ptr<CQOLYPTDataManagerSystem> start(std::uint32_t message, Block& block) {
    // EXPECT is used because the ASSERT macros return without a value and cannot stand in a
    // function that returns one. Callers therefore check the returned system themselves.
    EXPECT_EQ(send(message, block), kNoErr);
    return systemOfBlock(&block);
  }
  // The terminate block takes the system handle over from the given block, which stays unchanged.
  // That block still holds the old handle afterwards, so a further conversation has to begin with
  // a new block.
  template <class Block>
  void end(const Block& block) {
    auto terminate = blockOf<YDMTerminateBlock>(block);
    EXPECT_EQ(send(kYDMMessageTerminate, terminate), kNoErr);
  }
  // The system's data manager, built on first use, with what every client's holds after
  // its set-up; none when it cannot be built.
  static std::shared_ptr<CQOLYPTDataManager> setUpDataManager(CQOLYPTDataManagerSystem& system,
                                                              std::int32_t clientInfo) {
    std::shared_ptr<CQOLYPTDataManager> manager = system.dataManager();
    EXPECT_TRUE(manager);
    // The guard keeps a failed build from being dereferenced; the caller still gets the null
    // pointer and decides whether to stop.
    if (manager) expectSetUp(*manager, clientInfo);
    return manager;
  }
  static void expectSetUp(const CQOLYPTDataManager& manager, std::int32_t clientInfo) {
    EXPECT_EQ(manager.clientInfo(), clientInfo);
    EXPECT_EQ(manager.pdeVersion(), 2);
    EXPECT_TRUE(manager.ppdOptionManager());
    EXPECT_TRUE(manager.paperSizeDataManager());
    EXPECT_TRUE(manager.driverPreference());
    // The converter is the one client kind expected to have no global setting. The double negation
    // turns the pointer into a bool, so both directions are checked: present for the others,
    // absent for the converter.
    EXPECT_EQ(!!manager.globalSetting(), clientInfo != kClientInfoConverter);
    // 610 is the default of this option in the sample driver, so a fresh set-up has to answer it
    // before anything is changed.
    EXPECT_EQ(manager.dataValueForKeyword("YULD_RoWd"), "610");
  }
  // Opens the driver's PPD file directly, not through the queue. Every call makes a separate
  // record, and the result is null when the file cannot be opened.
  static PPDRecord openSamplePPD() { return PPDRecord(ppdOpenFile(kSampleDriverPPD.c_str())); }

  SampleDriverRoot root_;
  // Must stay declared after root_, whose path initialises it. Members are destroyed in reverse,
  // so the variable goes before the folder it names.
  ScopedEnvironment rootVariable_{"YULD_ROOT", root_.path().c_str()};
  std::vector<yuld::Value> strings_;
};

}  // namespace

// The block's ppdFile is left unset, which makes the queue the source of the PPD. The start
// message only prepares the system; the data manager appears when dataManager() is first called.
TEST_F(SetupConversation, DialogWithoutItsOwnRecordBuildsFromTheQueueOnFirstUse) {
  auto block = newBlock<YDMPDEInitializeBlock>();
  block.printerID = string(kQueue);
  std::shared_ptr<CQOLYPTDataManagerSystem> system = start(kYDMMessagePDEInitialize, block);
  ASSERT_TRUE(system);
  std::shared_ptr<CQOLYPTDataManager> manager = setUpDataManager(*system, kClientInfoPDE);
  ASSERT_TRUE(manager);
  // Built once, then kept; the forwarders answer its objects.
  EXPECT_EQ(system->dataManager(), manager);
  EXPECT_EQ(system->ppdFileType(), manager->ppdFileType());
  EXPECT_EQ(system->driverPreference(), manager->driverPreference());
  EXPECT_EQ(system->jobTemplate(), manager->jobTemplate());
  EXPECT_EQ(system->supportPrintersList(), manager->supportPrintersList());
  EXPECT_EQ(system->machinePluginType(), manager->machinePluginType());
  EXPECT_EQ(system->convertTable(), manager->convertTable());
  EXPECT_EQ(system->commandData(), manager->commandData());
  EXPECT_EQ(system->commandSpec(), manager->commandSpec());

  // Another printer drops it; the next use builds a new one with the same analyser.
  ASSERT_TRUE(addSampleQueue("ConversationOther").empty());
  // The block still carries the handle from the first start, so this start runs on the same system
  // and only the printer changes.
  block.printerID = string("ConversationOther");
  ASSERT_EQ(send(kYDMMessagePDEInitialize, block), kNoErr);
  std::shared_ptr<CQOLYPTDataManager> other = setUpDataManager(*system, kClientInfoPDE);
  ASSERT_TRUE(other);
  // The old manager is still held by this test, so the new one cannot have been allocated at the
  // same address, and unequal pointers do mean a second object.
  EXPECT_NE(other, manager);
  EXPECT_EQ(other->attributeAnalyzeManager(), manager->attributeAnalyzeManager());
  end(block);
}

TEST_F(SetupConversation, DialogWithItsOwnRecordInstallsANewDataManagerEachTime) {
  // Declared before the system and the managers so that it is destroyed after them, also when an
  // ASSERT leaves the test early.
  PPDRecord record = openSamplePPD();
  ASSERT_TRUE(record);
  auto block = newBlock<YDMPDEInitializeBlock>();
  block.printerID = string(kQueue);
  // Only a plain pointer is lent to the driver; the unique_ptr remains the owner and closes the
  // record.
  block.ppdFile = record.get();
  std::shared_ptr<CQOLYPTDataManagerSystem> system = start(kYDMMessagePDEInitialize, block);
  ASSERT_TRUE(system);
  std::shared_ptr<CQOLYPTDataManager> first = setUpDataManager(*system, kClientInfoPDE);

  block.printerID = string(kQueue);  // the same printer
  // With a record of its own the client gets a new data manager even for an unchanged printer,
  // whereas the queue's manager is kept until the printer changes.
  ASSERT_EQ(send(kYDMMessagePDEInitialize, block), kNoErr);
  std::shared_ptr<CQOLYPTDataManager> second = setUpDataManager(*system, kClientInfoPDE);
  ASSERT_TRUE(first && second);
  EXPECT_NE(second, first);

  // A record whose set-up fails answers the failure and keeps the installed data manager.
  root_.remove(kSampleMachineResources + "PrinterInfo.xml");
  block.printerID = string(kQueue);
  // The failure comes from the start message itself, because a start with a record does the set-up
  // at once. Without a record the start succeeds and the failure shows at first use.
  EXPECT_EQ(send(kYDMMessagePDEInitialize, block), kParamErr);
  EXPECT_EQ(system->dataManager(), second);
  end(block);
  first.reset();
  second.reset();
  system.reset();  // the record stays the client's until nothing uses it
}

TEST_F(SetupConversation, OpenerBuildsFromTheQueueAndStartsFromTheDefaults) {
  auto block = newBlock<YDMOpenerInitializeBlock>();
  block.printerID = string(kQueue);
  std::shared_ptr<CQOLYPTDataManagerSystem> system = start(kYDMMessageOpenerInitialize, block);
  ASSERT_TRUE(system);
  std::shared_ptr<CQOLYPTDataManager> manager = setUpDataManager(*system, kClientInfoOpener);
  ASSERT_TRUE(manager);

  // The start handler's reset puts every option back to its default.
  ASSERT_EQ(manager->setDataValue("594", "YULD_RoWd"), kNoErr);
  ASSERT_EQ(manager->dataValueForKeyword("YULD_RoWd"), "594");
  auto handler =
      CQOLYPTDataManagerMessageHandler::create<CQOLYPTInitialize>(system, &block, nullptr);
  ASSERT_TRUE(handler);
  // Calls the handler's step directly, without the entry point. The manager fetched earlier is
  // then asked again, which shows that the reset changes the existing object: 594 goes back to
  // 610.
  EXPECT_EQ(handler->initializeDataManageSystem(), kNoErr);
  EXPECT_EQ(manager->dataValueForKeyword("YULD_RoWd"), "610");
  end(block);
}

TEST_F(SetupConversation, ConverterWithAndWithoutInkSet) {
  auto block = newBlock<YDMConverterInitializeBlock>();
  block.printerID = string(kQueue);
  block.languageCode = string("en");
  std::shared_ptr<CQOLYPTDataManagerSystem> system = start(kYDMMessageConverterInitialize, block);
  ASSERT_TRUE(system);
  std::shared_ptr<CQOLYPTDataManager> manager = setUpDataManager(*system, kClientInfoConverter);
  ASSERT_TRUE(manager);
  std::string inkSet;
  // Answers a status and writes the number to its argument. This start block has no ink set, and
  // the number is then 1.
  ASSERT_EQ(manager->inkSetNumber(inkSet), kNoErr);
  EXPECT_EQ(inkSet, "1");
  end(block);

  // A new block has no system handle, so the next start opens a second conversation instead of
  // continuing the ended one.
  auto withInk = newBlock<YDMConverterInitialize2Block>();
  withInk.printerID = string(kQueue);
  withInk.inkSet = string("2");
  system = start(kYDMMessageConverterInitialize2, withInk);
  ASSERT_TRUE(system);
  manager = setUpDataManager(*system, kClientInfoConverter);
  ASSERT_TRUE(manager);
  EXPECT_EQ(manager->inkSet(), "2");
  ASSERT_EQ(manager->inkSetNumber(inkSet), kNoErr);
  EXPECT_EQ(inkSet, "2");
  end(withInk);
}

TEST_F(SetupConversation, AFailingSetUpAnswersItsCodeAndIsTriedAgain) {
  const std::string printerInfo = root_.path() + "/" + kSampleMachineResources + "PrinterInfo.xml";
  const std::string keptAside = root_.path() + "/PrinterInfo.xml";
  // Moved aside, not deleted, so that the same file can be put back for the second attempt.
  std::filesystem::rename(printerInfo, keptAside);

  auto block = newBlock<YDMConverterInitializeBlock>();
  block.printerID = string(kQueue);
  std::shared_ptr<CQOLYPTDataManagerSystem> system = start(kYDMMessageConverterInitialize, block);
  ASSERT_TRUE(system);
  // What a message that needs the data manager meets: the set-up's code, none kept.
  std::shared_ptr<CQOLYPTDataManager> manager;
  EXPECT_EQ(system->requireDataManager(manager), kParamErr);
  EXPECT_FALSE(manager);
  // dataManager() has no status to report, so a failed build shows only as a null pointer, and the
  // forwarder below answers null as well.
  EXPECT_FALSE(system->dataManager());
  EXPECT_FALSE(system->driverPreference());

  // The next one tries again.
  std::filesystem::rename(keptAside, printerInfo);
  // No new start message is sent: the failure was not remembered, and the same system builds its
  // manager now that the file is back.
  ASSERT_EQ(system->requireDataManager(manager), kNoErr);
  ASSERT_TRUE(manager);
  expectSetUp(*manager, kClientInfoConverter);
  end(block);
}

TEST_F(SetupConversation, AQueueWithoutAPPDBuildsNothing) {
  ASSERT_TRUE(CUPSScheduler::shared().addQueue("ConversationBare", "").empty());
  auto block = newBlock<YDMConverterInitializeBlock>();
  block.printerID = string("ConversationBare");
  std::shared_ptr<CQOLYPTDataManagerSystem> system = start(kYDMMessageConverterInitialize, block);
  ASSERT_TRUE(system);
  std::shared_ptr<CQOLYPTDataManager> manager;
  // Accepts any failure code, since the point is only that a queue with no PPD and no support path
  // cannot give a data manager.
  EXPECT_NE(system->requireDataManager(manager), kNoErr);
  EXPECT_FALSE(system->ppdFileTypeFromPMPrinter());
  EXPECT_FALSE(system->dataManager());
  end(block);
}

TEST_F(SetupConversation, AQueueWithoutRegisteredDataReadsTheDriversSupportPPD) {
  // The driver's compressed copy of its PPD, at a platform path under the root folder.
  const std::string supportPath = "/Library/Printers/TALVO/PPDs/RJ-2400.ppd.gz";
  std::filesystem::create_directories(root_.path() + "/Library/Printers/TALVO/PPDs");
  // Mode w9 makes libcups write gzip data at its highest compression level, which matches the .gz
  // name.
  cups_file_t* file = cupsFileOpen((root_.path() + supportPath).c_str(), "w9");
  ASSERT_NE(file, nullptr);
  std::ifstream ppd(kSampleDriverPPD);
  // The extra parentheses around the first iterator keep the line from being parsed as a function
  // declaration.
  const std::string text((std::istreambuf_iterator<char>(ppd)), std::istreambuf_iterator<char>());
  ASSERT_GE(cupsFilePuts(file, text.c_str()), 0);
  // Closing writes out the rest of the compressed stream, so it has to succeed before the driver
  // reads the file.
  ASSERT_EQ(cupsFileClose(file), 0);
  // The option holds the path without the root folder, while the file was written below root_; the
  // two meet only through YULD_ROOT.
  ASSERT_TRUE(
      CUPSScheduler::shared()
          .addQueue("ConversationSupport", "",
                    {"yuld-pref-index-default=1", "yuld-support-ppd-path-default=" + supportPath})
          .empty());

  auto block = newBlock<YDMConverterInitializeBlock>();
  block.printerID = string("ConversationSupport");
  std::shared_ptr<CQOLYPTDataManagerSystem> system = start(kYDMMessageConverterInitialize, block);
  ASSERT_TRUE(system);
  EXPECT_TRUE(setUpDataManager(*system, kClientInfoConverter));
  end(block);
}
