// What a conversation asks the scheduler: each of its queue's answers once, however many of
// its objects read the queue, and afresh in every new conversation, which therefore meets a
// queue changed since.
#include <YULDDataManager/YULDDataManager.h>
#include <cups/ppd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

#include "RecordedConversation.h"
#include "engine/DataManager.h"
#include "engine/DataValueManager.h"
#include "engine/SampleDriverRoot.h"
#include "interface/OpenerSystem.h"
#include "interface/PDESystem.h"
#include "os/PrintManager.h"
#include "ppd/PPDLanguageEnvironment.h"
#include "ppd/PPDOpening.h"
#include "ppd/PPDReadingStore.h"

using namespace yuld::testing;

namespace {

constexpr const char* kQueue = "QueueAnswersSample";

class QueueAnswersConversation : public ::testing::Test {
 protected:
  void SetUp() override {
    const std::string error = addSampleQueue(kQueue);
    ASSERT_TRUE(error.empty()) << error;
  }

  // The scheduler requests of one whole print dialog on the queue, its transcript kept.
  yuld::pm::SchedulerRequestCounts requestsOfDialog(std::string& transcript) {
    const yuld::pm::SchedulerRequestCounts before = yuld::pm::schedulerRequestCounts();
    transcript = printDialog(kQueue, nullptr, "YULD_PageSize", "YULD_7_9");
    const yuld::pm::SchedulerRequestCounts after = yuld::pm::schedulerRequestCounts();
    return {after.attributes - before.attributes, after.ppds - before.ppds,
            after.unchangedPPDs - before.unchangedPPDs};
  }

  // Gives the queue a PPD with one more option, "YULDQueueAnswers", whose default is "Two".
  void changeQueuePPD() {
    changeQueuePPD(
        "*OpenUI *YULDQueueAnswers/Added: PickOne\n*DefaultYULDQueueAnswers: Two\n"
        "*YULDQueueAnswers One/One: \"\"\n*YULDQueueAnswers Two/Two: \"\"\n"
        "*CloseUI: *YULDQueueAnswers\n");
  }
  // Gives the queue the sample PPD with the lines added; answers the new PPD's path.
  std::string changeQueuePPD(const std::string& lines) {
    const std::string ppd = root_.path() + "/changed.ppd";
    std::filesystem::copy_file(kSampleDriverPPD, ppd,
                               std::filesystem::copy_options::overwrite_existing);
    std::ofstream(ppd, std::ios::app) << "\n" << lines;
    const std::string error =
        CUPSScheduler::shared().addQueue(kQueue, ppd, {"yuld-pref-index-default=1"});
    EXPECT_TRUE(error.empty()) << error;
    return ppd;
  }

  // A system of the client kind on the queue, as a start message leaves it.
  template <class System>
  static std::shared_ptr<System> systemOf(std::int32_t clientInfo) {
    auto system = CQOLYPTDataManagerSystem::create<System>();
    system->setPrinterID(std::string(kQueue));
    system->setClientInfo(clientInfo);
    return system;
  }
  // A printer list of the test's own, whose dates only the test moves.
  ScopedEnvironment ownPrinterList() {
    std::ofstream(serverRoot_ / "printers.conf") << "# queues\n";
    return ScopedEnvironment("CUPS_SERVERROOT", serverRoot_.path().c_str());
  }

