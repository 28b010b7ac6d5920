/*
 * Follows a single PPD option from its record to its choices: names, texts, default, marks, and
 * the choices added or removed by hand. The default can be replaced in the option object, while
 * marks are read and written in the libcups record itself. Lookup by name is separate from the
 * list of choices, so a choice can be in the list and still not be found by name. The group test
 * builds nested groups and checks the order in which their options are walked.
 */
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "ppd/PPDChoice.h"
#include "ppd/PPDFileType.h"
#include "ppd/PPDFileTypeTestSupport.h"
#include "ppd/PPDGroup.h"
#include "ppd/PPDOption.h"
#include "ppd/PPDOptionManager.h"

namespace {

// The table must exist, as its pointer is used unchecked.
std::shared_ptr<CQOLYPTPPDOption> optionOf(CQOLYPTPPDFileType& source, const std::string& keyword) {
  return source.ppdOptionManager()->ppdOptionForKeyword(keyword);
}

std::vector<std::string> choiceNames(const CQOLYPTPPDOption& option) {
  std::vector<std::string> names;
  for (const auto& choice : option.choices()) names.push_back(choice->choice());
  return names;
}

}  // namespace

TEST(PPDOption, TakesItsRecord) {
  auto source =
      CQOLYPTPPDFileType::createWithPPDFilePath(ppdFixture("option-model.ppd"), std::nullopt);
  ASSERT_NE(source, nullptr);
  auto option = optionOf(*source, "MediaType");
  ASSERT_NE(option, nullptr);
  EXPECT_EQ(option->keyword(), "MediaType");
  EXPECT_EQ(option->defaultChoice(), "Plain");
  EXPECT_EQ(option->order(), 10.0);
  // This counts the choices of the record; a later test adds choices by hand and the number stays
  // the same.
  EXPECT_EQ(option->choicesCount(), 3u);
  EXPECT_EQ(choiceNames(*option), (std::vector<std::string>{"Plain", "Glossy", "Matte"}));
  auto glossy = option->ppdChoiceForChoice("Glossy");
  ASSERT_NE(glossy, nullptr);
  EXPECT_EQ(glossy->code(), "<</MediaType (Glossy)>>setpagedevice");
  EXPECT_EQ(glossy->keyword(), "MediaType");
  // Choice names are matched with their case.
  EXPECT_EQ(option->ppdChoiceForChoice("glossy"), nullptr);
}

TEST(PPDOption, TextsComeFromTheTranslationsOfTheLanguage) {
  // With "de" the title and Glossy come from translations and Plain keeps the record's text. With
  // no language all the texts are those of the record.
  struct Case {
    std::optional<std::string> language;
    std::string title;
    std::vector<std::string> texts;  // Plain, Glossy, Matte
  } cases[] = {
      // Plain has no translation; Matte's translation is empty and wins all the same.
      {"de", "Papiersorte", {"Plain Paper", "Glanzpapier", ""}},
      {std::nullopt, "Media Type", {"Plain Paper", "Glossy Paper", "Matte Paper"}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.language.value_or("(none)"));
    auto source =
        CQOLYPTPPDFileType::createWithPPDFilePath(ppdFixture("option-model.ppd"), c.language);
    ASSERT_NE(source, nullptr);
    auto option = optionOf(*source, "MediaType");
    EXPECT_EQ(option->humanReadableTitle(), c.title);
    std::vector<std::string> texts;
    for (const auto& choice : option->choices()) texts.push_back(choice->humanReadableText());
    EXPECT_EQ(texts, c.texts);
    // An option without a translation keeps its record's text.
    EXPECT_EQ(optionOf(*source, "Duplexer")->humanReadableTitle(), "Duplexer");
  }
}

// The replacement is kept apart from the record's default, so clearing it with nullopt brings
// Plain back. A name that no choice has is taken with kNoErr, so callers who need a real choice
// must look it up themselves.
TEST(PPDOption, DefaultChoiceIsReplacedWithoutCheckAndFallsBackToTheRecord) {
  auto source =
      CQOLYPTPPDFileType::createWithPPDFilePath(ppdFixture("option-model.ppd"), std::nullopt);
  auto option = optionOf(*source, "MediaType");
  EXPECT_EQ(option->updateDefaultChoice("NoSuchChoice"), kNoErr);
  EXPECT_EQ(option->defaultChoice(), "NoSuchChoice");
  EXPECT_EQ(option->updateDefaultChoice(std::nullopt), kNoErr);
  EXPECT_EQ(option->defaultChoice(), "Plain");
}

