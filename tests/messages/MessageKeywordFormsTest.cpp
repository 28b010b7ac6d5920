/*
 * Pins down the table that gives, for each message and field, the form in which keywords cross the
 * client interface, and the two functions that apply a form. The first test compares the table row
 * by row with a list kept here. The second sends keywords in through keywordFromClient and back
 * out through keywordsForClient. Only the Exported form changes a keyword: it drops the YULD_
 * prefix of names such as YULD_PageSize on the way in and restores it on the way out.
 */
#include <gtest/gtest.h>

#include <iterator>
#include <string>

#include "messages/MessageKeywordForms.h"

namespace {

using Form = CQOLYPTKeywordForm;

// One expected row of the table. A message with several keyword fields has a row for each, as
// kYDMMessageGetConditionDatas has three.
struct ExpectedField {
  std::uint32_t message;
  const char* field;
  Form form;
};

// Every keyword field of the messages, with the form its clients use.
const ExpectedField kExpected[] = {
    {kYDMMessageGetMachineAttribute, "key", Form::Unchanged},
    {kYDMMessageGetAvailableOptions, "options", Form::Exported},
    {kYDMMessageGetPrintingData, "printingData", Form::Exported},
    {kYDMMessageGetData, "keyword", Form::Exported},
    {kYDMMessageGetPrinterStatusData, "driverDatas", Form::Internal},
    {kYDMMessageGetDefaultPrintingData, "printingData", Form::Exported},
    {kYDMMessageGetDefaultData, "keyword", Form::Exported},
    {kYDMMessageSetPrintingData, "printingData", Form::Exported},
    {kYDMMessageSetData, "keyword", Form::Exported},
    {kYDMMessageGetChangedOptions, "changedOptions", Form::Exported},
    {kYDMMessageGetConditionDatas, "keyword", Form::Exported},
    {kYDMMessageGetConditionDatas, "choice", Form::Exported},
    {kYDMMessageGetConditionDatas, "conditionDatas", Form::Internal},
    {kYDMMessageGetDataRange, "keyword", Form::Exported},
    {kYDMMessageGetAllDataRange, "keyword", Form::Exported},
    {kYDMMessageGetMediaSpecRange, "keyword", Form::Exported},
    {kYDMMessageGetDeviceAllDataRange, "keyword", Form::Exported},
    {kYDMMessageGetPageSizeSpecRange, "keyword", Form::Exported},
    {kYDMMessageGetDoubleValueRange, "keyword", Form::Internal},
    {kYDMMessageGetLocalizeInfo, "keyword", Form::Exported},
    {kYDMMessageGetLocalizeInfo, "conditionOptions", Form::Internal},
    {kYDMMessageGetLocalizeString, "keyword", Form::Exported},
    {kYDMMessageGetHierarchizedMenuInfo, "keyword", Form::Exported},
    {kYDMMessageGetConditionInfoOption, "keyword", Form::Internal},
    {kYDMMessageGetConditionInfoOption, "conditionOptions", Form::Exported},
    {kYDMMessageGetDefiniteOptionDataInfo, "keyword", Form::Exported},
    {kYDMMessageGetDefiniteOptionDataInfo, "conditionOptions", Form::Internal},
    {kYDMMessageGetPaperSizeInfo, "pageSizeName", Form::Unchanged},
    {kYDMMessageSetPaperSizeInfo, "pageSizeName", Form::Unchanged},
    {kYDMMessageIsCustomPaper, "pageSizeName", Form::Unchanged},
    {kYDMMessageGetScalingFactor, "pageSizeName", Form::Unchanged},
    {kYDMMessageSetPaperSizeWithUpdateRecommendPaperSource, "pageSizeName", Form::Unchanged},
    {kYDMMessageSetPaperSizeWithUpdateRecommendPaperSourceV2, "pageSizeName", Form::Unchanged},
    {kYDMMessageGetPrintingPaperSourceData, "settingValues", Form::Internal},
    {kYDMMessageGetPresetKeywordOptions, "presetKeyword", Form::Unchanged},
    {kYDMMessageGetPresetKeywordOptions, "keywords", Form::Internal},
    {kYDMMessageGetPresetDatas, "presetKeyword", Form::Unchanged},
    {kYDMMessageGetPresetDatas, "condition", Form::Internal},
    {kYDMMessageGetPresetDatas, "presetData", Form::Internal},
    {kYDMMessageGetDataValueCode, "keyword", Form::Internal},
    {kYDMMessageSetPrinterStatusData, "statusData", Form::Internal},
    {kYDMMessageGetPrinterStatusDataInfo, "queryParameter", Form::Internal},
    {kYDMMessageGetPrinterStatusDataInfo, "answer", Form::Internal},
    {kYDMMessageGetOriginalPaperSourceData, "query", Form::Internal},
    {kYDMMessageGetOriginalPaperSourceData, "originalPaperSourceData", Form::Internal},
    {kYDMMessageGetOriginalPaperSource, "paperPathInfo", Form::Internal},
};

}  // namespace