  SampleDriverRoot root_;
  ScopedEnvironment rootVariable_{"YULD_ROOT", root_.path().c_str()};
  TemporaryFolder serverRoot_;
};

TEST_F(QueueAnswersConversation, EveryConversationAsksForTheQueueAndItsPPDOnce) {
  std::string first, second;
  for (std::string* transcript : {&first, &second}) {
    const yuld::pm::SchedulerRequestCounts requests = requestsOfDialog(*transcript);
    EXPECT_EQ(requests.attributes, 1u);
    EXPECT_EQ(requests.ppds, 1u);
    ASSERT_TRUE(startedAndEnded(*transcript)) << *transcript;
  }
  EXPECT_EQ(first, second);
}

// A dialog hands in its own record, read in some language; the dialog's language is the
// user's. The queue's PPD is parsed again only when the record holds another language's
// lines than the dialog's.
TEST_F(QueueAnswersConversation, ADialogWithItsRecordParsesTheQueuesPPDOnlyInAnotherLanguage) {
  const std::string ppd = changeQueuePPD(
      "*cupsLanguages: \"de fr\"\n*de.Translation YULD_Medi/Medientyp: \"\"\n"
      "*fr.Translation YULD_Medi/Type de support: \"\"\n");
  const ScopedEnvironment dialogLanguage("LANGUAGE", "de");
  struct Case {
    const char* recordLanguage;
    std::uint64_t parses;
  };
  for (const Case& test : {Case{"de", 0}, Case{"fr", 1}, Case{"en", 1}}) {
    SCOPED_TRACE(test.recordLanguage);
    std::unique_ptr<ppd_file_t, decltype(&ppdClose)> record(nullptr, &ppdClose);
    {
      yuld::PPDLanguageEnvironment environment;
      ASSERT_EQ(environment.apply(test.recordLanguage), kNoErr);
      record.reset(ppdOpenFile(ppd.c_str()));
    }
    ASSERT_TRUE(record);
    yuld::PPDReadingStore::shared().clear();  // no kept reading answers for a parse
    const yuld::pm::SchedulerRequestCounts before = yuld::pm::schedulerRequestCounts();
    const std::uint64_t parsesBefore = yuld::ppdParseCount();
    const std::string transcript = printDialog(kQueue, record.get(), "YULD_PageSize", "YULD_7_9");
    const yuld::pm::SchedulerRequestCounts after = yuld::pm::schedulerRequestCounts();
    ASSERT_TRUE(startedAndEnded(transcript)) << transcript;
    EXPECT_EQ(after.attributes - before.attributes, 1u);
    EXPECT_LE(after.ppds - before.ppds, 1u);
    EXPECT_EQ(yuld::ppdParseCount() - parsesBefore, test.parses);
    EXPECT_NE(transcript.find("YULD_Medi reads Medientyp\n"), std::string::npos) << transcript;
  }
}

TEST_F(QueueAnswersConversation, ANewConversationMeetsTheQueuesNewPPD) {
  std::string before;
  requestsOfDialog(before);
  ASSERT_TRUE(startedAndEnded(before)) << before;
  EXPECT_EQ(before.find("YULDQueueAnswers"), std::string::npos);

  changeQueuePPD();
  std::string after;
  requestsOfDialog(after);
  ASSERT_TRUE(startedAndEnded(after)) << after;
  EXPECT_NE(after.find("YULDQueueAnswers=Two"), std::string::npos) << after;
}

// A later conversation keeps the PPD bytes of the last one: the scheduler, asked whether the
// queue's PPD changed since, answers "not modified" until it does.
TEST_F(QueueAnswersConversation, ALaterConversationKeepsTheBytesOfAnUnchangedPPD) {
  std::string fetched, kept, changed;
  EXPECT_EQ(requestsOfDialog(fetched).unchangedPPDs, 0u);
  ASSERT_TRUE(startedAndEnded(fetched)) << fetched;
  // Long unchanged.
  const std::filesystem::path served =
      CUPSScheduler::shared().serverRoot() + "/ppd/" + kQueue + ".ppd";
  std::filesystem::last_write_time(
      served, std::filesystem::last_write_time(served) - std::chrono::hours(1));
  EXPECT_EQ(requestsOfDialog(kept).unchangedPPDs, 1u);
  EXPECT_EQ(kept, fetched);

  changeQueuePPD();
  EXPECT_EQ(requestsOfDialog(changed).unchangedPPDs, 0u);
  ASSERT_TRUE(startedAndEnded(changed)) << changed;
  EXPECT_NE(changed.find("YULDQueueAnswers=Two"), std::string::npos) << changed;
}

// A data manager's set-up writes into its PPD's option objects (the queue's defaults, the
// user's custom papers): two conversations never share one parsed PPD, even on the same bytes.
TEST_F(QueueAnswersConversation, EachConversationParsesItsOwnPPD) {
  const ScopedEnvironment printerList = ownPrinterList();
  auto ppdOfNewDialog = [] { return systemOf<CQOLYPTPDESystem>(kClientInfoPDE)->ppdFileType(); };
  const std::shared_ptr<CQOLYPTPPDFileType> first = ppdOfNewDialog();
  ASSERT_TRUE(first);
  const std::shared_ptr<CQOLYPTPPDFileType> second = ppdOfNewDialog();
  ASSERT_TRUE(second);
  EXPECT_NE(second, first);
}

// The clone's queue and system values are the stocked manager's: the stock is dropped
// whenever the printer list changes.
TEST_F(QueueAnswersConversation, AnOpenerCloneAsksTheSchedulerNothing) {
  const ScopedEnvironment printerList = ownPrinterList();
  auto openerSystem = [] { return systemOf<CQOLYPTOpenerSystem>(kClientInfoOpener); };
  std::shared_ptr<CQOLYPTOpenerSystem> stocking = openerSystem();
  std::shared_ptr<CQOLYPTDataManager> stocked = stocking->dataManager();
  ASSERT_TRUE(stocked);
  std::shared_ptr<CQOLYPTOpenerSystem> cloning = openerSystem();
  const yuld::pm::SchedulerRequestCounts before = yuld::pm::schedulerRequestCounts();
  std::shared_ptr<CQOLYPTDataManager> clone = cloning->dataManager();
  const yuld::pm::SchedulerRequestCounts after = yuld::pm::schedulerRequestCounts();
  ASSERT_TRUE(clone);
  ASSERT_NE(clone, stocked);
  ASSERT_EQ(clone->ppdFileType(), stocked->ppdFileType());  // a clone indeed
  EXPECT_EQ(after.attributes, before.attributes);
  EXPECT_EQ(after.ppds, before.ppds);
  EXPECT_EQ(*clone->dataValueManager()->allDatas(), *stocked->dataValueManager()->allDatas());
  EXPECT_EQ(*clone->previousDataValueManager()->allDatas(),
            *stocked->previousDataValueManager()->allDatas());
}

}  // namespace
