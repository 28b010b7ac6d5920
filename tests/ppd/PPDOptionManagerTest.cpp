/*
 * Covers the option table of a PPD: how it is filled from the groups of a PPD, from several merged
 * tables, or from the OpenUI attributes of a plug-in source, and how it is sorted and searched.
 * Tables share their option objects rather than copy them, so a change made through one table
 * shows in another. The marks of choices sit in the libcups records under the options, which is
 * why the mark test opens its PPDs with libcups itself. Records made by hand supply orders and
 * names that the fixtures lack.
 */
#include <gtest/gtest.h>

#include <deque>
#include <optional>
#include <string>
#include <vector>

#include "ppd/AttributeAnalyzeManager.h"
#include "ppd/AttributeDataTypeStub.h"
#include "ppd/PPDAttribute.h"
#include "ppd/PPDChoice.h"
#include "ppd/PPDFileType.h"
#include "ppd/PPDFileTypeTestSupport.h"
#include "ppd/PPDOption.h"
#include "ppd/PPDOptionManager.h"

namespace {

std::vector<std::string> keywordsOf(const CQOLYPTPPDOptionManager::Options& options) {
  std::vector<std::string> keywords;
  for (const auto& option : options) keywords.push_back(option->keyword());
  return keywords;
}

std::shared_ptr<CQOLYPTPPDFileType> openFixture(const std::string& name) {
  return CQOLYPTPPDFileType::createWithPPDFilePath(ppdFixture(name), std::nullopt);
}

}  // namespace

TEST(PPDOptionManager, TableOfAPPDWalksEveryGroup) {
  auto source = openFixture("option-model.ppd");
  ASSERT_NE(source, nullptr);
  CQOLYPTPPDOptionManager* table = source->ppdOptionManager();
  ASSERT_NE(table, nullptr);
  // Shared is listed once, although two groups have an option of that name.
  EXPECT_EQ(keywordsOf(table->ppdOptions()),
            (std::vector<std::string>{"MediaType", "Resolution", "Shared", "Duplexer"}));
  // A keyword met in two groups: the option met later holds it.
  EXPECT_EQ(table->ppdOptionForKeyword("Shared")->defaultChoice(), "B");
  EXPECT_EQ(table->ppdOptionForKeyword("Shared")->humanReadableTitle(), "Shared (second)");
  // Options of the installable group are options like any other; none counts as installable.
  EXPECT_NE(table->ppdOptionForKeyword("Duplexer"), nullptr);
  EXPECT_EQ(table->installableOptions(), nullptr);
  // Keywords are matched with their case, so "mediatype" does not find MediaType.
  EXPECT_EQ(table->ppdOptionForKeyword("mediatype"), nullptr);
}

TEST(PPDOptionManager, SortsByAscendingOrderValue) {
  auto source = openFixture("option-model.ppd");
  CQOLYPTPPDOptionManager* table = source->ppdOptionManager();
  // Orders: Resolution 5, MediaType 10, Duplexer 20, Shared 40.
  EXPECT_EQ(keywordsOf(table->sortedPPDOptions()),
            (std::vector<std::string>{"Resolution", "MediaType", "Duplexer", "Shared"}));
  // The lists are made once and kept.
  EXPECT_EQ(&table->sortedPPDOptions(), &table->sortedPPDOptions());
  EXPECT_EQ(&table->ppdOptions(), &table->ppdOptions());
}

TEST(PPDOptionManager, EqualOrderValuesKeepTheTableOrder) {
  HandMadePPD ppd;
  std::vector<ppd_option_t> options;
  // Mid has order 1 and the other three share order 7. Mid comes first, and Zeta, Alpha, Beta must
  // follow in the order they were made, which needs a stable sort; falling back on the name would
  // put Alpha before Zeta.
  for (const char* keyword : {"Zeta", "Alpha", "Mid", "Beta"}) {
    options.push_back(ppd.makeOption(keyword, {"A"}));
    // The order is set on the element in the vector, and has to be set before makeGroup is given
    // the options.
    options.back().order = std::string(keyword) == "Mid" ? 1.0f : 7.0f;
  }
  ppd.setGroups({ppd.makeGroup("General", options, {})});
  auto source = CQOLYPTPPDFileType::createWithPPDFileType(ppd.record(), std::nullopt);
  ASSERT_NE(source, nullptr);
  EXPECT_EQ(keywordsOf(source->ppdOptionManager()->sortedPPDOptions()),
            (std::vector<std::string>{"Mid", "Zeta", "Alpha", "Beta"}));
}

