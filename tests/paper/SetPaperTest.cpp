// Setting the paper from a client's rectangles end to end: the page size name, the current
// paper, the preselected source and borderless printing of a custom paper, the 0.1 mm rule
// for the output paper info and the size percentage, and the full update.
#include <gtest/gtest.h>

#include "RulePaperData.h"
#include "engine/DataManagerPaperRules.h"
#include "ppd/PPDPageSize.h"

namespace yuld::testing {
namespace {

struct Paper {
  PMRect paper;
  PMRect page;
};

class SetPaper : public ::testing::Test {
 protected:
  void build(PaperDataManager::Files files = {}) {
    files.paperData = rulePaperData();
    // Any size percentage is a value of its own.
    files.ppdText = replaced(files.ppdText, "*YULD_ESizePer 100/100 %: \"\"",
                             "*YULD_ESizePer 100/100 %: \"\"\n*YULD_ESizePer @@/Any: \"\"");
    ASSERT_EQ(manager.build(files), kNoErr);
    manager.setClientKind(1);
    ASSERT_EQ(manager.initializeDataValuesAndDataRanges(), kNoErr);
  }
  Paper ppdPaper(const std::string& name) const {
    const CQOLYPTPaperSizeStandardization* size =
        manager.engine().ppdPageSizeForPageSize(name)->paperSize();
    return {size->standardizedPaperRect(), size->standardizedPageRect()};
  }
  // A paper of the size with the four margins.
  static Paper paper(double width, double length, double top, double left, double bottom,
                     double right) {
    return {{0, 0, length, width}, {top, left, length - bottom, width - right}};
  }
  Status set(const Paper& paper, const std::string& name, bool direct = false,
             bool preselect = false, const std::optional<std::string>& paperName = std::nullopt) {
    return manager.engine().setPaperRect(paper.paper, paper.page, name, direct, preselect,
                                         paperName);
  }
  std::string value(const std::string& keyword) const {
    return manager.dataValueForKeyword(keyword).value_or("<none>");
  }
  PMRect currentPaper() const { return manager.engine().paperSize()->standardizedPaperRect(); }
  void expectPaperSize(double width, double length) const {
    EXPECT_NEAR(manager.engine().paperSize()->width(), width, 1e-9);
    EXPECT_NEAR(manager.engine().paperSize()->length(), length, 1e-9);
  }

