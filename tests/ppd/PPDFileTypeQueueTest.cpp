// The PPD source on print queues of a private CUPS scheduler: the localized companion of a
// wrapped record, and the opening by queue name.
#include <gtest/gtest.h>

#include <filesystem>

#include "os/File.h"
#include "os/TemporaryFolder.h"
#include "platform/CUPSScheduler.h"
#include "ppd/AttributeAnalyzeManager.h"
#include "ppd/PPDFileType.h"
#include "ppd/PPDFileTypeTestSupport.h"
#include "ppd/PPDLocalizedStringAttributeManager.h"
#include "ppd/PPDOption.h"
#include "ppd/PPDOptionManager.h"

// The scheduler helper is shared with the platform tests; this suite builds its own copy.
#include "platform/CUPSScheduler.cpp"

namespace {

using yuld::testing::ScopedEnvironment;
using yuld::testing::TemporaryFolder;

class PPDFileTypeQueue : public yuld::testing::CUPSSchedulerTest {
 protected:
  void SetUp() override {
    CUPSSchedulerTest::SetUp();
    if (HasFatalFailure()) return;
    ASSERT_EQ(scheduler().addQueue("YuldSource", ppdFixture("source.ppd")), "");
  }

  static PPDSourceSystemInfo system(std::optional<std::string> printerID,
                                    std::int32_t clientInfo = 1,
                                    std::optional<std::string> languageCode = "ja") {
    PPDSourceSystemInfo info;
    info.attributeAnalyzeManager = CQOLYPTAttributeAnalyzeManager::create();
    info.printerID = std::move(printerID);
    info.clientInfo = clientInfo;
    info.specifyLanguageCode = std::move(languageCode);
    return info;
  }
};

TEST_F(PPDFileTypeQueue, WrappedRecordGetsTheQueuesPPDAsLocalizedCompanion) {
  // The dialog's record differs from the queue's PPD, so that each answer shows which of
  // the two gave it.
  std::string text;
  ASSERT_EQ(yuld::readFile(ppdFixture("source.ppd"), text), kNoErr);
  text.replace(text.find("/Library/Printers/Yuld"), 22, "/Record");
  text.replace(text.find("(YULD  Model 100)"), 17, "(Record Model)");
  TemporaryFolder recordFolder;
  yuld::writeFileAtomically(recordFolder / "record.ppd", text);
  OwnedPPD record = openWithLibcups(recordFolder / "record.ppd");
  ASSERT_NE(record, nullptr);
  TemporaryFolder folder;
  ScopedEnvironment tmpdir("TMPDIR", folder.path().c_str());
  // The language is chosen among those of the dialog's record.
  auto source =
      CQOLYPTPPDFileType::createWithPPDFileType(record.get(), system("YuldSource", 1, "de"));
  ASSERT_NE(source, nullptr);
  ASSERT_NE(source->localizedPPDFileType(), nullptr);
  EXPECT_EQ(source->language(), "de");
  EXPECT_EQ(source->localizedPPDFileType()->language(), "de");
  // Lookups and managers answer from the companion, records from the wrapped record.
  EXPECT_EQ(source->valueStringForKeyword("YULDDriverBasePath"), "/Library/Printers/Yuld");
  EXPECT_EQ(source->attributeCountForKeyword("de.YULDLocalizedString"), 1u);
  EXPECT_EQ(source->ppdOptionManager(), source->localizedPPDFileType()->ppdOptionManager());
  EXPECT_EQ(source->ppdLocalizedStringAttributeManager(),
            source->localizedPPDFileType()->ppdLocalizedStringAttributeManager());
  EXPECT_EQ(source->ppdFile(), record.get());
  std::string model;
  ASSERT_EQ(source->modelName(&model), kNoErr);
  EXPECT_EQ(model, "Record Model");
  // The temporary copy of the queue's PPD is gone.
  EXPECT_TRUE(std::filesystem::is_empty(folder.path()));
}

TEST_F(PPDFileTypeQueue, CompanionTakesTheMarksOfTheDialogsRecord) {
  OwnedPPD record = openWithLibcups(ppdFixture("source.ppd"));
  ASSERT_NE(record, nullptr);
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wdeprecated-declarations"
  ppdMarkOption(record.get(), "ColorModel", "Gray");
#pragma GCC diagnostic pop
  auto source = CQOLYPTPPDFileType::createWithPPDFileType(record.get(), system("YuldSource"));
  ASSERT_NE(source, nullptr);
  ASSERT_NE(source->localizedPPDFileType(), nullptr);
  auto option = source->ppdOptionManager()->ppdOptionForKeyword("ColorModel");
  ASSERT_NE(option, nullptr);
  EXPECT_EQ(option->markedChoice(), "Gray");
}

TEST_F(PPDFileTypeQueue, WithoutCompanionTheRecordsOwnAttributesAnswer) {
  OwnedPPD record = openWithLibcups(ppdFixture("source.ppd"));
  ASSERT_NE(record, nullptr);
  const struct {
    const char* name;
    PPDSourceSystemInfo system;
    const char* release;
  } cases[] = {
      {"unknown queue", system("NoSuchQueue"), nullptr},
      {"no printer", system(std::nullopt), nullptr},
      {"converter", system("YuldSource", 3), nullptr},
      {"older release", system("YuldSource"), "1186.9"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    ScopedEnvironment release("YULD_PLATFORM_RELEASE", c.release);
    auto source = CQOLYPTPPDFileType::createWithPPDFileType(record.get(), c.system);
    ASSERT_NE(source, nullptr);
    EXPECT_EQ(source->localizedPPDFileType(), nullptr);
    EXPECT_EQ(source->valueStringForKeyword("YULDDriverBasePath"), "/Library/Printers/Yuld");
    EXPECT_NE(source->ppdLocalizedStringAttributeManager(), nullptr);
    EXPECT_NE(source->ppdOptionManager(), nullptr);
    EXPECT_NE(source->ppdPageSizeManager(), nullptr);
  }
}

TEST_F(PPDFileTypeQueue, OpensByQueueNameAndRemovesTheCopy) {
  TemporaryFolder folder;
  ScopedEnvironment tmpdir("TMPDIR", folder.path().c_str());
  auto source = CQOLYPTPPDFileType::createWithPPDFileName("YuldSource", system("YuldSource"));
  ASSERT_NE(source, nullptr);
  // The client asked for a language: the file is opened again as the companion.
  ASSERT_NE(source->localizedPPDFileType(), nullptr);
  EXPECT_EQ(source->attributeCountForKeyword("ja.YULDLocalizedString"), 1u);
  EXPECT_TRUE(std::filesystem::is_empty(folder.path()));
  EXPECT_EQ(CQOLYPTPPDFileType::createWithPPDFileName("NoSuchQueue", system("NoSuchQueue")),
            nullptr);
  EXPECT_EQ(CQOLYPTPPDFileType::printerPPDFileForName(std::nullopt), std::nullopt);
  EXPECT_EQ(CQOLYPTPPDFileType::unlinkPrinterPPDFile(folder / "missing"), -1);
}

}  // namespace
