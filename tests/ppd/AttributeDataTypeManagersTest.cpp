/*
 * Checks that a source builds one manager per family of vendor attributes, and that a malformed
 * line costs its own family and no other. A table of sample lines feeds in-memory sources; later
 * tests read PPD fixtures through the real file type. In both cases the records have to be there
 * before setupAttributeManagers() runs, since that call reads them and builds the managers which
 * the accessors then return. The log is captured as well, because a refusal has to be reported
 * there.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "AttributeDataTypeStub.h"
#include "os/Trace.h"
#include "ppd/AttributeAnalyzeManager.h"
#include "ppd/PPDAvailableWidthAttributeManager.h"
#include "ppd/PPDConditionValueAttributeManager.h"
#include "ppd/PPDConstrainedValueAttributeManager.h"
#include "ppd/PPDDynamicLocalizeAttributeManager.h"
#include "ppd/PPDExtendItemInfoAttributeManager.h"
#include "ppd/PPDFileType.h"
#include "ppd/PPDHelpTagAttributeManager.h"
#include "ppd/PPDHierarchizedMenuInfoAttributeManager.h"
#include "ppd/PPDICCProfileAttributeManager.h"
#include "ppd/PPDLFPCutPaperAvailableWidthAttributeManager.h"
#include "ppd/PPDLinkValueAttributeManager.h"
#include "ppd/PPDLinkValueWithPreviousConditionAttributeManager.h"
#include "ppd/PPDLocalizedStringAttributeManager.h"
#include "ppd/PPDMultiUIConstraintAttributeManager.h"
#include "ppd/PPDPresetAttributeManager.h"
#include "ppd/PPDUICurrentValueFixAttributeManager.h"

namespace {

// Whether a source holds the manager of one family.
using Has = std::function<bool(const CQOLYPTAttributeDataType&)>;

// Pairs a keyword with the accessor of its manager, so the tests can loop over the families
// without knowing the manager types.
struct Family {
  const char* name;
  Has has;
};

// A new family needs an entry here and at least one accepted line in kTexts; validTexts() would
// otherwise come out shorter than this list and the size check would fail.
const std::vector<Family>& families() {
  static const std::vector<Family> all = {
      {"YULDPreset", [](const auto& s) { return s.ppdPresetAttributeManager() != nullptr; }},
      {"YULDHelpTag", [](const auto& s) { return s.ppdHelpTagAttributeManager() != nullptr; }},
      {"YULDUIConstraint",
       [](const auto& s) { return s.ppdMultiUIConstraintAttributeManager() != nullptr; }},
      {"YULDLinkValue", [](const auto& s) { return s.ppdLinkValueAttributeManager() != nullptr; }},
      {"YULDConstrainedValue",
       [](const auto& s) { return s.ppdConstrainedValueAttributeManager() != nullptr; }},
      {"YULDUICurrentValueFix",
       [](const auto& s) { return s.ppdUICurrentValueFixAttributeManager() != nullptr; }},
      {"YULDLocalizedString",
       [](const auto& s) { return s.ppdLocalizedStringAttributeManager() != nullptr; }},
      {"YULDConditionValue",
       [](const auto& s) { return s.ppdConditionValueAttributeManager() != nullptr; }},
      {"YULDDynamicLocalize",
       [](const auto& s) { return s.ppdDynamicLocalizeAttributeManager() != nullptr; }},
      {"YULDAvailableWidth",
       [](const auto& s) { return s.ppdAvailableWidthAttributeManager() != nullptr; }},
      {"YULDLFPCutAvailableWidth",
       [](const auto& s) { return s.ppdLFPCutPaperAvailableWidthAttributeManager() != nullptr; }},
      {"YULDHierarchizedMenuInfo",
       [](const auto& s) { return s.ppdHierarchizedMenuInfoAttributeManager() != nullptr; }},
      {"YULDExtendItemInfo",
       [](const auto& s) { return s.ppdExtendItemInfoAttributeManager() != nullptr; }},
      {"YULDLinkValueWithPreviousCondition",
       [](const auto& s) {
         return s.ppdLinkValueWithPreviousConditionAttributeManager() != nullptr;
       }},
  };
  return all;
}

// One vendor line and whether its family takes it. The table defines each syntax by example.
// YULDUIConstraint wants one bar: "*A B|*C D" passes, "*A B" has none and "*A B|*C|*D" has two.
// YULDLinkValue splits at a double bar, so "*A B|*C D" is refused there. Specifiers count too:
// YULDHierarchizedMenuInfo takes "A,0" but neither "A" nor "A,0,1".
struct Text {
  const char* name;
  const char* specifier;
  const char* value;
  bool accepted;
};

// Texts that each family accepts or refuses.
const Text kTexts[] = {
    {"YULDPreset", "P", "", true},
    {"YULDPreset", "P", "**  *A", true},
    {"YULDHelpTag", "A,B", "", true},
    {"YULDLocalizedString", "", "any <text>", true},
    {"YULDUIConstraint", "", "|*A", true},
    {"YULDUIConstraint", "", "*A B|*C D", true},
    {"YULDUIConstraint", "", "*A B", false},
    {"YULDUIConstraint", "", "*A B|*C|*D", false},
    {"YULDUIConstraint", "", "*A B| C", false},
    {"YULDUIConstraint", "", "*A B|", false},
    {"YULDLinkValue", "", "*A B||*C D", true},
    {"YULDLinkValue", "", "*A||", true},
    {"YULDLinkValue", "", "*A B|*C D", false},
    {"YULDLinkValue", "", "*A B|||*C D", false},
    {"YULDLinkValue", "", "||*C D", false},
    {"YULDConstrainedValue", "", "|*A B|", true},
    {"YULDConstrainedValue", "", "*C D|*A|*E F*G H", true},
    {"YULDConstrainedValue", "", "*C D|*A B", false},
    {"YULDConstrainedValue", "", "*C D|*A B|*E F|", false},
    {"YULDConstrainedValue", "", "||", false},
    {"YULDUICurrentValueFix", "", "|", true},
    {"YULDUICurrentValueFix", "", "*A B|*C D", true},
    {"YULDUICurrentValueFix", "", "*A B", false},
    {"YULDUICurrentValueFix", "", "*A B|C|D", false},
    {"YULDConditionValue", "A,1,2", "B\n\n*C D|E|F\n", true},
    {"YULDConditionValue", "A", "", true},
    {"YULDDynamicLocalize", "A", "|Caption", true},
    {"YULDDynamicLocalize", "A,", "\n*B C|\n\n", true},
    {"YULDDynamicLocalize", "A,B,C", "|Caption", false},
    {"YULDDynamicLocalize", "A", "Caption", false},
    {"YULDDynamicLocalize", "A", "|Caption|More", false},
    {"YULDDynamicLocalize", "A", "   ", false},
    {"YULDAvailableWidth", "", "100 200", true},
    {"YULDAvailableWidth", "", "x y", true},
    {"YULDAvailableWidth", "", "100", false},
    {"YULDAvailableWidth", "", "100 200 ", false},
    {"YULDAvailableWidth", "", "100  200", false},
    {"YULDAvailableWidth", "", " 100 200", false},
    {"YULDLFPCutAvailableWidth", "", "100 200", true},
    {"YULDLFPCutAvailableWidth", "", "100", false},
    {"YULDHierarchizedMenuInfo", "A,0", "", true},
    {"YULDHierarchizedMenuInfo", "A,0", "*B C\n*D E", true},
    {"YULDHierarchizedMenuInfo", "A", "*B C", false},
    {"YULDHierarchizedMenuInfo", "A,0,1", "*B C", false},
    {"YULDExtendItemInfo", "A,B", "|||", true},
    {"YULDExtendItemInfo", ",", "*C D|@@Text|*E F|*G\n|||", true},
    {"YULDExtendItemInfo", "A", "|||", false},
    {"YULDExtendItemInfo", "A,B,C", "|||", false},
    {"YULDExtendItemInfo", "A,B", "||", false},
    {"YULDExtendItemInfo", "A,B", "||||", false},
    {"YULDLinkValueWithPreviousCondition", "A,B", "|*C D\n\n*E F|*G", true},
    {"YULDLinkValueWithPreviousCondition", "A,", "", true},
    {"YULDLinkValueWithPreviousCondition", "A", "|*C D", false},
    {"YULDLinkValueWithPreviousCondition", "A,B,C", "|*C D", false},
    {"YULDLinkValueWithPreviousCondition", "A,B", "*C D", false},
    {"YULDLinkValueWithPreviousCondition", "A,B", "|*C D|*E F", false},
    {"YULDLinkValueWithPreviousCondition", "A,B", "  ", false},
};

class AttributeDataTypeManagersTest : public ::testing::Test {
 protected:
  // Fills a source but does not set it up, so a test can add more lines first. The accepted flag
  // is not looked at here.
  std::shared_ptr<AttributeDataTypeStub> sourceWith(const std::vector<Text>& texts) {
    auto source = AttributeDataTypeStub::create(analyzer_);
    // Each line gets the same text "@@Key", as the table varies just the specifier and the value.
    for (const Text& text : texts) source->add(text.name, text.specifier, text.value, "@@Key");
    return source;
  }

  // Shared by the sources that sourceWith() makes within a test.
  std::shared_ptr<CQOLYPTAttributeAnalyzeManager> analyzer_ =
      CQOLYPTAttributeAnalyzeManager::create();
};

// Every family's valid text, so that each source below holds all fifteen managers.
std::vector<Text> validTexts() {
  std::vector<Text> valid;
  for (const Family& family : families()) {
    for (const Text& text : kTexts) {
      // One side is made a std::string so that the characters are compared and not the two
      // pointers.
      if (text.accepted && text.name == std::string(family.name)) {
        valid.push_back(text);
        // Stops at the first accepted line, so a family contributes one line at most.
        break;
      }
    }
  }
  return valid;
}

// The first argument is the vector given to installLogFunction(). The line is copied into a string
// of its own, so nothing depends on how long the caller keeps its buffer.
void collectLine(void* lines, std::int32_t, const char* line) {
  static_cast<std::vector<std::string>*>(lines)->emplace_back(line);
}

// A refused text drops its family and says so at level 1, with its keyword, its specifier
// and a reason of its own; an accepted one says nothing.
TEST_F(AttributeDataTypeManagersTest, EachTextIsAcceptedOrDropsOnlyItsOwnFamily) {
  // Without a valid line for each family, the checks on the other families below would prove less
  // than they seem to.
  ASSERT_EQ(validTexts().size(), families().size());
  std::vector<std::string> lines;
  yuld::trace::installLogFunction(collectLine, &lines, 1);
  for (const Text& text : kTexts) {
    SCOPED_TRACE(std::string(text.name) + " [" + text.specifier + "] [" + text.value + "]");
    // The line under test comes on top of a valid one of the same family, so a refusal has to drop
    // the family although its other line is good.
    std::vector<Text> texts = validTexts();
    texts.push_back(text);
    auto source = sourceWith(texts);
    // Cleared right before the set-up, so that what is collected comes from this one call.
    lines.clear();
    ASSERT_EQ(source->setupAttributeManagers(), kNoErr);
    for (const Family& family : families()) {
      const bool own = text.name == std::string(family.name);
      // The line's own family follows the table; the others must be there whatever the line was.
      EXPECT_EQ(family.has(*source), own ? text.accepted : true) << family.name;
    }
    if (text.accepted) {
      EXPECT_TRUE(lines.empty()) << ::testing::PrintToString(lines);
      continue;
    }
    // An empty specifier leaves no trailing space. YULDAvailableWidth gives "*YULDAvailableWidth
    // refused: ", while YULDExtendItemInfo with "A" gives "*YULDExtendItemInfo A refused: ".
    const std::string specifier = *text.specifier == '\0' ? "" : std::string(" ") + text.specifier;
    const std::string start =
        std::string("yuld:1 vendor line *") + text.name + specifier + " refused: ";
    // Stops the test unless there is exactly one line, because the checks below read lines[0].
    ASSERT_EQ(lines.size(), 1u) << ::testing::PrintToString(lines);
    // Searching backwards from position 0 can match there only, which makes this a test for the
    // prefix.
    EXPECT_EQ(lines[0].rfind(start, 0), 0u) << lines[0];
    // The message has to name what is wrong with this line instead of using a general phrase.
    EXPECT_EQ(lines[0].find("the family's syntax"), std::string::npos) << lines[0];
    EXPECT_TRUE(
        lines[0].ends_with(std::string("; no ") + text.name + " line of this source is used"))
        << lines[0];
  }
  // Taken out here because the log function was given the address of the local vector.
  yuld::trace::installLogFunction(nullptr, nullptr, 0);
  yuld::trace::resetForTesting();
}

// Having no lines of a family is not a failure: the manager is built and is empty. A null manager
// therefore means that a line was refused.
TEST_F(AttributeDataTypeManagersTest, AnEmptySourceHoldsEmptyManagers) {
  auto source = sourceWith({});
  ASSERT_EQ(source->setupAttributeManagers(), kNoErr);
  for (const Family& family : families()) EXPECT_TRUE(family.has(*source)) << family.name;
  EXPECT_TRUE(source->ppdPresetAttributeManager()->ppdAttributes().empty());
}

// A second set-up starts over from the current records.
TEST_F(AttributeDataTypeManagersTest, SetUpAgainReplacesEveryManager) {
  auto source = sourceWith(validTexts());
  ASSERT_EQ(source->setupAttributeManagers(), kNoErr);
  const auto firstPresets = source->ppdPresetAttributeManager();
  const auto firstConstraints = source->ppdConstrainedValueAttributeManager();
  ASSERT_TRUE(firstConstraints);
  // This value lacks the bars that the family needs, so the manager built before must go and must
  // not linger from the first set-up.
  source->add("YULDConstrainedValue", "", "no bars");
  ASSERT_EQ(source->setupAttributeManagers(), kNoErr);
  EXPECT_NE(source->ppdPresetAttributeManager(), firstPresets);
  EXPECT_FALSE(source->ppdConstrainedValueAttributeManager());
}

// Once a companion is set, its managers are returned in place of the source's own.
TEST_F(AttributeDataTypeManagersTest, TheCompanionAnswersEveryManager) {
  auto companion = sourceWith(validTexts());
  ASSERT_EQ(companion->setupAttributeManagers(), kNoErr);
  // The broken line leaves this source without a constrained value manager, while its other
  // families have empty ones.
  auto source = sourceWith({{"YULDConstrainedValue", "", "broken", false}});
  ASSERT_EQ(source->setupAttributeManagers(), kNoErr);
  ASSERT_FALSE(source->ppdConstrainedValueAttributeManager());
  source->setCompanion(companion);
  EXPECT_EQ(source->ppdConstrainedValueAttributeManager(),
            companion->ppdConstrainedValueAttributeManager());
  // The source has a manager of its own for this family, though an empty one, and the companion's
  // is still preferred. The companion is thus no mere fallback for null.
  EXPECT_EQ(source->ppdHierarchizedMenuInfoAttributeManager(),
            companion->ppdHierarchizedMenuInfoAttributeManager());
}

// The language is put before the keyword with a dot: "ja" reads "ja.YULDLocalizedString". Both
// records carry the key "@@K", so the text that is found tells which keyword was read.
TEST_F(AttributeDataTypeManagersTest, TheLocalizedStringsFollowTheLanguage) {
  auto source = AttributeDataTypeStub::create(analyzer_, "ja");
  source->add("YULDLocalizedString", "", "bare", "@@K");
  source->add("ja.YULDLocalizedString", "", "japanese", "@@K");
  ASSERT_EQ(source->setupAttributeManagers(), kNoErr);
  const auto found =
      source->ppdLocalizedStringAttributeManager()->ppdLocalizedStringAttributeFromLocalizeKey(
          "@@K");
  ASSERT_TRUE(found);
  EXPECT_EQ(found->localizedString(), "japanese");
  // A language without entries holds none; there is no fallback to the bare name.
  auto german = AttributeDataTypeStub::create(analyzer_, "de");
  // The same records under another language, so the language alone makes the difference.
  german->attributes = source->attributes;
  ASSERT_EQ(german->setupAttributeManagers(), kNoErr);
  EXPECT_TRUE(german->ppdLocalizedStringAttributeManager()->ppdAttributes().empty());
  // An empty code is a language too.
  EXPECT_EQ(CQOLYPTPPDLocalizedStringAttributeManager::attributeNameForLanguage(""),
            ".YULDLocalizedString");
}

// Opens a fixture and builds its managers. The result is null if the file cannot be opened, which
// callers have to check first.
std::shared_ptr<CQOLYPTPPDFileType> openFixture(const char* name) {
  auto ppd = CQOLYPTPPDFileType::createWithPPDFilePath(
      std::string(YULD_FIXTURES_DIR) + "/ppd/" + name, std::nullopt,
      CQOLYPTAttributeAnalyzeManager::create());
  // The qualified name runs the base class's set-up directly, even if the file type has its own
  // version of it.
  if (ppd) EXPECT_EQ(ppd->CQOLYPTAttributeDataType::setupAttributeManagers(), kNoErr);
  return ppd;
}

TEST(AttributeDataTypeManagersPPD, EveryFamilyOfTheFixtureIsBuilt) {
  auto ppd = openFixture("families.ppd");
  ASSERT_TRUE(ppd);
  for (const Family& family : families()) EXPECT_TRUE(family.has(*ppd)) << family.name;
  // The managers list one attribute per line of their family in the fixture, so these counts
  // change along with the file.
  EXPECT_EQ(ppd->ppdPresetAttributeManager()->ppdAttributes().size(), 5u);
  EXPECT_EQ(ppd->ppdMultiUIConstraintAttributeManager()->ppdAttributes().size(), 4u);
  // The ICC profile manager is not in families(); it is created straight from the source and
  // checked by itself.
  EXPECT_TRUE(CQOLYPTPPDICCProfileAttributeManager::create(*ppd));
}

// The damaged fixture keeps the four families listed here and loses the rest, which shows that one
// family's failure does not spread through a real file either.
TEST(AttributeDataTypeManagersPPD, MalformedAttributesDropOnlyTheirFamilies) {
  auto ppd = openFixture("families-malformed.ppd");
  ASSERT_TRUE(ppd);
  const std::vector<std::string> kept = {"YULDPreset", "YULDHelpTag", "YULDLocalizedString",
                                         "YULDConditionValue"};
  for (const Family& family : families()) {
    const bool keeps = std::find(kept.begin(), kept.end(), family.name) != kept.end();
    EXPECT_EQ(family.has(*ppd), keeps) << family.name;
  }
  // For the ICC profiles, a refusal shows as a null result from create().
  EXPECT_FALSE(CQOLYPTPPDICCProfileAttributeManager::create(*ppd));
  // A localized string with an unreadable group is listed without its texts and never found;
  // the other strings stay.
  const auto strings = ppd->ppdLocalizedStringAttributeManager();
  ASSERT_TRUE(strings);
  // Checked with ASSERT because the next lines read the second entry.
  ASSERT_EQ(strings->ppdAttributes().size(), 2u);
  EXPECT_FALSE(strings->ppdAttributes()[1]->humanReadableText());
  EXPECT_FALSE(strings->ppdAttributes()[1]->valueString());
  EXPECT_FALSE(strings->ppdLocalizedStringAttributeFromLocalizeKey("@@Broken"));
  // The damaged neighbour does not hide the good string.
  EXPECT_TRUE(strings->ppdLocalizedStringAttributeFromLocalizeKey("@@PhotoGray"));
}

// The managers take the texts of each line without a record of it: they are the texts of
// the record the source hands out (escapes read, none for an unreadable string), and
// fail where the record fails.
TEST(AttributeDataTypeManagersPPD, TheTextsOfALineAreThoseOfItsRecord) {
  // Mixes plain family keywords, one with a language prefix, keywords outside families() and one
  // meant to be absent, so that both ways of reading are compared on different kinds of line.
  const char* const keywords[] = {
      "YULDPreset",          "YULDLocalizedString", "de.YULDLocalizedString",
      "YULDLinkValue",       "YULDConditionValue",  "YULDExtendItemInfo",
      "cupsICCProfile",      "YULDDriverBasePath",  "NoSuchKeyword"};
  for (const char* fixture : {"families.ppd", "families-malformed.ppd", "source.ppd"}) {
    auto ppd = openFixture(fixture);
    ASSERT_TRUE(ppd) << fixture;
    for (const char* keyword : keywords) {
      // With a count of 0 the loop still runs once, for index 0, so an absent keyword has its
      // status compared too.
      const std::uint32_t count = ppd->attributeCountForKeyword(keyword);
      // One past the last line too.
      for (std::uint32_t index = 0; index <= count; ++index) {
        SCOPED_TRACE(std::string(fixture) + " " + keyword + " " + std::to_string(index));
        // Declared inside the loop, so a call that leaves it alone cannot show the record of an
        // earlier index.
        std::shared_ptr<CQOLYPTPPDAttribute> record;
        const Status status = ppd->attributeDataForKeyword(keyword, index, &record);
        CQOLYPTPPDAttribute::Texts texts;
        // The two calls have to agree on the status before their texts are worth comparing.
        ASSERT_EQ(ppd->attributeTextsForKeyword(keyword, index, &texts), status);
        // Both failed in the same way, so there are no texts to compare.
        if (status != kNoErr) continue;
        // Success may come without a record; the texts are then expected to be empty.
        const auto expected = record ? record->texts() : CQOLYPTPPDAttribute::Texts{};
        EXPECT_EQ(texts.attributeName, expected.attributeName);
        EXPECT_EQ(texts.specifierString, expected.specifierString);
        EXPECT_EQ(texts.humanReadableText, expected.humanReadableText);
        EXPECT_EQ(texts.valueString, expected.valueString);
      }
    }
  }
}

}  // namespace