TEST(PPDOption, MarksLiveInTheLibcupsRecord) {
  OwnedPPD ppd = openWithLibcups(ppdFixture("option-model.ppd"));
  ASSERT_NE(ppd, nullptr);
  auto source = CQOLYPTPPDFileType::createWithPPDFileType(ppd.get(), std::nullopt);
  ASSERT_NE(source, nullptr);
  auto option = optionOf(*source, "MediaType");
  // Opening a PPD marks nothing; the defaults are marked by the separate ppdMarkDefaults call
  // below.
  EXPECT_EQ(option->markedChoice(), std::nullopt);
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wdeprecated-declarations"
  // libcups writes the marks straight into its records. The option was made before this call and
  // still reports Plain, so it reads the record anew instead of keeping a copy.
  ppdMarkDefaults(ppd.get());
  EXPECT_EQ(option->markedChoice(), "Plain");
  option->ppdChoiceForChoice("Glossy")->setIsMarked(true);
  // Plain is unmarked explicitly; the test does not rely on the marking of Glossy to clear it.
  option->ppdChoiceForChoice("Plain")->setIsMarked(false);
  ppd_option_t* record = ppdFindOption(ppd.get(), "MediaType");
#pragma GCC diagnostic pop
  // The marks are the records' own mark bytes.
  ASSERT_NE(record, nullptr);
  // Record 0 is Plain and record 1 is Glossy, the order of the choices in the PPD.
  EXPECT_EQ(record->choices[0].marked, 0);
  EXPECT_EQ(record->choices[1].marked, 1);
  EXPECT_EQ(option->markedChoice(), "Glossy");
}

TEST(PPDOption, CopiesMarksByChoiceName) {
  // The same file is opened twice, so the two options have equal names but separate mark bytes.
  OwnedPPD mine = openWithLibcups(ppdFixture("option-model.ppd"));
  OwnedPPD theirs = openWithLibcups(ppdFixture("option-model.ppd"));
  auto mySource = CQOLYPTPPDFileType::createWithPPDFileType(mine.get(), std::nullopt);
  auto theirSource = CQOLYPTPPDFileType::createWithPPDFileType(theirs.get(), std::nullopt);
  auto myOption = optionOf(*mySource, "MediaType");
  auto theirOption = optionOf(*theirSource, "MediaType");
  myOption->ppdChoiceForChoice("Plain")->setIsMarked(true);
  theirOption->ppdChoiceForChoice("Matte")->setIsMarked(true);
  EXPECT_EQ(myOption->setMarkedChoice(theirOption.get()), kNoErr);
  EXPECT_EQ(myOption->markedChoice(), "Matte");
  // The mark moves: Matte is set and the old mark on Plain is cleared, so the option does not end
  // up with two.
  EXPECT_FALSE(myOption->ppdChoiceForChoice("Plain")->isMarked());

  // From an option in which nothing is marked, or from a choice name the other lacks, marks
  // clear.
  theirOption->ppdChoiceForChoice("Matte")->setIsMarked(false);
  EXPECT_EQ(myOption->setMarkedChoice(theirOption.get()), kNoErr);
  EXPECT_EQ(myOption->markedChoice(), std::nullopt);
  // Puts a mark back first, so that the next copy has something to clear.
  myOption->ppdChoiceForChoice("Glossy")->setIsMarked(true);
  EXPECT_EQ(myOption->setMarkedChoice(optionOf(*theirSource, "Resolution").get()), kNoErr);
  EXPECT_EQ(myOption->markedChoice(), std::nullopt);
}

TEST(PPDOption, AddsAndRemovesChoicesByIdentity) {
  auto source =
      CQOLYPTPPDFileType::createWithPPDFilePath(ppdFixture("option-model.ppd"), std::nullopt);
  auto option = optionOf(*source, "MediaType");
  auto original = option->ppdChoiceForChoice("Glossy");
  auto other = optionOf(*source, "Resolution");
  auto borrowed = other->ppdChoiceForChoice("600dpi");
  // The choice comes from the Resolution option and is added as the same object, not as a copy.
  // That makes the list 3 + 1 = 4 long, and the second call reports success without adding to it.
  EXPECT_EQ(option->addPPDChoice(borrowed), kNoErr);
  EXPECT_EQ(option->addPPDChoice(borrowed), kNoErr);  // the same object is not added twice
  EXPECT_EQ(option->choices().size(), 4u);
  EXPECT_EQ(option->ppdChoiceForChoice("600dpi"), borrowed);
  EXPECT_EQ(option->choicesCount(), 3u);  // still the number of records

  // Two objects of one name: the later one is found; removing it leaves the earlier one in
  // the list but no longer reachable by name.
  auto secondSource =
      CQOLYPTPPDFileType::createWithPPDFilePath(ppdFixture("option-model.ppd"), std::nullopt);
  // A second opening of the file gives another Glossy object. It differs from the original by
  // identity, so it is added and the list grows to five, although the name is already there.
  auto twin = optionOf(*secondSource, "MediaType")->ppdChoiceForChoice("Glossy");
  EXPECT_EQ(option->addPPDChoice(twin), kNoErr);
  EXPECT_EQ(option->choices().size(), 5u);
  EXPECT_EQ(option->ppdChoiceForChoice("Glossy"), twin);
  EXPECT_EQ(option->removePPDChoice(twin), kNoErr);
  EXPECT_EQ(option->choices().size(), 4u);
  // Adding the twin made the name lead to it, and removing it drops that entry without going back
  // to the original.
  EXPECT_EQ(option->ppdChoiceForChoice("Glossy"), nullptr);
  EXPECT_EQ(option->choices()[1], original);
}