TEST(PPDOptionManager, MergedTableKeepsTheFirstSourceAndLeavesUnsupportedOut) {
  auto first = openFixture("option-model.ppd");
  auto second = openFixture("constraints.ppd");
  auto merged = CQOLYPTPPDOptionManager::create();
  ASSERT_NE(merged, nullptr);
  // Without its dictionary the table takes nothing.
  EXPECT_EQ(merged->addPPDOptions(&first->ppdOptionManager()->ppdOptions(), nullptr),
            kParamErr);
  // Makes the empty dictionary that addPPDOptions needs; the call above came before it and got
  // kParamErr.
  ASSERT_EQ(merged->setupPPDOptionsEmpty(), kNoErr);
  const std::vector<std::string> unsupported = {"Resolution", "InputSlot"};
  // The first source brings MediaType, Shared and Duplexer, its Resolution being on the
  // unsupported list. The second then adds just Duplex, since its MediaType is already held.
  EXPECT_EQ(merged->addPPDOptions(&first->ppdOptionManager()->ppdOptions(), &unsupported),
            kNoErr);
  EXPECT_EQ(merged->addPPDOptions(&second->ppdOptionManager()->ppdOptions(), &unsupported),
            kNoErr);
  // A null list is nothing to add and no error, once the table has been set up.
  EXPECT_EQ(merged->addPPDOptions(nullptr, nullptr), kNoErr);
  EXPECT_EQ(keywordsOf(merged->ppdOptions()),
            (std::vector<std::string>{"MediaType", "Shared", "Duplexer", "Duplex"}));
  // The same objects, not copies: the first source's MediaType won.
  EXPECT_EQ(merged->ppdOptionForKeyword("MediaType"),
            first->ppdOptionManager()->ppdOptionForKeyword("MediaType"));
  // Leaving Resolution out of the merged table does not take it out of the source's own table.
  EXPECT_NE(first->ppdOptionManager()->ppdOptionForKeyword("Resolution"), nullptr);
  // Changing the default through the merged table and reading it back through the first one proves
  // that both hold the same option.
  merged->ppdOptionForKeyword("MediaType")->updateDefaultChoice("Matte");
  EXPECT_EQ(first->ppdOptionManager()->ppdOptionForKeyword("MediaType")->defaultChoice(),
            "Matte");
}

TEST(PPDOptionManager, CopiesMarksOfTheSameKeywords) {
  // The PPDs are declared before the sources built on them, so they are destroyed after them and
  // the records stay valid throughout.
  OwnedPPD mine = openWithLibcups(ppdFixture("option-model.ppd"));
  OwnedPPD theirs = openWithLibcups(ppdFixture("constraints.ppd"));
  auto mySource = CQOLYPTPPDFileType::createWithPPDFileType(mine.get(), std::nullopt);
  auto theirSource = CQOLYPTPPDFileType::createWithPPDFileType(theirs.get(), std::nullopt);
  CQOLYPTPPDOptionManager* table = mySource->ppdOptionManager();
  table->ppdOptionForKeyword("MediaType")->ppdChoiceForChoice("Glossy")->setIsMarked(true);
  table->ppdOptionForKeyword("Shared")->ppdChoiceForChoice("C")->setIsMarked(true);
  theirSource->ppdOptionManager()
      ->ppdOptionForKeyword("MediaType")
      ->ppdChoiceForChoice("Plain")
      ->setIsMarked(true);

  // A null table is refused with kParamErr, and the marks stay as they were.
  EXPECT_EQ(table->setMarkedChoiceAllOptions(nullptr), kParamErr);
  EXPECT_EQ(table->ppdOptionForKeyword("MediaType")->markedChoice(), "Glossy");

  // Both tables have MediaType, so its mark moves from Glossy to Plain.
  EXPECT_EQ(table->setMarkedChoiceAllOptions(theirSource->ppdOptionManager()), kNoErr);
  EXPECT_EQ(table->ppdOptionForKeyword("MediaType")->markedChoice(), "Plain");
  // A keyword the other table lacks is left alone.
  EXPECT_EQ(table->ppdOptionForKeyword("Shared")->markedChoice(), "C");
}

