/*
 * Checks the convenience accessors that the base class of attribute sources builds on two lookups,
 * one for a record and one for a count. The in-memory stub supplies the lookups, a bare subclass
 * leaves them to the base, and the last test puts a companion in front. Throughout, a failed
 * lookup must come out as an empty result and not as partial data.
 */
#include <gtest/gtest.h>

#include "ppd/AttributeDataType.h"
#include "AttributeDataTypeStub.h"

namespace {

// A source of a kind that answers nothing of its own.
class SilentSource : public CQOLYPTAttributeDataType {
 public:
  // The base has to be initialized before use. The stub does this in create(); here the
  // constructor does it.
  SilentSource() { initializeClass(); }
};

}  // namespace

TEST(AttributeDataType, AccessorsOverTheSourcesPrimitives) {
  auto source = AttributeDataTypeStub::create();
  source->add("YULDPreset", "Photo", "*ColorModel Color");
  source->add("YULDPreset", "Text", "*ColorModel Gray");

  EXPECT_EQ(source->attributeCountForKeyword("YULDPreset"), 2u);
  // Without an index the accessors take the first record.
  EXPECT_EQ(source->attributeForKeyword("YULDPreset")->specifierString(), "Photo");
  EXPECT_EQ(source->attributeForKeyword("YULDPreset", 1)->specifierString(), "Text");
  EXPECT_EQ(source->valueStringForKeyword("YULDPreset"), "*ColorModel Color");
  EXPECT_EQ(source->valueStringForKeyword("YULDPreset", 1), "*ColorModel Gray");
  ASSERT_TRUE(source->attributesForKeyword("YULDPreset"));
  EXPECT_EQ(source->attributesForKeyword("YULDPreset")->size(), 2u);
  EXPECT_EQ(source->attributeValueStringsForKeyword("YULDPreset"),
            (std::vector<std::string>{"*ColorModel Color", "*ColorModel Gray"}));

  // An index at or past the count, and a name without attributes.
  EXPECT_FALSE(source->attributeForKeyword("YULDPreset", 2));
  // Two records make index 2 the first one past the end.
  EXPECT_EQ(source->valueStringForKeyword("YULDPreset", 2), std::nullopt);
  EXPECT_EQ(source->attributeCountForKeyword("YULDNone"), 0u);
  EXPECT_FALSE(source->attributeForKeyword("YULDNone"));
  EXPECT_EQ(source->valueStringForKeyword("YULDNone"), std::nullopt);
  // A name without attributes gives no list at all rather than an empty one, so callers have to
  // test for that before they loop.
  EXPECT_EQ(source->attributesForKeyword("YULDNone"), std::nullopt);
  EXPECT_EQ(source->attributeValueStringsForKeyword("YULDNone"), std::nullopt);

  // A record missing in the middle abandons the lists.
  source->failingIndex = 1;
  // The count still says 2 and index 0 can be read, but the failure at index 1 discards the whole
  // list instead of returning one entry.
  EXPECT_EQ(source->attributesForKeyword("YULDPreset"), std::nullopt);
  EXPECT_EQ(source->attributeValueStringsForKeyword("YULDPreset"), std::nullopt);
}

TEST(AttributeDataType, TheBaseAnswersNothing) {
  SilentSource source;
  // A starting value that the lookup would not produce by chance, to show that a failing call
  // leaves the output alone.
  std::uint32_t count = 7;
  EXPECT_EQ(source.attributeCountForKeywordCount("X", &count), kParamErr);
  EXPECT_EQ(count, 7u);
  // The plain count turns the error into 0, so a caller cannot tell a failing source from one
  // without such attributes.
  EXPECT_EQ(source.attributeCountForKeyword("X"), 0u);
  EXPECT_FALSE(source.attributeForKeyword("X"));
  EXPECT_EQ(source.attributesForKeyword("X"), std::nullopt);
}

// The source and its companion hold the same keyword with different records, so each answer shows
// where it came from.
TEST(AttributeDataType, ACompanionAnswersEveryLookupButNotAnalyserOrLanguage) {
  auto analyzer = CQOLYPTAttributeAnalyzeManager::create();
  auto source = AttributeDataTypeStub::create(analyzer, "en");
  source->add("YULDHelpTag", "Own", "own");
  auto companion = AttributeDataTypeStub::create(nullptr, "ja");
  companion->add("YULDHelpTag", "Theirs", "theirs");
  companion->add("YULDHelpTag", "Second", "second");
  source->setCompanion(companion);

  // Two, not three: the companion's records replace the source's own and are not merged with them.
  EXPECT_EQ(source->attributeCountForKeyword("YULDHelpTag"), 2u);
  EXPECT_EQ(source->attributeForKeyword("YULDHelpTag")->specifierString(), "Theirs");
  EXPECT_EQ(source->attributeForKeyword("YULDHelpTag", 1)->specifierString(), "Second");
  EXPECT_EQ(source->valueStringForKeyword("YULDHelpTag"), "theirs");
  EXPECT_EQ(source->valueStringForKeyword("YULDHelpTag", 1), "second");
  EXPECT_EQ(source->attributesForKeyword("YULDHelpTag")->front()->valueString(), "theirs");
  EXPECT_EQ(source->attributeValueStringsForKeyword("YULDHelpTag"),
            (std::vector<std::string>{"theirs", "second"}));
  // The companion was made with "ja" and without an analyser, so both of these answers come from
  // the source itself.
  EXPECT_EQ(source->language(), "en");
  EXPECT_EQ(source->attributeAnalyzeManager(), analyzer);
  EXPECT_EQ(source->localizedAttributeDataType(), companion);
}
