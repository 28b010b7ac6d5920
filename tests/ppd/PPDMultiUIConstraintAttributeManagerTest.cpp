/*
 * Checks which UI constraint records the manager lists, how it finds them by the keyword they
 * constrain, and which ones it reports as forced. Records read from a source pass a skip rule that
 * drops some paper source constraints bound to a page size. Records added later through
 * addAttributes do not pass it.
 */
#include <gtest/gtest.h>

#include "FamiliesFixture.h"
#include "ppd/PPDMultiUIConstraintAttributeManager.h"

namespace {

using Words = std::vector<std::string>;

TEST(PPDMultiUIConstraintAttributeManager, PageSizeBoundPaperSourcesAreLeftOut) {
  const auto manager = familiesPPD().ppdMultiUIConstraintAttributeManager();
  ASSERT_TRUE(manager);
  // Two records constrain YULD_PSrc and two constrain Resolution, which makes up the four.
  EXPECT_EQ(manager->ppdAttributes().size(), 4u);
  const auto source = manager->ppdUIConstraintsToKeyword("YULD_PSrc");
  ASSERT_TRUE(source);
  ASSERT_EQ(source->size(), 2u);
  EXPECT_EQ((*source)[0]->conditionChoices(), (Words{"Custom"}));
  EXPECT_EQ((*source)[1]->constraintChoice(), "Manual");
  // An info is the constrained keyword and its choice joined by a comma.
  EXPECT_EQ(manager->forceConstraintInfos(), (Words{"YULD_PSrc,Manual"}));
  const auto resolution = manager->ppdUIConstraintsToKeyword("Resolution");
  ASSERT_EQ(resolution->size(), 2u);
  EXPECT_EQ((*resolution)[0]->conditionOptions(), (Words{"MediaType", "ColorModel"}));
  EXPECT_EQ((*resolution)[1]->constraintChoice(), "");
  // MediaType occurs as a condition of a Resolution record, but the lookup goes by the constrained
  // keyword, so it finds nothing.
  EXPECT_FALSE(manager->ppdUIConstraintsToKeyword("MediaType"));
}

TEST(PPDMultiUIConstraintAttributeManager, SkipRule) {
  // Only the first two values are dropped: their first condition is PageSize, with no choice or
  // with one other than Custom, and they constrain YULD_PSrc. Each of the others changes one
  // point: the choice is Custom, another condition comes first, there is no condition, or the
  // target is another keyword.
  struct Case {
    const char* value;
    bool listed;
  } cases[] = {
      {"*PageSize A4|*YULD_PSrc 1", false},
      {"*PageSize|*YULD_PSrc 1", false},
      {"*PageSize Custom|*YULD_PSrc 1", true},
      {"*A 1*PageSize A4|*YULD_PSrc 1", true},
      {"|*YULD_PSrc 1", true},
      {"*PageSize A4|*Other 1", true},
  };
  for (const Case& c : cases) {
    auto source = familySource("YULDUIConstraint", {{"", c.value}});
    auto manager = CQOLYPTPPDMultiUIConstraintAttributeManager::create(*source);
    ASSERT_TRUE(manager);
    EXPECT_EQ(manager->ppdAttributes().size(), c.listed ? 1u : 0u) << c.value;
  }
}

TEST(PPDMultiUIConstraintAttributeManager, AddedRecordsAreNotSkippedNorForced) {
  auto source = familySource("YULDUIConstraint", {});
  auto manager = CQOLYPTPPDMultiUIConstraintAttributeManager::create(*source);
  // From a source, the first value would be dropped, as the table above shows. Here both records
  // are listed, and neither turns up among the forced infos.
  const CQOLYPTPPDAttributeManager::AttributeList added{
      CQOLYPTPPDAttribute::create("YULDUIConstraint", "", "", "*PageSize A4|*YULD_PSrc 1",
                                  familiesAnalyzer().get()),
      CQOLYPTPPDAttribute::create("YULDUIConstraint", "", "", "|*YULD_PSrc 2",
                                  familiesAnalyzer().get())};
  ASSERT_EQ(manager->addAttributes(
                &added, CQOLYPTPPDAttribute::attributeClass<CQOLYPTPPDMultiUIConstraintAttribute>(),
                familiesAnalyzer().get()),
            kNoErr);
  EXPECT_EQ(manager->ppdUIConstraintsToKeyword("YULD_PSrc")->size(), 2u);
  EXPECT_TRUE(manager->forceConstraintInfos().empty());
}

}  // namespace
