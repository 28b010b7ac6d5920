/*
 * Checks the text readers of an attribute record and the ways a record is made. The readers take a
 * text and a range counted in UTF-16 units: a splitter hands out one piece at a time through a
 * cursor, and list readers turn the range into keywords, choices, values or a dictionary of
 * conditions. The texts are passed as arguments, not taken from the record the reader is called
 * on. Further tests copy plain records into a family class, whose set-up can refuse them, and
 * build records from CUPS structures.
 */
#include <gtest/gtest.h>

#include <cups/ppd.h>

#include <cstring>
#include <stdexcept>

#include "ppd/AttributeAnalyzeManager.h"
#include "ppd/PPDAttribute.h"

using yuld::TextRange;
using Words = std::vector<std::string>;

namespace {

class AttributeTextTest : public ::testing::Test {
 protected:
  std::shared_ptr<CQOLYPTAttributeAnalyzeManager> analyzer_ =
      CQOLYPTAttributeAnalyzeManager::create();
  std::shared_ptr<CQOLYPTPPDAttribute> record_ =
      CQOLYPTPPDAttribute::create("YULDPreset", "", "", "", analyzer_.get());

  TextRange whole(std::string_view text) { return CQOLYPTPPDAttribute::rangeOfText(text); }
};

}  // namespace

TEST_F(AttributeTextTest, SplitterYieldsEveryPieceAndStartsOverAfterTheLast) {
  // What one call should leave behind. The result tells whether a separator ended the piece, so
  // the last piece arrives together with false and still has to be used.
  struct Step {
    bool found;
    std::int32_t cursor;
    TextRange piece;
  };
  // Traced for "a|b|": from cursor -1 the first bar is found at 1 and the piece is {0, 1}; the
  // next search starts behind it, finds the bar at 3 and gives {2, 1}; the third finds none, gives
  // the empty rest {4, 0} and puts the cursor back to -1.
  struct Case {
    std::string text;
    TextRange range;
    std::vector<Step> steps;
  } cases[] = {
      {"a|b|", {0, 4}, {{true, 1, {0, 1}}, {true, 3, {2, 1}}, {false, -1, {4, 0}}}},
      {"", {0, 0}, {{false, -1, {0, 0}}}},
      {"||", {0, 2}, {{true, 0, {0, 0}}, {true, 1, {1, 0}}, {false, -1, {2, 0}}}},
      // The range is absolute; the cursor is relative to its start.
      {"xx|a|b", {3, 3}, {{true, 1, {3, 1}}, {false, -1, {5, 1}}}},
      // UTF-16 units: the Japanese character counts one unit, the emoji two.
      {"\xE3\x81\x82|\xF0\x9F\x98\x80|z", {0, 6}, {{true, 1, {0, 1}}, {true, 4, {2, 2}},
                                                   {false, -1, {5, 1}}}},
  };
  for (const auto& c : cases) {
    // The cursor of one call is the input of the next, with -1 for the start. As the last piece
    // sets it to -1 again, a loop has to stop on the false result; going on would begin again at
    // the first piece.
    std::int32_t cursor = -1;
    for (const auto& step : c.steps) {
      TextRange piece;
      EXPECT_EQ(record_->nextSeparateString(c.text, c.range, cursor, "|", &cursor, &piece),
                step.found)
          << c.text;
      EXPECT_EQ(cursor, step.cursor) << c.text;
      EXPECT_EQ(piece, step.piece) << c.text;
    }
  }
  // The starting cursor is an argument of its own: the stale 3 in the output variable has no
  // effect, because -1 is what is passed in.
  std::int32_t cursor = 3;
  TextRange piece;
  EXPECT_TRUE(record_->nextSeparateString("a|b|", {0, 4}, -1, "|", &cursor, &piece));
  EXPECT_EQ(CQOLYPTPPDAttribute::substringWithRange("a|b|", piece), "a");
}

TEST_F(AttributeTextTest, SplitterRefusesARangeOrCursorOutsideTheText) {
  // The range {1, 2} would end at 3 in a text of two units. For the cursor, -1 is the lowest
  // value, and one equal to the length of the range is already too high. The splitter throws on
  // such input, while the list readers tested further down answer kParamErr.
  EXPECT_THROW(record_->nextSeparateString("ab", {1, 2}, -1, "|", nullptr, nullptr),
               std::out_of_range);
  EXPECT_THROW(record_->nextSeparateString("ab", {0, 2}, 2, "|", nullptr, nullptr),
               std::out_of_range);
  EXPECT_THROW(record_->nextSeparateString("ab", {0, 2}, -2, "|", nullptr, nullptr),
               std::out_of_range);
}

