#include "interface/MessageTable.h"

#include <YULDDataManager/YULDDataManager.h>

#include <algorithm>
#include <iterator>

#include "interface/DataManagerSystem.h"
#include "interface/Terminate.h"
#include "messages/ConditionDataMessages.h"
#include "messages/CustomPaperMessages.h"
#include "messages/DefiniteOptionMessages.h"
#include "messages/LocalizeMessages.h"
#include "messages/MachineAttributeMessages.h"
#include "messages/MenuMessages.h"
#include "messages/ModelDataMessages.h"
#include "messages/OptionListMessages.h"
#include "messages/OutputPaperMessages.h"
#include "messages/PaperInformationMessages.h"
#include "messages/PaperRectangleMessages.h"
#include "messages/PaperTableMessages.h"
#include "messages/PhysicalPaperSizeMessages.h"
#include "messages/PresetMessages.h"
#include "messages/PrinterStatusMessages.h"
#include "messages/PrintingPaperSourceMessages.h"
#include "messages/ScalingFactorMessages.h"
#include "messages/SpecRangeMessages.h"
#include "messages/ValueMessages.h"
#include "messages/ValueSettingMessages.h"

namespace {

template <class Handler>
Status runMessageRow(CQOLYPTDataManagerSystem& system, void* data, void* param,
                     bool isReleaseData) {
  return system.runMessageHandler<Handler>(data, param, isReleaseData);
}

// Keep the rows in ascending number order.
constexpr CQOLYPTMessageRow kMessageTable[] = {
    {kYDMMessageTerminate, &runMessageRow<CQOLYPTTerminate>},
    {kYDMMessageGetMachineAttribute, &runMessageRow<CQOLYPTGetMachineAttribute>},
    {kYDMMessageGetAvailableOptions, &runMessageRow<CQOLYPTGetAvailableOptions>},
    {kYDMMessageGetPrintingData, &runMessageRow<CQOLYPTGetPrintingData>},
    {kYDMMessageGetData, &runMessageRow<CQOLYPTGetData>},
    {kYDMMessageGetPrinterStatusData, &runMessageRow<CQOLYPTGetPrinterStatusData>},
    {kYDMMessageGetDefaultPrintingData, &runMessageRow<CQOLYPTGetDefaultPrintingData>},
    {kYDMMessageGetDefaultData, &runMessageRow<CQOLYPTGetDefaultData>},
    {kYDMMessageLoadGlobalData, &runMessageRow<CQOLYPTLoadGlobalData>},
    {kYDMMessageSaveGlobalData, &runMessageRow<CQOLYPTSaveGlobalData>},
    {kYDMMessageLoadDriverPrefData, &runMessageRow<CQOLYPTLoadDriverPrefData>},
    {kYDMMessageSetPrintingData, &runMessageRow<CQOLYPTSetPrintingData>},
    {kYDMMessageSetData, &runMessageRow<CQOLYPTSetData>},
    {kYDMMessageGetChangedOptions, &runMessageRow<CQOLYPTGetChangedOptions>},
    {kYDMMessageGetConditionDatas, &runMessageRow<CQOLYPTGetConditionDatas>},
    {kYDMMessageGetDataRange, &runMessageRow<CQOLYPTGetDataRange>},
    {kYDMMessageGetAllDataRange, &runMessageRow<CQOLYPTGetAllDataRange>},
    {kYDMMessageGetMediaSpecRange, &runMessageRow<CQOLYPTGetMediaSpecRange>},
    {kYDMMessageGetDeviceAllDataRange, &runMessageRow<CQOLYPTGetDeviceAllDataRange>},
    {kYDMMessageGetPageSizeSpecRange, &runMessageRow<CQOLYPTGetPageSizeSpecRange>},
    {kYDMMessageGetDoubleValueRange, &runMessageRow<CQOLYPTGetDoubleValueRange>},
    {kYDMMessageGetLocalizeInfo, &runMessageRow<CQOLYPTGetLocalizeInfo>},
    {kYDMMessageGetLocalizeString, &runMessageRow<CQOLYPTGetLocalizeString>},
    {kYDMMessageGetHierarchizedMenuInfo, &runMessageRow<CQOLYPTGetHierarchizedMenuInfo>},
    {kYDMMessageGetCurrentCupsLanguageAndMarket,
     &runMessageRow<CQOLYPTGetCurrentCupsLanguageAndMarket>},
    {kYDMMessageGetConditionInfoOption, &runMessageRow<CQOLYPTGetConditionInfoOption>},
    {kYDMMessageGetDefiniteOptionDataInfo, &runMessageRow<CQOLYPTGetDefiniteOptionDataInfo>},
    {kYDMMessageGetPaperSizeInfo, &runMessageRow<CQOLYPTGetPaperSizeInfo>},
    {kYDMMessageSetPaperSizeInfo, &runMessageRow<CQOLYPTSetPaperSizeInfo>},
    {kYDMMessageIsCustomPaper, &runMessageRow<CQOLYPTIsCustomPaper>},
    {kYDMMessageGetScalingFactor, &runMessageRow<CQOLYPTGetScalingFactor>},
    {kYDMMessageGetCustomPaperInfo, &runMessageRow<CQOLYPTGetCustomPaperInfo>},
    {kYDMMessageGetPhysicalPaperSizeInfo, &runMessageRow<CQOLYPTGetPhysicalPaperSizeInfo>},
    {kYDMMessageGetOSPaperNameInfo, &runMessageRow<CQOLYPTGetOSPaperNameInfo>},
    {kYDMMessageSetPaperSizeWithUpdateRecommendPaperSource,
     &runMessageRow<CQOLYPTSetPaperSizeWithUpdateRecommendPaperSource>},
    {kYDMMessageGetOutputPaperSizeInfo, &runMessageRow<CQOLYPTGetOutputPaperSizeInfo>},
    {kYDMMessageSetPaperSizeWithUpdateRecommendPaperSourceV2,
     &runMessageRow<CQOLYPTSetPaperSizeWithUpdateRecommendPaperSourceV2>},
    {kYDMMessageGetCustomPaperInfoV2, &runMessageRow<CQOLYPTGetCustomPaperInfoV2>},
    {kYDMMessageGetPaperIntoReverse, &runMessageRow<CQOLYPGetPaperIntoReverse>},
    {kYDMMessageGetPrintingPaperSourceData, &runMessageRow<CQOLYPTGetPrintingPaperSourceData>},
    {kYDMMessageGetPresetKeywordOptions, &runMessageRow<CQOLYPTGetPresetKeywordOptions>},
    {kYDMMessageGetPresetDatas, &runMessageRow<CQOLYPTGetPresetDatas>},
    {kYDMMessageGetDataValueCode, &runMessageRow<CQOLYPTGetDataValueCode>},
    {kYDMMessageSetPrinterStatusData, &runMessageRow<CQOLYPTSetPrinterStatusData>},
    {kYDMMessageGetPrinterStatusDataInfo, &runMessageRow<CQOLYPTGetPrinterStatusDataInfo>},
    {kYDMMessageGetOriginalPaperSourceData, &runMessageRow<CQOLYPGetOriginalPaperSourceData>},
    {kYDMMessageGetOriginalPaperSource, &runMessageRow<CQOLYPGetOriginalPaperSource>},
    {kYDMMessageGetGroupedMediaData, &runMessageRow<CQOLYPTGetGroupedMediaData>},
};

static_assert(std::is_sorted(std::begin(kMessageTable), std::end(kMessageTable),
                             [](const CQOLYPTMessageRow& a, const CQOLYPTMessageRow& b) {
                               return a.number < b.number;
                             }));

}  // namespace

const CQOLYPTMessageRow* messageRowForNumber(std::uint32_t number) {
  auto row =
      std::lower_bound(std::begin(kMessageTable), std::end(kMessageTable), number,
                       [](const CQOLYPTMessageRow& r, std::uint32_t n) { return r.number < n; });
  return row != std::end(kMessageTable) && row->number == number ? row : nullptr;
}
