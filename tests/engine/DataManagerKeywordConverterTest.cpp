/*
 * Checks the translation between two spellings of the paper keywords, the plain one and the one
 * prefixed with "YULD_", in both directions. The same rule is tested on single strings, on Value
 * objects, on lists, on dictionaries and on settings, where the keys change and the values stay.
 * The calls are static and need no fixture, so each test builds its own small input.
 */
#include <gtest/gtest.h>

#include "engine/DataManagerKeywordConverter.h"

using Converter = CQOLYPTDataManagerKeywordConverter;
using yuld::Value;

TEST(DataManagerKeywordConverter, OnlyTheTwoPaperKeywordsChange) {
  struct Case {
    const char* internal;
    const char* exported;
  } rows[] = {{"PageSize", "YULD_PageSize"}, {"PageRegion", "YULD_PageRegion"}};
  for (const Case& row : rows) {
    EXPECT_EQ(Converter::exportDataKeyword(row.internal), row.exported);
    EXPECT_EQ(Converter::dataManagerKeyword(row.exported), row.internal);
    // Each direction leaves the other form alone: no second prefix.
    EXPECT_EQ(Converter::exportDataKeyword(row.exported), row.exported);
    EXPECT_EQ(Converter::dataManagerKeyword(row.internal), row.internal);
  }
  // Matching is on the whole, exact string: another case, a trailing space or an extra letter
  // prevents it. "YULD_PageSizeX" keeps its prefix on the way back, so stripping any leading
  // "YULD_" would fail here.
  for (const char* other :
       {"pagesize", "PageSize ", "PageSizeX", "YULD_PageSizeX", "", "Resolution"}) {
    EXPECT_EQ(Converter::exportDataKeyword(other), other);
    EXPECT_EQ(Converter::dataManagerKeyword(other), other);
  }
}

TEST(DataManagerKeywordConverter, ValuesPassUnmatchedObjectsThrough) {
  Value resolution = Value::string("Resolution");
  // Identity is compared, not equality, so an equal copy would fail.
  EXPECT_TRUE(Converter::exportDataKeyword(resolution).isSameObject(resolution));
  Value number = Value::int32(3);
  EXPECT_TRUE(Converter::exportDataKeyword(number).isSameObject(number));
  EXPECT_TRUE(Converter::exportDataKeyword(Value()).isNone());
  EXPECT_EQ(Converter::exportDataKeyword(Value::string("PageSize")).stringOr(), "YULD_PageSize");
}

TEST(DataManagerKeywordConverter, ListsKeepLengthAndOrder) {
  EXPECT_EQ(Converter::exportDataKeywrods(
                std::vector<std::string>{"Resolution", "PageSize", "PageRegion"}),
            (std::vector<std::string>{"Resolution", "YULD_PageSize", "YULD_PageRegion"}));
  EXPECT_TRUE(Converter::dataManagerKeywrords(std::vector<std::string>{}).empty());

  // The number cannot be a keyword but must hold its place, or "MediaType" would move from index 2
  // to 1.
  Value number = Value::int8(1);
  yuld::Array converted = Converter::dataManagerKeywrords(
      yuld::Array{Value::string("YULD_PageSize"), number, Value::string("MediaType")});
  ASSERT_EQ(converted.size(), 3u);
  EXPECT_EQ(converted[0].stringOr(), "PageSize");
  EXPECT_TRUE(converted[1].isSameObject(number));
  EXPECT_EQ(converted[2].stringOr(), "MediaType");
}

TEST(DataManagerKeywordConverter, DictionariesConvertKeysAndShareValues) {
  Value letter = Value::string("Letter");
  Value plain = Value::string("Plain");
  yuld::Dictionary settings;
  settings.set("PageSize", letter);
  settings.set("MediaType", plain);

  yuld::Dictionary exported = Converter::exportPrintingData(settings);
  // The order counts too: the renamed key stays first.
  EXPECT_EQ(exported.keys(), (std::vector<std::string>{"YULD_PageSize", "MediaType"}));
  EXPECT_TRUE(exported.get("YULD_PageSize").isSameObject(letter));
  EXPECT_TRUE(exported.get("MediaType").isSameObject(plain));

  yuld::Dictionary back = Converter::dataManagerPrintingData(exported);
  EXPECT_EQ(back.keys(), (std::vector<std::string>{"PageSize", "MediaType"}));
  EXPECT_TRUE(back.get("PageSize").isSameObject(letter));

  // Both forms of one keyword end as one entry.
  yuld::Dictionary both;
  // "PageSize" becomes "YULD_PageSize", which is already a key. Only the size is checked, not
  // which of the two values remains.
  both.set("PageSize", letter);
  both.set("YULD_PageSize", plain);
  EXPECT_EQ(Converter::exportPrintingData(both).size(), 1u);
}

TEST(DataManagerKeywordConverter, SettingsConvertTheirKeywords) {
  yuld::Setting setting{{"PageRegion", "A4"}, {"Resolution", "600"}};
  yuld::Setting exported = Converter::exportPrintingData(setting);
  EXPECT_EQ(exported, (yuld::Setting{{"YULD_PageRegion", "A4"}, {"Resolution", "600"}}));
  // The round trip restores the input because it began with the plain spelling; a prefixed
  // "YULD_PageRegion" would come back as "PageRegion".
  EXPECT_EQ(Converter::dataManagerPrintingData(exported), setting);
}