TEST_F(AttributeTextTest, SplitterWithAWholeSeparatorString) {
  std::int32_t cursor = -1;
  TextRange piece;
  EXPECT_TRUE(record_->nextSeparateStringSeparateString("a::b:c", {0, 6}, -1, "::", &cursor,
                                                        &piece));
  // The cursor stands on the last unit of the separator, so the next piece starts at 3. The single
  // colon at 4 does not split, which leaves "b:c" as the rest.
  EXPECT_EQ(cursor, 2);
  EXPECT_EQ(piece, (TextRange{0, 1}));
  EXPECT_FALSE(record_->nextSeparateStringSeparateString("a::b:c", {0, 6}, cursor, "::",
                                                         &cursor, &piece));
  EXPECT_EQ(cursor, -1);
  EXPECT_EQ(piece, (TextRange{3, 3}));
}

TEST_F(AttributeTextTest, KeywordAndChoicePair) {
  // One leading star is dropped, the keyword runs to the first space, and the choice runs from
  // there to the next space. Two spaces in a row therefore give an empty choice, and "Plain" after
  // "Gray" is dropped. A lone star gives an empty keyword, while an empty text gives none.
  struct Case {
    std::string text;
    std::optional<std::string> keyword;
    std::string choice;
  } cases[] = {
      {"*ColorModel Gray", "ColorModel", "Gray"},
      {"ColorModel Gray", "ColorModel", "Gray"},
      {"*ColorModel", "ColorModel", ""},
      {"*ColorModel ", "ColorModel", ""},
      {"*ColorModel  Gray", "ColorModel", ""},
      {"*ColorModel Gray Plain", "ColorModel", "Gray"},
      {"*", "", ""},
      {"**Star x", "*Star", "x"},
      {"*ColorModel\tGray", "ColorModel\tGray", ""},  // a tab is no separator
      {" Gray", std::nullopt, "Gray"},                 // no keyword before the space
      {"", std::nullopt, ""},
  };
  for (const auto& c : cases) {
    // The stale contents show that both outputs are written for every row, even when the text is
    // empty.
    std::optional<std::string> keyword = "stale";
    std::string choice = "stale";
    EXPECT_EQ(record_->separateKeywordAndChoiceFromString(c.text, whole(c.text), &keyword,
                                                          &choice),
              kNoErr);
    EXPECT_EQ(keyword, c.keyword) << c.text;
    EXPECT_EQ(choice, c.choice) << c.text;
  }
}

TEST_F(AttributeTextTest, KeywordChoiceLists) {
  // A text with a line break is cut at the line breaks, one without is cut at the stars, and each
  // piece is then read as a keyword and choice pair. In "*ColorModel Gray *MediaType
  // Plain\n*Resolution 360" the first line is thus one piece, so MediaType is lost. A keyword
  // without a choice gets an empty one, which keeps both lists the same length, with matching
  // entries at the same index.
  struct Case {
    std::string text;
    Words keywords;
    Words choices;
  } cases[] = {
      {"*ColorModel Gray*MediaType Plain", {"ColorModel", "MediaType"}, {"Gray", "Plain"}},
      {"*ColorModel Gray\n*MediaType Plain", {"ColorModel", "MediaType"}, {"Gray", "Plain"}},
      {"*ColorModel Gray *MediaType Plain\n*Resolution 360",
       {"ColorModel", "Resolution"},
       {"Gray", "360"}},
      // A line break anywhere, even at the end, reads line by line.
      {"*ColorModel Gray *MediaType Plain\n", {"ColorModel"}, {"Gray"}},
      {"ColorModel Gray\nMediaType Plain", {"ColorModel", "MediaType"}, {"Gray", "Plain"}},
      {"Duplex None*ColorModel Gray", {"Duplex", "ColorModel"}, {"None", "Gray"}},
      {"*ColorModel Gray *MediaType Plain", {"ColorModel", "MediaType"}, {"Gray", "Plain"}},
      {"*ColorModel", {"ColorModel"}, {""}},
      {"*ColorModel  Gray", {"ColorModel"}, {""}},
      {"*ColorModel Gray Plain", {"ColorModel"}, {"Gray"}},
      {"*A 1*A 2", {"A", "A"}, {"1", "2"}},
      {"", {}, {}},
      {"**", {}, {}},
      {"\n\n", {}, {}},
      {"*ColorModel Gray\r\n", {"ColorModel"}, {"Gray\r"}},  // nothing is trimmed
      // A piece that begins with a space names no keyword and is left out; the keyword
      // of the piece before it does not stand in for it.
      {"*ColorModel Gray* Plain", {"ColorModel"}, {"Gray"}},
      {" *ColorModel Gray", {"ColorModel"}, {"Gray"}},
  };
  for (const auto& c : cases) {
    Words keywords{"stale"}, choices{"stale"};
    EXPECT_EQ(record_->separatekeywordsAndChoicesFromString(c.text, whole(c.text), &keywords,
                                                            &choices),
              kNoErr);
    EXPECT_EQ(keywords, c.keywords) << c.text;
    EXPECT_EQ(choices, c.choices) << c.text;
  }
}

