// The form in which each keyword field of a message crosses the boundary, kept as one
// table so that every handler converts (or leaves alone) its fields the same way:
// - Exported: the client's "YULD_PageSize" and "YULD_PageRegion" stand for the engine's
//   "PageSize" and "PageRegion"; converted on the way in and on the way out.
// - Internal: the client sends the engine's own keywords; nothing is converted.
// - Unchanged: not an option keyword at all (an attribute key, a page size name); taken as
//   sent.
// Rows are in ascending message number; a handler names its row by message and field,
// and a missing row is a compile-time error.
#pragma once

#include <YULDDataManager/YULDDataManager.h>

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "os/Value.h"

enum class CQOLYPTKeywordForm { Exported, Internal, Unchanged };

struct CQOLYPTMessageKeywordField {
  std::uint32_t message;
  std::string_view field;  // the block field's name
  CQOLYPTKeywordForm form;
};

inline constexpr CQOLYPTMessageKeywordField kMessageKeywordForms[] = {
    {kYDMMessageGetMachineAttribute, "key", CQOLYPTKeywordForm::Unchanged},
    {kYDMMessageGetAvailableOptions, "options", CQOLYPTKeywordForm::Exported},
    {kYDMMessageGetPrintingData, "printingData", CQOLYPTKeywordForm::Exported},
    {kYDMMessageGetData, "keyword", CQOLYPTKeywordForm::Exported},
    {kYDMMessageGetPrinterStatusData, "driverDatas", CQOLYPTKeywordForm::Internal},
    {kYDMMessageGetDefaultPrintingData, "printingData", CQOLYPTKeywordForm::Exported},
    {kYDMMessageGetDefaultData, "keyword", CQOLYPTKeywordForm::Exported},
    {kYDMMessageSetPrintingData, "printingData", CQOLYPTKeywordForm::Exported},
    {kYDMMessageSetData, "keyword", CQOLYPTKeywordForm::Exported},
    {kYDMMessageGetChangedOptions, "changedOptions", CQOLYPTKeywordForm::Exported},
    {kYDMMessageGetConditionDatas, "keyword", CQOLYPTKeywordForm::Exported},
    {kYDMMessageGetConditionDatas, "choice", CQOLYPTKeywordForm::Exported},
    {kYDMMessageGetConditionDatas, "conditionDatas", CQOLYPTKeywordForm::Internal},
    {kYDMMessageGetDataRange, "keyword", CQOLYPTKeywordForm::Exported},
    {kYDMMessageGetAllDataRange, "keyword", CQOLYPTKeywordForm::Exported},
    {kYDMMessageGetMediaSpecRange, "keyword", CQOLYPTKeywordForm::Exported},
    {kYDMMessageGetDeviceAllDataRange, "keyword", CQOLYPTKeywordForm::Exported},
    {kYDMMessageGetPageSizeSpecRange, "keyword", CQOLYPTKeywordForm::Exported},
    {kYDMMessageGetDoubleValueRange, "keyword", CQOLYPTKeywordForm::Internal},
    {kYDMMessageGetLocalizeInfo, "keyword", CQOLYPTKeywordForm::Exported},
    {kYDMMessageGetLocalizeInfo, "conditionOptions", CQOLYPTKeywordForm::Internal},
    {kYDMMessageGetLocalizeString, "keyword", CQOLYPTKeywordForm::Exported},
    {kYDMMessageGetHierarchizedMenuInfo, "keyword", CQOLYPTKeywordForm::Exported},
    {kYDMMessageGetConditionInfoOption, "keyword", CQOLYPTKeywordForm::Internal},
    {kYDMMessageGetConditionInfoOption, "conditionOptions", CQOLYPTKeywordForm::Exported},
    {kYDMMessageGetDefiniteOptionDataInfo, "keyword", CQOLYPTKeywordForm::Exported},
    {kYDMMessageGetDefiniteOptionDataInfo, "conditionOptions", CQOLYPTKeywordForm::Internal},
    {kYDMMessageGetPaperSizeInfo, "pageSizeName", CQOLYPTKeywordForm::Unchanged},
    {kYDMMessageSetPaperSizeInfo, "pageSizeName", CQOLYPTKeywordForm::Unchanged},
    {kYDMMessageIsCustomPaper, "pageSizeName", CQOLYPTKeywordForm::Unchanged},
    {kYDMMessageGetScalingFactor, "pageSizeName", CQOLYPTKeywordForm::Unchanged},
    {kYDMMessageSetPaperSizeWithUpdateRecommendPaperSource, "pageSizeName",
     CQOLYPTKeywordForm::Unchanged},
    {kYDMMessageSetPaperSizeWithUpdateRecommendPaperSourceV2, "pageSizeName",
     CQOLYPTKeywordForm::Unchanged},
    {kYDMMessageGetPrintingPaperSourceData, "settingValues", CQOLYPTKeywordForm::Internal},
    {kYDMMessageGetPresetKeywordOptions, "presetKeyword", CQOLYPTKeywordForm::Unchanged},
    {kYDMMessageGetPresetKeywordOptions, "keywords", CQOLYPTKeywordForm::Internal},
    {kYDMMessageGetPresetDatas, "presetKeyword", CQOLYPTKeywordForm::Unchanged},
    {kYDMMessageGetPresetDatas, "condition", CQOLYPTKeywordForm::Internal},
    {kYDMMessageGetPresetDatas, "presetData", CQOLYPTKeywordForm::Internal},
    {kYDMMessageGetDataValueCode, "keyword", CQOLYPTKeywordForm::Internal},
    {kYDMMessageSetPrinterStatusData, "statusData", CQOLYPTKeywordForm::Internal},
    {kYDMMessageGetPrinterStatusDataInfo, "queryParameter", CQOLYPTKeywordForm::Internal},
    {kYDMMessageGetPrinterStatusDataInfo, "answer", CQOLYPTKeywordForm::Internal},
    {kYDMMessageGetOriginalPaperSourceData, "query", CQOLYPTKeywordForm::Internal},
    {kYDMMessageGetOriginalPaperSourceData, "originalPaperSourceData",
     CQOLYPTKeywordForm::Internal},
    {kYDMMessageGetOriginalPaperSource, "paperPathInfo", CQOLYPTKeywordForm::Internal},
};

// The form of a field; only usable for a field the table lists (a constant of one that it
// does not list fails to compile). Not consteval: clang 14 refuses an immediate call with
// a template argument.
constexpr CQOLYPTKeywordForm keywordFormOf(std::uint32_t message, std::string_view field) {
  for (const CQOLYPTMessageKeywordField& row : kMessageKeywordForms) {
    if (row.message == message && row.field == field) return row.form;
  }
  throw "keyword field without a row in kMessageKeywordForms";
}

// A keyword the client sent, in the engine's form.
std::string keywordFromClient(CQOLYPTKeywordForm form, const std::string& keyword);
std::optional<std::string> keywordFromClient(CQOLYPTKeywordForm form,
                                             const std::optional<std::string>& keyword);
// Keywords for the client, as a list of strings (empty when there are none).
yuld::Value keywordsForClient(CQOLYPTKeywordForm form, const std::vector<std::string>& keywords);