  PaperDataManager manager;
};

TEST_F(SetPaper, APPDSizeWithinOnePointKeepsItsName) {
  build();
  const Paper letter = ppdPaper("Letter");
  ASSERT_EQ(set(letter, "Letter"), kNoErr);
  EXPECT_EQ(value("PageSize"), "Letter");
  EXPECT_EQ(value("YULD_Size"), "13");
  EXPECT_EQ(value("YULD_PSrc"), "7");
  EXPECT_EQ(value("YULD_OPapInfo"), "13");
  expectPaperSize(612, 792);

  Paper near = ppdPaper("A4");
  near.paper.right += 0.99;
  near.page.right += 0.99;
  ASSERT_EQ(set(near, "A4"), kNoErr);
  EXPECT_EQ(value("PageSize"), "A4");
  EXPECT_EQ(value("YULD_OPapInfo"), "4");

  Paper off = ppdPaper("Letter");
  off.paper.bottom += 1.0;
  ASSERT_EQ(set(off, "Letter"), kNoErr);
  EXPECT_EQ(value("PageSize"), "Custom");
  expectPaperSize(612, 793);
}

TEST_F(SetPaper, ACustomPaperWithoutMarginsTakesItsSourceAndBorderless) {
  build();
  struct Case {
    const char* name;
    Paper paper;
    bool direct, preselect;
    const char* source;
    const char* borderless;
  };
  // 200 wide without margins allows borderless roll auto expansion; its first preferred
  // source is the borderless sheet feeder 11, with margins the automatic feeder 7.
  const Case cases[] = {
      {"preselected without margins", paper(200, 800, 0, 0, 0, 0), false, true, "11", "1"},
      {"a bottom margin keeps borders", paper(200, 800, 0, 0, 1, 0), false, true, "7", "0"},
      {"no preselection asked", paper(200, 800, 0, 0, 0, 0), false, false, "7", "0"},
      {"direct: no preselection", paper(200, 800, 0, 0, 0, 0), true, true, "7", "0"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ASSERT_EQ(set(ppdPaper("A4"), "A4"), kNoErr);
    manager.setValue("YULD_PSrc", "7");
    manager.setValue("YULD_Bdls", "0");
    ASSERT_EQ(set(c.paper, "A4", c.direct, c.preselect), kNoErr);
    EXPECT_EQ(value("PageSize"), "Custom");
    EXPECT_EQ(value("YULD_PSrc"), c.source);
    EXPECT_EQ(value("YULD_Bdls"), c.borderless);
    expectPaperSize(200, 800);
  }
}

// A standard size has no default paper source: the preselection leaves the source alone.
TEST_F(SetPaper, AStandardSizeKeepsItsSource) {
  build();
  manager.setValue("YULD_PSrc", "8");
  ASSERT_EQ(set(ppdPaper("A4.Roll"), "A4.Roll", false, true), kNoErr);
  EXPECT_EQ(value("PageSize"), "A4.Roll");
  EXPECT_EQ(value("YULD_PSrc"), "8");
}

TEST_F(SetPaper, OnlyAMoveOfAtLeastATenthOfAMillimetreUpdatesOutputPaperAndZoom) {
  build();
  manager.setValue("YULD_ExpaPage", "1");
  manager.setValue("YULD_ExpaPurp", "1");
  manager.setValue("YULD_ESizeTyp", "0");
  ASSERT_EQ(set(paper(300, 400, 5, 5, 5, 5), "Custom"), kNoErr);
  manager.setValue("YULD_OPapInfo", "13");
  manager.setValue("YULD_ESizePer", "100");

  ASSERT_EQ(set(paper(300.2, 400, 5, 5, 5, 5), "Custom"), kNoErr);
  expectPaperSize(300.2, 400);
  EXPECT_EQ(value("YULD_OPapInfo"), "13");
  EXPECT_EQ(value("YULD_ESizePer"), "100");

  ASSERT_EQ(set(paper(300.5, 400, 5, 5, 5, 5), "Custom"), kNoErr);
  EXPECT_EQ(value("YULD_OPapInfo"), "4");
  EXPECT_NEAR(std::stod(value("YULD_ESizePer")), 100 * 300.2 / 300.5, 1e-5);

  // Another size code counts as a change whatever the rectangles.
  manager.setValue("YULD_OPapInfo", "13");
  manager.setValue("YULD_ESizePer", "100");
  ASSERT_EQ(set(ppdPaper("A4"), "A4"), kNoErr);
  ASSERT_EQ(set(ppdPaper("YULD_4_8"), "YULD_4_8"), kNoErr);
  EXPECT_EQ(value("YULD_PSrc"), "8");
  EXPECT_EQ(value("YULD_OPapInfo"), "4");
}

TEST_F(SetPaper, WithExpansionOffTheOutputPaperIsTheNewPaper) {
  build();
  ASSERT_EQ(value("YULD_ExpaPage"), "0");
  ASSERT_EQ(set(paper(300, 400, 5, 5, 5, 5), "Custom"), kNoErr);
  EXPECT_NEAR(manager.engine().outputPaperSize()->width(), 300, 1e-9);
  EXPECT_NEAR(manager.engine().outputPaperSize()->length(), 400, 1e-9);
}

// A page size the data manager refuses leaves both the name and the paper as they were.
TEST_F(SetPaper, ARefusedPageSizeKeepsTheCurrentPaper) {
  PaperDataManager::Files files;
  files.ppdText += "*UIConstraints: *YULD_PSrc 7 *PageSize A5\n";
  build(files);
  ASSERT_EQ(value("PageSize"), "A4");
  const PMRect before = currentPaper();
  ASSERT_EQ(set(ppdPaper("A5"), "A5"), kNoErr);
  EXPECT_EQ(value("PageSize"), "A4");
  expectRect(currentPaper(), before.top, before.left, before.bottom, before.right);

  // Written straight into the value store the name is not tested.
  ASSERT_EQ(set(ppdPaper("A5"), "A5", true), kNoErr);
  expectPaperSize(420, 595);
}

TEST_F(SetPaper, ThePaperOfAPageSizeName) {
  build();
  CQOLYPTDataManagerPaperRules& rules = manager.paperRules();
  const PMRect before = currentPaper();
  for (const char* name : {"Custom", "Nowhere"}) {
    EXPECT_EQ(rules.setPaperAndPageRectForPageSize(manager, name), kNoErr);
    expectRect(currentPaper(), before.top, before.left, before.bottom, before.right);
  }
  ASSERT_EQ(rules.setPaperAndPageRectForPageSize(manager, "A3"), kNoErr);
  expectPaperSize(842, 1191);
}

}  // namespace
}  // namespace yuld::testing