TEST_F(AttributeTextTest, ListReadersReadOnlyInsideTheRange) {
  const std::string text = "|*ColorModel Gray*MediaType Plain|*Duplex None";
  Words keywords, choices;
  // Each of the two pairs is 16 units long, so {1, 32} covers exactly the text between the bars,
  // and the Duplex pair behind the second bar must not be read.
  ASSERT_EQ(record_->separatekeywordsAndChoicesFromString(text, {1, 32}, &keywords, &choices),
            kNoErr);
  EXPECT_EQ(keywords, (Words{"ColorModel", "MediaType"}));
  EXPECT_EQ(choices, (Words{"Gray", "Plain"}));
  // The range ends inside a word.
  ASSERT_EQ(record_->keywordsFromString("*Alpha *Beta", {0, 9}, &keywords), kNoErr);
  EXPECT_EQ(keywords, (Words{"Alpha", "B"}));
}

TEST_F(AttributeTextTest, ConditionDictionaryKeepsTheLaterChoice) {
  // The stale entry must be gone afterwards: the reader replaces the dictionary and does not merge
  // into it.
  yuld::Setting conditions{{"stale", "x"}};
  const std::string text = "*ColorModel Gray*ColorModel Color*MediaType";
  ASSERT_EQ(record_->conditionDictionaryFromString(text, whole(text), &conditions), kNoErr);
  EXPECT_EQ(conditions, (yuld::Setting{{"ColorModel", "Color"}, {"MediaType", ""}}));
}

TEST_F(AttributeTextTest, KeywordAndValueLists) {
  // Both readers split at spaces alone and drop the empty words between them. The keyword reader
  // takes one leading star off a word, the value reader leaves it on. A lone star stays in the
  // list as an empty keyword, so both lists have the same length.
  struct Case {
    std::string text;
    Words keywords;
    Words values;
  } cases[] = {
      {"*ColorModel  MediaType *", {"ColorModel", "MediaType", ""}, {"*ColorModel", "MediaType", "*"}},
      {"A  B ", {"A", "B"}, {"A", "B"}},
      {"**X", {"*X"}, {"**X"}},
      {"a\tb\nc", {"a\tb\nc"}, {"a\tb\nc"}},
      {"", {}, {}},
      {"   ", {}, {}},
  };
  for (const auto& c : cases) {
    Words keywords, values;
    EXPECT_EQ(record_->keywordsFromString(c.text, whole(c.text), &keywords), kNoErr);
    EXPECT_EQ(record_->valuesFromString(c.text, whole(c.text), &values), kNoErr);
    EXPECT_EQ(keywords, c.keywords) << c.text;
    EXPECT_EQ(values, c.values) << c.text;
  }
}

