// The PPD source's option model, page sizes, constraints and attribute lines beside
// libcups's own records of the same file, shared by the corpus tests and the sweep over
// Debian's PPDs.
#pragma once

#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "os/Text.h"
#include "ppd/PPDAttribute.h"
#include "ppd/PPDChoice.h"
#include "ppd/PPDFileType.h"
#include "ppd/PPDFileTypeTestSupport.h"
#include "ppd/PPDGroup.h"
#include "ppd/PPDOption.h"
#include "ppd/PPDOptionManager.h"
#include "ppd/PPDPageSize.h"
#include "ppd/PPDPageSizeManager.h"
#include "ppd/PPDUIConstraint.h"
#include "ppd/PPDUIConstraintManager.h"
#include "ppd/PaperSizeStandardization.h"

#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wdeprecated-declarations"

namespace yuld::testing::records {

// Appends depth first, with the options of the subgroups before the group's own. The caller
// compares the list by index with recursivelyOptions(), so both must walk in this sequence. The
// pointers lead into the libcups records and last only as long as the file stays open.
inline void collectOptions(const ppd_group_t& group, std::vector<const ppd_option_t*>& options) {
  for (int i = 0; i < group.num_subgroups; ++i) collectOptions(group.subgroups[i], options);
  for (int i = 0; i < group.num_options; ++i) options.push_back(&group.options[i]);
}

// libcups converts texts from the LanguageEncoding it knows and leaves the others as the
// file holds them: what is UTF-8 there must come out the same, the rest as UTF-8 at least.
inline void expectSameText(const std::string& ours, const char* theirs) {
  if (yuld::isValidUTF8(theirs)) {
    EXPECT_EQ(ours, theirs);
  } else {
    EXPECT_TRUE(yuld::isValidUTF8(ours)) << ours;
  }
}

inline void compareOption(CQOLYPTPPDOption& ours, const ppd_option_t& theirs) {
  SCOPED_TRACE(theirs.keyword);
  EXPECT_EQ(ours.keyword(), theirs.keyword);
  EXPECT_EQ(ours.defaultChoice(), std::string(theirs.defchoice));
  // The record holds a float, and widening it to double is exact, so plain equality will do.
  EXPECT_EQ(ours.order(), static_cast<double>(theirs.order));
  expectSameText(ours.humanReadableTitle(), theirs.text);
  // A failed ASSERT leaves only this function, and the caller goes on with the next option. The
  // size check guards the indexing in the loop below.
  ASSERT_EQ(ours.choicesCount(), static_cast<std::size_t>(theirs.num_choices));
  ASSERT_EQ(ours.choices().size(), static_cast<std::size_t>(theirs.num_choices));
  for (int i = 0; i < theirs.num_choices; ++i) {
    EXPECT_EQ(ours.choices()[i]->choice(), theirs.choices[i].choice);
    // A choice's keyword() is that of its option, while choice() is its own name.
    EXPECT_EQ(ours.choices()[i]->keyword(), std::string(theirs.keyword));
    expectSameText(ours.choices()[i]->humanReadableText(), theirs.choices[i].text);
    // The code is only required to be UTF-8; it is not compared with the record's.
    EXPECT_TRUE(yuld::isValidUTF8(ours.choices()[i]->code()));
  }
}

// Everything the source holds equals libcups's records of the same opening.
inline void expectSameAsLibcups(CQOLYPTPPDFileType& source, ppd_file_t& cups) {
  // Groups and options in record order.
  ASSERT_EQ(source.groupCount(), static_cast<std::uint32_t>(cups.num_groups));
  // Filled while the groups are walked and read afterwards to check the table. Options A, B, A
  // leave two entries here while optionRecords reaches 3.
  std::map<std::string, const ppd_option_t*> lastByKeyword;
  std::size_t optionRecords = 0;
  for (int g = 0; g < cups.num_groups; ++g) {
    std::vector<const ppd_option_t*> expected;
    collectOptions(cups.groups[g], expected);
    optionRecords += expected.size();
    std::shared_ptr<CQOLYPTPPDGroup> group;
    ASSERT_EQ(source.groupDataAtIndex(static_cast<std::uint32_t>(g), &group), kNoErr);
    ASSERT_NE(group, nullptr);
    EXPECT_EQ(group->groupName(), cups.groups[g].name);
    expectSameText(group->humanReadableGroupName(), cups.groups[g].text);
    auto options = group->recursivelyOptions();
    ASSERT_TRUE(options);
    // The lists must be of equal length before they are read by index. A fatal failure here ends
    // the whole comparison, not just this group.
    ASSERT_EQ(options->size(), expected.size());
    for (std::size_t i = 0; i < expected.size(); ++i) {
      compareOption(*(*options)[i], *expected[i]);
      // A later record with the same keyword replaces the earlier one, which leaves the one met
      // last.
      lastByKeyword[expected[i]->keyword] = expected[i];
    }
  }

  // The table: one option per keyword, the one met last, with all its choices.
  CQOLYPTPPDOptionManager* table = source.ppdOptionManager();
  ASSERT_NE(table, nullptr);
  EXPECT_EQ(table->ppdOptions().size(), lastByKeyword.size());
  EXPECT_EQ(table->sortedPPDOptions().size(), lastByKeyword.size());
  std::size_t choices = 0;
  std::size_t expectedChoices = 0;
  for (const auto& option : table->ppdOptions()) choices += option->choices().size();
  for (const auto& [keyword, record] : lastByKeyword) {
    expectedChoices += static_cast<std::size_t>(record->num_choices);
    auto option = table->ppdOptionForKeyword(keyword);
    ASSERT_NE(option, nullptr) << keyword;
    compareOption(*option, *record);
  }
  EXPECT_EQ(choices, expectedChoices);
  // Greater when a keyword occurs more than once among the groups, equal when all differ.
  EXPECT_GE(optionRecords, lastByKeyword.size());
  // Starting at 1 keeps i - 1 in range and lets a list of no or one option pass. Equal orders are
  // allowed.
  for (std::size_t i = 1; i < table->sortedPPDOptions().size(); ++i) {
    EXPECT_LE(table->sortedPPDOptions()[i - 1]->order(), table->sortedPPDOptions()[i]->order());
  }

  // Page sizes with their rectangles.
  CQOLYPTPPDPageSizeManager* sizes = source.ppdPageSizeManager();
  ASSERT_NE(sizes, nullptr);
  ASSERT_EQ(sizes->ppdPageSizes().size(), static_cast<std::size_t>(cups.num_sizes));
  for (int i = 0; i < cups.num_sizes; ++i) {
    const ppd_size_t& record = cups.sizes[i];
    const auto& size = sizes->ppdPageSizes()[static_cast<std::size_t>(i)];
    EXPECT_EQ(size->name(), record.name);
    ASSERT_NE(size->paperSize(), nullptr);
    EXPECT_DOUBLE_EQ(size->paperSize()->width(), record.width);
    EXPECT_DOUBLE_EQ(size->paperSize()->length(), record.length);
    // Left and bottom are distances from the page's own edges and so compare directly with the
    // margins. The record's right and top are measured from the left and bottom edges, and are not
    // compared here.
    EXPECT_DOUBLE_EQ(size->paperSize()->leftMargin(), record.left);
    EXPECT_DOUBLE_EQ(size->paperSize()->bottomMargin(), record.bottom);
  }

  // Constraints, all of them in PPD order.
  CQOLYPTPPDUIConstraintManager* constraints = source.ppdUIConstraintManager();
  ASSERT_NE(constraints, nullptr);
  ASSERT_EQ(constraints->ppdUIConstraints().size(), static_cast<std::size_t>(cups.num_consts));
  std::size_t indexed = 0;
  // A set, because the lists are summed once per keyword. Two constraints with the same second
  // option share one list of 2; adding that list once for each of them would give 4.
  std::set<std::string> constrainedKeywords;
  for (int i = 0; i < cups.num_consts; ++i) {
    const ppd_const_t& record = cups.consts[i];
    const auto& constraint = constraints->ppdUIConstraints()[static_cast<std::size_t>(i)];
    EXPECT_EQ(constraint->option1(), record.option1);
    EXPECT_EQ(constraint->choice1(), record.choice1);
    EXPECT_EQ(constraint->option2(), record.option2);
    EXPECT_EQ(constraint->choice2(), record.choice2);
    constrainedKeywords.insert(record.option2);
  }
  for (const auto& keyword : constrainedKeywords)
    indexed += constraints->ppdUIConstraintsToKeyword(keyword)->size();
  // Each constraint is expected under its second option and nowhere else among these keywords, so
  // the lists add up to the number of records.
  EXPECT_EQ(indexed, static_cast<std::size_t>(cups.num_consts));

  // Attribute lines: the same lines, in the order of libcups's own walk.
  std::set<std::string> names;
  for (int i = 0; i < cups.num_attrs; ++i) names.insert(cups.attrs[i]->name);
  for (const auto& name : names) {
    std::vector<const ppd_attr_t*> walked;
    // libcups keeps the position of the walk in the file record itself, so a walk has to finish
    // before another search starts. That is why the lines are gathered first and compared
    // afterwards.
    for (ppd_attr_t* attr = ppdFindAttr(&cups, name.c_str(), nullptr); attr;
         attr = ppdFindNextAttr(&cups, name.c_str(), nullptr)) {
      walked.push_back(attr);
    }
    // Equal counts make the index i valid for both sides in the loop below.
    ASSERT_EQ(source.attributeCountForKeyword(name), walked.size()) << name;
    for (std::uint32_t i = 0; i < walked.size(); ++i) {
      SCOPED_TRACE(name);
      const PPDAttributeRecord* record = source.attributeRecordAtIndex(name, i);
      ASSERT_NE(record, nullptr);
      expectSameText(record->specifier, walked[i]->spec);
      expectSameText(record->text, walked[i]->text);
      // libcups marks a line without a value by a null pointer. Both sides must agree on this
      // first, since the next line reads the two values once ours is present.
      ASSERT_EQ(record->value.has_value(), walked[i]->value != nullptr);
      if (record->value) expectSameText(*record->value, walked[i]->value);
    }
  }
}

}  // namespace yuld::testing::records

#pragma GCC diagnostic pop