TEST(PPDGroup, ListsSubGroupOptionsBeforeItsOwn) {
  HandMadePPD ppd;
  // Groups are built from the inside out, because makeGroup takes the subgroups as finished
  // records.
  ppd_group_t inner = ppd.makeGroup("Inner", {ppd.makeOption("InnerOption", {"A"})}, {});
  ppd_group_t sub = ppd.makeGroup("Sub", {ppd.makeOption("SubOption", {"A"})}, {inner});
  ppd_group_t second = ppd.makeGroup("Second", {ppd.makeOption("SecondOption", {"A"})}, {});
  ppd_group_t top = ppd.makeGroup("Top", {ppd.makeOption("TopOption", {"A", "B"})}, {sub, second});
  ppd.setGroups({top});
  auto source = CQOLYPTPPDFileType::createWithPPDFileType(ppd.record(), std::nullopt);
  ASSERT_NE(source, nullptr);
  std::shared_ptr<CQOLYPTPPDGroup> group;
  ASSERT_EQ(source->groupDataAtIndex(0, &group), kNoErr);
  ASSERT_NE(group, nullptr);
  EXPECT_EQ(group->groupName(), "Top");
  EXPECT_EQ(group->humanReadableGroupName(), "Top");
  // Both counts cover one level only: Sub and Second are counted but not Inner, and TopOption is
  // the one option of Top itself.
  EXPECT_EQ(group->subGroupsCount(), 2u);
  EXPECT_EQ(group->optionsCount(), 1u);
  EXPECT_EQ(group->subGroups()[0]->subGroups()[0]->groupName(), "Inner");
  // The walk goes down before it lists a group's own options: Top enters Sub, which enters Inner.
  // So Inner's option comes first, then Sub's, then that of Second, and Top's own last.
  auto options = group->recursivelyOptions();
  ASSERT_TRUE(options);
  std::vector<std::string> keywords;
  for (const auto& option : *options) keywords.push_back(option->keyword());
  EXPECT_EQ(keywords,
            (std::vector<std::string>{"InnerOption", "SubOption", "SecondOption", "TopOption"}));
  // The option table sees every option of the walk.
  EXPECT_NE(source->ppdOptionManager()->ppdOptionForKeyword("InnerOption"), nullptr);
}

// Names in any order, some of them twice: each is found, the later of two choices of one
// name, and a name no choice has finds none.
TEST(PPDOption, FindsEachChoiceByNameTheLaterOfTwo) {
  HandMadePPD made;
  const std::vector<std::string> names = {"Tray2", "Auto", "Tray2", "Manual", "Auto", "Tray1"};
  made.setGroups({made.makeGroup("General", {made.makeOption("InputSlot", names)}, {})});
  auto source = CQOLYPTPPDFileType::createWithPPDFileType(made.record(), std::nullopt);
  ASSERT_NE(source, nullptr);
  auto option = optionOf(*source, "InputSlot");
  ASSERT_NE(option, nullptr);
  // Repeated names are all kept in the list; only the lookup has to choose between them.
  ASSERT_EQ(option->choices().size(), names.size());
  // Tray2 stands at 0 and 2, so 2 is expected, and Auto at 1 and 4, so 4. The misses try the edges
  // of a search: a mere prefix, the empty name, another case, and Tray3, which would sort after
  // all the names.
  const struct {
    const char* name;
    int position;  // in the option's list; -1 for none
  } cases[] = {{"Tray2", 2}, {"Auto", 4}, {"Manual", 3}, {"Tray1", 5},
               {"Tray", -1}, {"", -1},    {"tray1", -1}, {"Tray3", -1}};
  for (const auto& [name, position] : cases) {
    SCOPED_TRACE(name);
    const auto found = option->ppdChoiceForChoice(name);
    // The pointers are compared, so finding the earlier of two choices with the same name would
    // fail even though the names are equal.
    EXPECT_EQ(found, position < 0 ? nullptr : option->choices()[position]);
  }
}