TEST_F(AttributeTextTest, ARangePastTheTextFailsAndWritesNothing) {
  Words keywords{"kept"}, choices{"kept"};
  yuld::Setting conditions{{"kept", "1"}};
  std::optional<std::string> keyword = "kept";
  std::string choice = "kept";
  const std::string text = "*A 1";
  // The range would end at 5, one unit past the four of the text.
  const TextRange past{2, 3};
  EXPECT_EQ(record_->separateKeywordAndChoiceFromString(text, past, &keyword, &choice),
            kParamErr);
  EXPECT_EQ(record_->separatekeywordsAndChoicesFromString(text, past, &keywords, &choices),
            kParamErr);
  EXPECT_EQ(record_->conditionDictionaryFromString(text, past, &conditions), kParamErr);
  EXPECT_EQ(record_->keywordsFromString(text, past, &keywords), kParamErr);
  EXPECT_EQ(record_->valuesFromString(text, past, &choices), kParamErr);
  EXPECT_EQ(keyword, "kept");
  EXPECT_EQ(choice, "kept");
  EXPECT_EQ(keywords, Words{"kept"});
  EXPECT_EQ(choices, Words{"kept"});
  EXPECT_EQ(conditions.size(), 1u);
  // Out-parameters may be omitted.
  EXPECT_EQ(record_->separatekeywordsAndChoicesFromString(text, whole(text), nullptr, nullptr),
            kNoErr);
}

TEST_F(AttributeTextTest, ReadersWorkWithoutAnAnalyser) {
  // Neither texts nor an analyser: the readers get what they need from their arguments, so even an
  // empty record can be used to read a list.
  auto bare = CQOLYPTPPDAttribute::create({}, {}, {}, {}, nullptr);
  ASSERT_TRUE(bare);
  Words keywords, choices;
  const std::string text = "*A 1*B 2";
  ASSERT_EQ(bare->separatekeywordsAndChoicesFromString(text, whole(text), &keywords, &choices),
            kNoErr);
  EXPECT_EQ(keywords, (Words{"A", "B"}));
}

namespace {

// A family that parses its value and indexes by specifier.
class CountingAttribute : public CQOLYPTPPDAttribute {
 public:
  // Shared by all objects of the class and not reset between tests, so a test that counts has to
  // set it to 0 first.
  static inline int setups = 0;
  std::optional<std::string> attributeKeyword() const override { return specifierString(); }
  Words words;

 protected:
  // Runs while the record is being made. The status of the list reader is passed on, so a value it
  // cannot read would refuse the record just as "bad" does.
  Status setupAttributeData() override {
    ++setups;
    if (valueString() == "bad") return kParamErr;
    return keywordsFromString(valueString().value_or(""),
                              rangeOfText(valueString().value_or("")), &words);
  }
};

}  // namespace

TEST(PPDAttribute, BaseRecordHooks) {
  auto record = CQOLYPTPPDAttribute::create("Name", "Spec", "Text", "Value", nullptr);
  ASSERT_TRUE(record);
  EXPECT_FALSE(record->isSkip());
  // The base class gives no keyword even when a specifier is set. A family has to override
  // attributeKeyword() before a manager can index its records.
  EXPECT_EQ(record->attributeKeyword(), std::nullopt);
  EXPECT_EQ(record->attributeName(), "Name");
  EXPECT_EQ(record->specifierString(), "Spec");
  EXPECT_EQ(record->humanReadableText(), "Text");
  EXPECT_EQ(record->valueString(), "Value");
}

TEST(PPDAttribute, CopyIntoAFamilyRunsItsSetupWithTheGivenAnalyser) {
  auto analyzer = CQOLYPTAttributeAnalyzeManager::create();
  auto plain = CQOLYPTPPDAttribute::create("YULDX", "Key", "T", "*A B", nullptr);
  CountingAttribute::setups = 0;
  // The plain record has no analyser, so the one found in the copy below can only come from this
  // argument.
  auto family = CQOLYPTPPDAttribute::createWithPPDAttribute<CountingAttribute>(plain.get(),
                                                                              analyzer.get());
  ASSERT_TRUE(family);
  EXPECT_EQ(CountingAttribute::setups, 1);
  EXPECT_EQ(family->attributeAnalyzeManager(), analyzer.get());
  EXPECT_EQ(family->attributeName(), "YULDX");
  EXPECT_EQ(family->humanReadableText(), "T");
  EXPECT_EQ(family->attributeKeyword(), "Key");
  // Shows that the set-up ran after the texts were copied: the words come from the value "*A B",
  // with the star dropped.
  EXPECT_EQ(family->words, (Words{"A", "B"}));

  // The same conversion as a callable that returns a base pointer, as the managers take it; the
  // cast is needed to see the class of the result.
  auto made = CQOLYPTPPDAttribute::attributeClass<CountingAttribute>()(plain.get(), nullptr);
  EXPECT_TRUE(std::dynamic_pointer_cast<CountingAttribute>(made));

  auto bad = CQOLYPTPPDAttribute::create("YULDX", "Key", "", "bad", nullptr);
  EXPECT_FALSE(CQOLYPTPPDAttribute::createWithPPDAttribute<CountingAttribute>(bad.get(), nullptr));

  // A null record is accepted here and gives a record without texts, unlike the CUPS builder,
  // which answers null for a null attribute.
  auto empty = CQOLYPTPPDAttribute::createWithPPDAttribute(nullptr, nullptr);
  ASSERT_TRUE(empty);
  EXPECT_EQ(empty->attributeName(), std::nullopt);
  EXPECT_EQ(empty->valueString(), std::nullopt);
}