TEST(MessageKeywordForms, EveryFieldHasItsFormInAscendingMessageOrder) {
  // Has to stop the test on a mismatch, because the loop indexes both arrays with one counter and
  // would read past the end of a shorter table.
  ASSERT_EQ(std::size(kMessageKeywordForms), std::size(kExpected));
  for (std::size_t i = 0; i < std::size(kExpected); ++i) {
    const CQOLYPTMessageKeywordField& row = kMessageKeywordForms[i];
    // Rows are matched by position, so a new row must go to the same index in the table and in
    // kExpected. One row out of place makes the rows after it fail too.
    EXPECT_EQ(row.message, kExpected[i].message) << i;
    EXPECT_EQ(row.field, kExpected[i].field) << i;
    EXPECT_EQ(row.form, kExpected[i].form) << kExpected[i].message << " " << kExpected[i].field;
    // Equal neighbours are allowed, since the fields of one message fill consecutive rows.
    if (i > 0) EXPECT_LE(kMessageKeywordForms[i - 1].message, row.message) << i;
  }
}

TEST(MessageKeywordForms, OnlyTheExportedFormConverts) {
  // in is what the client sends, engine what it becomes inside, and out what the client receives
  // when engine is handed back in the same form.
  struct Case {
    Form form;
    const char* in;
    const char* engine;
    const char* out;
  };
  // YULD_PageSize goes in as PageSize and comes back with its prefix, while YULD_Medi has the
  // prefix but passes through whole both ways. The Internal and Unchanged rows use names that the
  // Exported form would convert, so a conversion under the wrong form would show. The bare
  // PageSize row checks that Internal adds no prefix on the way out.
  const Case cases[] = {
      {Form::Exported, "YULD_PageSize", "PageSize", "YULD_PageSize"},
      {Form::Exported, "YULD_PageRegion", "PageRegion", "YULD_PageRegion"},
      {Form::Exported, "YULD_Medi", "YULD_Medi", "YULD_Medi"},
      {Form::Internal, "YULD_PageSize", "YULD_PageSize", "YULD_PageSize"},
      {Form::Internal, "PageSize", "PageSize", "PageSize"},
      {Form::Unchanged, "YULD_PageRegion", "YULD_PageRegion", "YULD_PageRegion"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(keywordFromClient(c.form, std::string(c.in)), c.engine) << c.in;
    yuld::Value out = keywordsForClient(c.form, {c.engine});
    // These two assertions guard the line after them, which dereferences the array and takes its
    // first element.
    ASSERT_TRUE(out.asArray()) << c.in;
    ASSERT_EQ(out.asArray()->size(), 1u);
    EXPECT_EQ(*out.asArray()->at(0).asString(), c.out) << c.in;
  }
  // A missing keyword stays missing, whereas an empty list becomes an empty array and not an
  // absent value.
  EXPECT_FALSE(keywordFromClient(Form::Exported, std::optional<std::string>()));
  yuld::Value empty = keywordsForClient(Form::Exported, {});
  ASSERT_TRUE(empty.asArray());
  EXPECT_TRUE(empty.asArray()->empty());
}
