// The tables read from the library's resource bundle.
#include <gtest/gtest.h>

#include "DataFiles.h"
#include "driverdata/ConvertLanguage.h"
#include "driverdata/DataManagerCommonInfo.h"
#include "driverdata/OSPaperName.h"
#include "driverdata/OSPaperSourceName.h"
#include "driverdata/PaperSourceInfo.h"
#include "driverdata/ResourceBundleTable.h"
#include "driverdata/SystemInfo.h"

namespace yuld::testing {
namespace {

// Writes `contents` to a property list and loads it through the table's own loadPreference, so the
// tests go through the same file reading as real data. The folder is local to this call, so the
// getters used afterwards have to answer from what the load kept. The checks here don't stop the
// caller: after a failed write or load the table is still returned, and later expectations fail
// too.
template <class Table>
std::shared_ptr<Table> tableFrom(const Value& contents) {
  TemporaryFolder folder;
  writePlist(folder / "table.plist", contents);
  auto table = Table::create();
  EXPECT_EQ(table->loadPreference(folder / "table.plist"), 0);
  return table;
}

TEST(DataManagerCommonInfo, TheBundlesFileAnswersEveryList) {
  auto info = CQOLYPTDataManagerCommonInfo::create();
  ASSERT_EQ(info->loadDataManagerCommonInfo(), 0);
  EXPECT_TRUE(info->dataManagerCommonInfo().isDictionary());
  // A missing or misspelled key in the bundle's file would come back as none, and an emptied list
  // as an empty array; the loop rejects both for each getter named here.
  for (const Value& list :
       {info->defaultSettingOptions(), info->globalSettingOptions(), info->mediaSpecRangeOptions(),
        info->pageSizeSpecRangeOptions(), info->mediaSpecRangeFromConditionValueOptions(),
        info->connectiveMediaSpecRangeOptions(), info->directDataRangeOptions(),
        info->doubleValueRangeSupportOptions(), info->systemDataCondition(),
        info->forceConstrainedValueCondition(), info->forceEnabledDataValue(),
        info->updatePaperSourceExtraLinkedValueOptions()}) {
    // Has to be an ASSERT, because the next line dereferences asArray().
    ASSERT_TRUE(list.isArray());
    EXPECT_FALSE(list.asArray()->empty());
  }
  // Unlike the lists above, this entry is a dictionary, keyed by option.
  EXPECT_TRUE(info->conditionDataForceSetDataInfos().isDictionary());
  // Every system data condition names its operation and option.
  for (const Value& condition : *info->systemDataCondition().asArray()) {
    ASSERT_TRUE(condition.isDictionary());
    EXPECT_TRUE(condition.asDictionary()->findNumber("Operation"));
    EXPECT_TRUE(condition.asDictionary()->findString("Option"));
  }
}

// The table first holds source "8" with paper type 2. The load of an absent resource returns -50,
// and the 2 read afterwards shows that a failed load neither clears nor replaces what was there.
TEST(ResourceBundleFile, AResourceTheBundleLacksFailsTheLoadAndKeepsTheTable) {
  auto table = tableFrom<CQOLYPTPaperSourceInfo>(dict({{"8", dict({{"PaperType", num(2)}})}}));
  EXPECT_EQ(loadResourceBundleFile(*table, "NoSuchResource"), -50);
  EXPECT_EQ(table->paperType("8"), 2);
}

// The file itself loads with 0 in each case below; a wrong kind shows up only when a getter is
// asked, which then answers none instead of handing out the odd value.
TEST(DataManagerCommonInfo, EntriesOfTheWrongKindAnswerNone) {
  auto info = tableFrom<CQOLYPTDataManagerCommonInfo>(dict({
      {"GlobalSettingOptions", str("YULD_ACut")},
      {"ConditionDataForceSetData",
       dict({{"YULD_Bdls", dict({{"YULD_ExpaPage", str("0")}})}, {"YULD_Medi", str("1")}})},
      {"SystemDataCondition", arr({dict({{"Operation", num(9)}}), str("not a condition")})},
  }));
  // Two ways to the same answer: this key is present but holds a string, while the next one is
  // absent.
  EXPECT_TRUE(info->globalSettingOptions().isNone());
  EXPECT_TRUE(info->defaultSettingOptions().isNone());
  // The kind is checked per option as well: a dictionary is returned, a string entry gives none,
  // and so does an option without an entry.
  EXPECT_TRUE(info->conditionDataForceSetDataInfoForOption("YULD_Bdls").isDictionary());
  EXPECT_TRUE(info->conditionDataForceSetDataInfoForOption("YULD_Medi").isNone());
  EXPECT_TRUE(info->conditionDataForceSetDataInfoForOption("YULD_PSrc").isNone());
  // The array has two elements, so index 0 is a proper condition, index 1 is a string and index 2
  // lies one past the end. The last must answer none, not read out of range.
  EXPECT_TRUE(info->systemDataConditionAtIndex(0).isDictionary());
  EXPECT_TRUE(info->systemDataConditionAtIndex(1).isNone());
  EXPECT_TRUE(info->systemDataConditionAtIndex(2).isNone());

  auto arrayInfo =
      tableFrom<CQOLYPTDataManagerCommonInfo>(dict({{"ConditionDataForceSetData", arr({})}}));
  EXPECT_TRUE(arrayInfo->conditionDataForceSetDataInfos().isNone());
  // With an array at the top level there is no dictionary to look in, so both the whole table and
  // its lists are none.
  auto notADictionary = tableFrom<CQOLYPTDataManagerCommonInfo>(arr({str("x")}));
  EXPECT_TRUE(notADictionary->dataManagerCommonInfo().isNone());
  EXPECT_TRUE(notADictionary->systemDataCondition().isNone());
}

// Only the last dot separates, so "A.B.C" gives "A.B" and "C". A name without a dot is all size;
// "A4." also has an empty source, and ".Roll" an empty size.
TEST(OSPaperName, SplitsAtTheLastDot) {
  struct Case {
    const char* name;
    const char* size;
    const char* source;
  } cases[] = {{"A.B.C", "A.B", "C"}, {"A4", "A4", ""}, {"A4.", "A4", ""}, {".Roll", "", "Roll"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(osPaperSizePart(c.name), c.size);
    EXPECT_EQ(osPaperSourcePart(c.name), c.source);
  }
}

// The lookup key is the size part of the name: "A4.Roll" finds "A4", and "A.B.C" finds "A.B". A
// string entry is the answer itself, while an array entry lists candidates from which the range
// picks.
TEST(OSPaperName, LooksUpStringsAndArraysInArrayOrder) {
  auto names = tableFrom<CQOLYPTOSPaperName>(dict({
      {"A4", str("4")},
      {"A3", arr({str("5"), str("55")})},
      {"Odd", num(7)},
      {"A.B", str("ab")},
      {"Empty", arr({})},
  }));
  using Range = std::optional<std::vector<std::string>>;
  struct Case {
    const char* name;
    // nullopt means that no range is given. An array entry then has no answer, as the second "A3"
    // case without candidates to match shows.
    Range range;
    std::optional<std::string> expected;
  } cases[] = {
      {"A4.Roll", std::nullopt, "4"},
      {"A4", Range({"9"}), "4"},  // a string answers whatever the range
      {"A3", std::nullopt, std::nullopt},
      {"A3", Range({"55", "5"}), "5"},  // array order, not the range's order
      {"A3.Manual", Range({"55"}), "55"},
      {"A3", Range({"9"}), std::nullopt},  // no fallback to the first element
      {"Empty", Range({"9"}), std::nullopt},
      {"Odd", std::nullopt, std::nullopt},
      {"A.B.C", std::nullopt, "ab"},
      {"Unknown", std::nullopt, std::nullopt},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(names->paperSizeIDFromOSPaperName(c.name, c.range), c.expected);
    // Leaving the range out must give the same result as passing nullopt, so those cases run
    // through both forms of the call.
    if (!c.range) {
      EXPECT_EQ(names->paperSizeIDFromOSPaperName(c.name), c.expected);
    }
  }
}

TEST(OSPaperName, TheBundlesTablesMapThePlatformNames) {
  auto names = CQOLYPTOSPaperName::create();
  auto sources = CQOLYPTOSPaperSourceName::create();
  ASSERT_EQ(names->loadOSPaperName(), 0);
  ASSERT_EQ(sources->loadOSPaperSourceName(), 0);
  EXPECT_EQ(names->paperSizeIDFromOSPaperName("A4.Roll"), "4");
  EXPECT_EQ(names->paperSizeIDFromOSPaperName("Letter", std::vector<std::string>{"113"}), "113");
  EXPECT_EQ(sources->paperSourceIDFromOSPaperName("A4.Roll"), "8");
  EXPECT_EQ(sources->paperSourceIDFromOSPaperName("A4"), "7");
  EXPECT_EQ(sources->paperSourceIDFromOSPaperName("A4.Borderless"), "9");
  EXPECT_FALSE(sources->paperSourceIDFromOSPaperName("A4.Nowhere"));
}

// The source part is the key here, and the empty part is a key like the others: "A4" and "A4."
// both find the entry "7". An array is no answer in this table, although the size table accepts
// one.
TEST(OSPaperSourceName, WrongKindsAndTheEmptySourcePart) {
  auto sources = tableFrom<CQOLYPTOSPaperSourceName>(
      dict({{"", str("7")}, {"Roll", str("8")}, {"Odd", arr({str("8")})}}));
  EXPECT_EQ(sources->paperSourceIDFromOSPaperName("A4"), "7");
  EXPECT_EQ(sources->paperSourceIDFromOSPaperName("A4."), "7");
  EXPECT_EQ(sources->paperSourceIDFromOSPaperName("x.y.Roll"), "8");
  EXPECT_FALSE(sources->paperSourceIDFromOSPaperName("A4.Odd"));
  EXPECT_TRUE(sources->osPaperSourceNameInfo().isDictionary());
  // A table that was never loaded answers nothing.
  auto empty = CQOLYPTOSPaperSourceName::create();
  EXPECT_FALSE(empty->paperSourceIDFromOSPaperName("A4"));
}

TEST(PaperSourceInfo, IntegerGettersReadOnlyNumbers) {
  auto info = tableFrom<CQOLYPTPaperSourceInfo>(dict({
      {"9", dict({{"BorderType", num(2)},
                  {"PaperSourcePriority", real(2.9)},
                  {"BorderlessPrintingPaperSources", arr({str("9")})}})},
      {"8", dict({{"BorderType", str("2")}, {"BorderlessPrintingPaperSources", str("9")}})},
      {"5", arr({num(1)})},
  }));
  EXPECT_EQ(info->borderType("9"), 2);
  // The real number 2.9 is cut to 2, not rounded to 3.
  EXPECT_EQ(info->paperSourcePriority("9"), 2);
  EXPECT_EQ(info->borderType("8"), 0);  // text is no number
  EXPECT_TRUE(info->borderlessPrintingPaperSources("9").isArray());
  EXPECT_TRUE(info->borderlessPrintingPaperSources("8").isNone());
  EXPECT_TRUE(info->paperSourceInfo("5").isNone());
  // "5" exists but is an array, and "404" has no entry. Both read as 0 from the integer getters,
  // so a caller can't tell a missing source from a stored 0.
  for (const char* source : {"5", "404"}) {
    SCOPED_TRACE(source);
    EXPECT_EQ(info->borderlessPaperSourceType(source), 0);
    EXPECT_EQ(info->borderType(source), 0);
    EXPECT_EQ(info->paperType(source), 0);
    EXPECT_EQ(info->expansionType(source), 0);
    EXPECT_EQ(info->marginType(source), 0);
    EXPECT_EQ(info->bottomMarginType(source), 0);
    EXPECT_EQ(info->bottomMarginTypeAppend(source), 0);
    EXPECT_EQ(info->printerType(source), 0);
    EXPECT_EQ(info->paperSourcePriority(source), 0);
    EXPECT_TRUE(info->borderlessPrintingPaperSources(source).isNone());
  }
}

TEST(PaperSourceInfo, TheBundlesSourcesAreConsistent) {
  auto info = CQOLYPTPaperSourceInfo::create();
  ASSERT_EQ(info->loadPaperSourceInfo(), 0);
  const Dictionary* sources = info->paperSourceInfos().asDictionary();
  ASSERT_TRUE(sources);
  for (const auto& [source, entry] : sources->entries()) {
    SCOPED_TRACE(source);
    const int border = info->borderType(source);
    ASSERT_TRUE(border == 1 || border == 2);
    // The borderless type, 1 to 5, and an expansion type of at least 1 are required only of
    // sources with border type 2; those with 1 are not held to them.
    if (border == 2) {
      EXPECT_GE(info->borderlessPaperSourceType(source), 1);
      EXPECT_LE(info->borderlessPaperSourceType(source), 5);
      EXPECT_GE(info->expansionType(source), 1);
    }
    // Every source that serves borderless printing for another is itself borderless.
    if (const Array* serving = info->borderlessPrintingPaperSources(source).asArray()) {
      for (const Value& other : *serving) EXPECT_EQ(info->borderType(other.stringOr()), 2);
    }
  }
  // These are the identifiers that the source name table gives for "A4.Borderless", "A4" and
  // "A4.Roll".
  EXPECT_EQ(info->borderlessPaperSourceType("9"), 4);
  EXPECT_EQ(info->paperType("7"), 0);  // the feed source decides
  EXPECT_EQ(info->paperType("8"), 2);
}

TEST(ConvertLanguage, ExactCaseInsensitiveAndListConversions) {
  auto table = tableFrom<CQOLYPTConvertLanguage>(
      dict({{"T", dict({{"ja", str("ja_JP")}, {"fr", str("fr_FR")}, {"FR", str("fr_CA")}})}}));
  EXPECT_EQ(table->convertLanguageFrom("ja"), "ja_JP");
  // The exact form finds no "JA" and hands the code back unchanged, so a result equal to the input
  // can mean that nothing matched.
  EXPECT_EQ(table->convertLanguageFrom("JA"), "JA");
  EXPECT_EQ(table->convertLanguageWithCaseInsensitiveFrom("JA"), "ja_JP");
  EXPECT_EQ(table->convertLanguageWithCaseInsensitiveFrom("Fr"), "fr_CA");  // the last wins
  for (const char* code : {"xx", ""}) {
    EXPECT_EQ(table->convertLanguageFrom(code), code);
    EXPECT_EQ(table->convertLanguageWithCaseInsensitiveFrom(code), code);
  }
  // Elements are converted one by one and unknown ones kept, so the list keeps its length and
  // order. "fr" takes the entry of its exact case, "fr_FR", not the one under "FR".
  EXPECT_EQ(table->convertLanguagesArrayFrom(arr({str("fr"), str("xx")})),
            arr({str("fr_FR"), str("xx")}));
  // No list gives an empty array, not none.
  EXPECT_EQ(table->convertLanguagesArrayFrom(Value()), arr({}));

  // A wrong top level, and below it a "T" that is no dictionary, leave no conversions; codes then
  // pass through unchanged.
  auto wrongTop = tableFrom<CQOLYPTConvertLanguage>(arr({str("ja")}));
  EXPECT_TRUE(wrongTop->convertLanguageData().isNone());
  EXPECT_EQ(wrongTop->convertLanguageFrom("ja"), "ja");
  EXPECT_EQ(wrongTop->convertLanguageWithCaseInsensitiveFrom("ja"), "ja");
  auto noTable = tableFrom<CQOLYPTConvertLanguage>(dict({{"T", arr({})}}));
  EXPECT_EQ(noTable->convertLanguageFrom("ja"), "ja");
}

TEST(ConvertLanguage, TheBundlesTableConvertsPlatformCodes) {
  auto table = CQOLYPTConvertLanguage::create();
  ASSERT_EQ(table->loadConvertLanguage(), 0);
  EXPECT_EQ(table->convertLanguageFrom("zh-Hans"), "zh_CN");
  EXPECT_EQ(table->convertLanguageFrom("Japanese"), "ja");
  EXPECT_EQ(table->convertLanguageWithCaseInsensitiveFrom("PT-br"), "pt_BR");
}

TEST(SystemInfo, TheFirstPreferredLanguageAsALocaleIdentifier) {
  // Clears the other locale variables, so that the test machine's own settings can't supply a
  // language and LANGUAGE alone decides.
  ScopedEnvironment all("LC_ALL", nullptr);
  ScopedEnvironment messages("LC_MESSAGES", nullptr);
  ScopedEnvironment lang("LANG", nullptr);
  {
    // The first entry of the colon-separated list is used and its codeset dropped:
    // "de_DE.UTF-8:ja" gives "de_DE". The inner block limits this setting to the first half of the
    // test.
    ScopedEnvironment language("LANGUAGE", "de_DE.UTF-8:ja");
    std::string code;
    ASSERT_EQ(CQOLYPTSystemInfo::systemLanguageCode(code), 0);
    EXPECT_EQ(code, "de_DE");
  }
  ScopedEnvironment language("LANGUAGE", nullptr);
  // Starts with text in it, so that a call which cleared or overwrote its output before failing
  // with -50 would be noticed.
  std::string untouched = "kept";
  EXPECT_EQ(CQOLYPTSystemInfo::systemLanguageCode(untouched), -50);
  EXPECT_EQ(untouched, "kept");
}

}  // namespace
}  // namespace yuld::testing