TEST(PPDAttribute, FromACupsRecord) {
  // The empty braces set the whole structure to zero, so fields not filled below are empty.
  ppd_attr_t attribute{};
  std::strcpy(attribute.name, "YULDPreset");
  std::strcpy(attribute.spec, "Photo");
  // The bytes FF and FE cannot occur in UTF-8. The text is then none, but the rest of the record
  // is still read.
  std::strcpy(attribute.text, "\xFF\xFE");  // not UTF-8
  // The value field of CUPS is a pointer to writable characters, so it needs an array rather than
  // a string literal.
  char value[] = "*ColorModel Gray";
  attribute.value = value;
  auto record = CQOLYPTPPDAttribute::createWithPPDAttributeType(&attribute, nullptr);
  ASSERT_TRUE(record);
  EXPECT_EQ(record->attributeName(), "YULDPreset");
  EXPECT_EQ(record->specifierString(), "Photo");
  EXPECT_EQ(record->humanReadableText(), std::nullopt);
  EXPECT_EQ(record->valueString(), "*ColorModel Gray");

  // CUPS cuts a specifier to 40 bytes; a field filled to its end is still read safely.
  std::memset(attribute.spec, 'S', sizeof attribute.spec);
  record = CQOLYPTPPDAttribute::createWithPPDAttributeType(&attribute, nullptr);
  ASSERT_TRUE(record);
  // The field has no terminating zero left, so its size is what must end the specifier.
  EXPECT_EQ(record->specifierString(), std::string(sizeof attribute.spec, 'S'));

  // A missing value refuses the whole record, while an unreadable text above only left that text
  // out.
  attribute.value = nullptr;
  EXPECT_FALSE(CQOLYPTPPDAttribute::createWithPPDAttributeType(&attribute, nullptr));
  EXPECT_FALSE(CQOLYPTPPDAttribute::createWithPPDAttributeType(nullptr, nullptr));
}

TEST_F(AttributeTextTest, TextsOfTheSameLengthAreNotMistakenForEachOther) {
  // Readers keep the last text they converted; a different text of the same size, or the
  // same buffer changed in place, must be read afresh.
  std::string text = "*A 1*B 2";
  Words keywords, choices;
  ASSERT_EQ(record_->separatekeywordsAndChoicesFromString(text, whole(text), &keywords, &choices),
            kNoErr);
  EXPECT_EQ(keywords, (Words{"A", "B"}));
  // The change keeps address and length of the text, so a kept conversion recognised by those two
  // alone would still answer "A".
  text[1] = 'C';
  ASSERT_EQ(record_->separatekeywordsAndChoicesFromString(text, whole(text), &keywords, &choices),
            kNoErr);
  EXPECT_EQ(keywords, (Words{"C", "B"}));
  // The first character takes three bytes but one unit, so unit 1 is the "x". The next text has
  // the same five bytes in length but needs other offsets for the same range.
  EXPECT_EQ(CQOLYPTPPDAttribute::substringWithRange(std::string("\xE3\x81\x82xy"), {1, 2}), "xy");
  EXPECT_EQ(CQOLYPTPPDAttribute::substringWithRange(std::string("abcde"), {1, 2}), "bc");
  // A default string_view has a null data pointer, and must be measured as empty.
  EXPECT_EQ(CQOLYPTPPDAttribute::rangeOfText(std::string_view()), (TextRange{0, 0}));
}
