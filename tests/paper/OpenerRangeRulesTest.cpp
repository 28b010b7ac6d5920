// The Opener's and the Converter's paper ranges after a loop: every available paper source,
// and the size codes of the enabled page sizes on the current source.
#include <gtest/gtest.h>

#include "PaperDataManager.h"

namespace yuld::testing {
namespace {

using Choices = std::vector<std::string>;

// Of the fixture's page sizes A4, Letter, A5 and Tabloid.Nowhere are on source 7 (A5's code
// 3 is no size code), A4.Roll and YULD_4_8 both size 4 on source 8, the two A1 sizes both
// size 7 on source 9, A2.Manual size 6 on source 2.
TEST(OpenerRangeRules, SizeCodesOfTheEnabledPageSizesOnTheSourceOnce) {
  struct Case {
    const char* source;
    Choices disabledPageSizes;
    Choices sizes;
  };
  const Case cases[] = {
      {"7", {}, {"4", "13", "15"}},
      {"7", {"Letter"}, {"4", "15"}},
      {"8", {}, {"4"}},
      {"9", {}, {"7"}},
      {"2", {}, {"6"}},
      {"1", {}, {}},  // no page size of the source: no size code, the value stays
  };
  PaperDataManager manager;
  ASSERT_EQ(manager.build(), kNoErr);
  manager.setClientKind(2);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.source);
    manager.setValue("YULD_PSrc", c.source);
    std::shared_ptr<CQOLYPTDataRange> pageSizes = manager.nsDataRangeForKeyword("PageSize");
    ASSERT_EQ(pageSizes->resetDataRange(), kNoErr);
    for (const std::string& pageSize : c.disabledPageSizes) {
      ASSERT_EQ(pageSizes->removeDataRangeValue(pageSize), kNoErr);
    }
    std::shared_ptr<CQOLYPTDataRange> sources = manager.nsDataRangeForKeyword("YULD_PSrc");
    ASSERT_EQ(sources->removeDataRangeValue(""), kNoErr);
    ASSERT_EQ(sources->addDataRange(c.source), kNoErr);
    ASSERT_EQ(manager.updateOpenerDataRanges(), kNoErr);
    EXPECT_EQ(*manager.dataRangeForKeyword("YULD_Size"), c.sizes);
    EXPECT_EQ(*manager.dataRangeForKeyword("YULD_PSrc"),
              *manager.allDataRangeForKeyword("YULD_PSrc"));
    EXPECT_EQ(manager.dataValueForKeyword("YULD_Size"), "4");
  }
}

// A driver paper name without a size code fails; the codes before it stay.
TEST(OpenerRangeRules, AnEmptySizeCodeFails) {
  PaperDataManager::Files files;
  files.ppdText = replaced(files.ppdText, "*PageSize Letter/",
                           "*PageSize YULD__7/No Code: \"\"\n*PageSize Letter/");
  PaperDataManager manager;
  ASSERT_EQ(manager.build(files), kNoErr);
  manager.setValue("YULD_PSrc", "7");
  EXPECT_EQ(manager.updatePaperSizeDataRangeForYULDOpener(), kParamErr);
  EXPECT_EQ(*manager.dataRangeForKeyword("YULD_Size"), (Choices{"4"}));
}

// Without a paper source value the size range cannot be rebuilt and stays as it was.
TEST(OpenerRangeRules, AMissingPaperSourceFailsBeforeTheSizesChange) {
  PaperDataManager::Files files;
  files.ppdText = replaced(files.ppdText, "*OpenUI *YULD_PSrc", "*OpenUI *YULD_PSrcX");
  files.ppdText = replaced(files.ppdText, "*DefaultYULD_PSrc", "*DefaultYULD_PSrcX");
  PaperDataManager manager;
  ASSERT_EQ(manager.build(files), kNoErr);
  ASSERT_FALSE(manager.dataValueForKeyword("YULD_PSrc"));
  const Choices before = *manager.dataRangeForKeyword("YULD_Size");
  EXPECT_EQ(manager.updatePaperSourceDataRangeForYULDOpener(), kNoErr);
  EXPECT_EQ(manager.updatePaperSizeDataRangeForYULDOpener(), kParamErr);
  EXPECT_EQ(*manager.dataRangeForKeyword("YULD_Size"), before);
}

// After a whole set the Opener may pick any source, the print dialog only the driver paper
// size's own.
TEST(OpenerRangeRules, RunAtTheEndOfTheOpenersLoopOnly) {
  for (std::int32_t client : {1, 2}) {
    SCOPED_TRACE(client);
    PaperDataManager manager;
    ASSERT_EQ(manager.build(), kNoErr);
    manager.setClientKind(client);
    ASSERT_EQ(manager.setDataValue("A4.Roll", "PageSize"), kNoErr);
    EXPECT_EQ(manager.dataValueForKeyword("YULD_PSrc"), "8");
    if (client == 2) {
      EXPECT_EQ(*manager.dataRangeForKeyword("YULD_PSrc"),
                *manager.allDataRangeForKeyword("YULD_PSrc"));
      EXPECT_EQ(*manager.dataRangeForKeyword("YULD_Size"), (Choices{"4"}));
    } else {
      EXPECT_EQ(*manager.dataRangeForKeyword("YULD_PSrc"), (Choices{"8"}));
    }
  }
}

}  // namespace
}  // namespace yuld::testing