TEST(PPDOptionManager, ComparesByOrder) {
  HandMadePPD ppd;
  ppd_option_t low = ppd.makeOption("Low", {"A"});
  ppd_option_t high = ppd.makeOption("High", {"A"});
  // The orders are set before the options are copied into the group's list.
  low.order = 1.5f;
  high.order = 2.5f;
  ppd.setGroups({ppd.makeGroup("General", {low, high}, {})});
  auto source = CQOLYPTPPDFileType::createWithPPDFileType(ppd.record(), std::nullopt);
  auto a = source->ppdOptionManager()->ppdOptionForKeyword("Low");
  auto b = source->ppdOptionManager()->ppdOptionForKeyword("High");
  EXPECT_EQ(CQOLYPTPPDOptionManager::SortItemsByOrder(*a, *b, nullptr), -1);
  EXPECT_EQ(CQOLYPTPPDOptionManager::SortItemsByOrder(*b, *a, nullptr), 1);
  EXPECT_EQ(CQOLYPTPPDOptionManager::SortItemsByOrder(*a, *a, nullptr), 0);
}

namespace {

// A plug-in option stand-in: a PPD option on a one-option record named after the OpenUI
// specifier less its first character.
struct PluginOptions {
  // A deque, because adding at its end does not move the records already there; sources made
  // earlier go on using theirs.
  std::deque<HandMadePPD> records;
  // Keeps the source of each option made for as long as this object lives.
  std::vector<std::shared_ptr<CQOLYPTPPDFileType>> sources;
  int made = 0;
  // Counted from zero: 2 lets two options be made and fails the third.
  std::optional<int> failAt;

  CQOLYPTPPDOptionManager::MachinePluginOptionMaker maker() {
    // The maker holds a pointer to this object, so the object must stay in place and outlive the
    // maker.
    return [this](const std::shared_ptr<CQOLYPTPPDAttribute>& openUI,
                  const CQOLYPTAttributeDataType&) -> std::shared_ptr<CQOLYPTPPDOption> {
      // A failing call does not raise the count, so calls after it would fail as well.
      if (failAt && made == *failAt) return nullptr;
      ++made;
      // "*Quality" becomes "Quality". The attribute must have a specifier of at least one
      // character, because the optional is dereferenced unchecked and substr(1) throws on an empty
      // string.
      std::string keyword = openUI->specifierString()->substr(1);
      HandMadePPD& record = records.emplace_back();
      record.setGroups({record.makeGroup("G", {record.makeOption(keyword.c_str(), {"A"})}, {})});
      sources.push_back(CQOLYPTPPDFileType::createWithPPDFileType(record.record(), std::nullopt));
      return sources.back()->ppdOptionManager()->ppdOptionForKeyword(keyword);
    };
  }
};

}  // namespace

TEST(PPDOptionManager, TableOfAPluginSourceHasOneOptionPerOpenUI) {
  auto source = AttributeDataTypeStub::create(CQOLYPTAttributeAnalyzeManager::create());
  source->add("OpenUI", "*Quality", "PickOne", "Quality");
  source->add("OpenUI", "*Tray", "PickOne", "Tray");
  PluginOptions plugin;
  auto table = CQOLYPTPPDOptionManager::create();
  // The maker is called for the two OpenUI attributes, and the table lists the options in the
  // order of those attributes.
  ASSERT_EQ(table->setupPPDOptionsWithMachinePluginType(*source, plugin.maker()), kNoErr);
  EXPECT_EQ(keywordsOf(table->ppdOptions()), (std::vector<std::string>{"Quality", "Tray"}));
  EXPECT_EQ(table->installableOptions(), nullptr);

  // An option that cannot be made fails the table, which stays as it was.
  source->add("OpenUI", "*Broken", "PickOne");
  PluginOptions failing;
  // The source now has three OpenUI attributes. Quality and Tray are made, then Broken is asked
  // for with the count at 2 and fails. The two already made must not be left in the table.
  failing.failAt = 2;
  auto other = CQOLYPTPPDOptionManager::create();
  EXPECT_EQ(other->setupPPDOptionsWithMachinePluginType(*source, failing.maker()), kParamErr);
  EXPECT_TRUE(other->ppdOptions().empty());

  // Only a PPD source makes a table by kind.
  EXPECT_EQ(CQOLYPTPPDOptionManager::create(source.get()), nullptr);
  // No OpenUI at all: an empty table.
  auto empty = AttributeDataTypeStub::create(CQOLYPTAttributeAnalyzeManager::create());
  auto emptyTable = CQOLYPTPPDOptionManager::create();
  EXPECT_EQ(emptyTable->setupPPDOptionsWithMachinePluginType(*empty, plugin.maker()), kNoErr);
  EXPECT_TRUE(emptyTable->ppdOptions().empty());
}
