/*
 * Maps message numbers to the code that runs them. The table pairs each number with an instance of
 * runMessageRow, which hands the message back to the system to be run on a handler of the row's
 * class. CQOLYPTDataManagerSystem::onDataManagerMessage looks a row up through messageRowForNumber
 * and calls its function with itself, the client's two pointers and the release flag. The look-up
 * is a binary search, so it depends on the rows standing in ascending order, which is checked
 * while compiling. To add a message, include its handler's header and put the row at its number's
 * place.
 */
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

// Gives every handler class a plain function of one signature, so that rows of different classes
// fit in one constant array. The class is fixed when the row is compiled, and nothing is made
// until the message arrives. Handler must be a complete type here, which is why the message
// headers are included above. The system must be owned by a shared pointer, since
// runMessageHandler calls shared_from_this.
template <class Handler>
Status runMessageRow(CQOLYPTDataManagerSystem& system, void* data, void* param,
                     bool isReleaseData) {
  return system.runMessageHandler<Handler>(data, param, isReleaseData);
}

// Keep the rows in ascending number order; each run of rows is headed by the file of its
// handlers.
constexpr CQOLYPTMessageRow kMessageTable[] = {
    // interface/Terminate.h
    {kYDMMessageTerminate, &runMessageRow<CQOLYPTTerminate>},
    // messages/MachineAttributeMessages.cpp
    {kYDMMessageGetMachineAttribute, &runMessageRow<CQOLYPTGetMachineAttribute>},
    // messages/OptionListMessages.cpp
    {kYDMMessageGetAvailableOptions, &runMessageRow<CQOLYPTGetAvailableOptions>},
    // messages/ValueSettingMessages.cpp
    {kYDMMessageGetPrintingData, &runMessageRow<CQOLYPTGetPrintingData>},
    // messages/ValueMessages.cpp
    {kYDMMessageGetData, &runMessageRow<CQOLYPTGetData>},
    // messages/PaperInformationMessages.cpp
    {kYDMMessageGetPrinterStatusData, &runMessageRow<CQOLYPTGetPrinterStatusData>},
    // messages/ValueMessages.cpp
    {kYDMMessageGetDefaultPrintingData, &runMessageRow<CQOLYPTGetDefaultPrintingData>},
    {kYDMMessageGetDefaultData, &runMessageRow<CQOLYPTGetDefaultData>},
    // messages/ValueSettingMessages.cpp
    {kYDMMessageLoadGlobalData, &runMessageRow<CQOLYPTLoadGlobalData>},
    {kYDMMessageSaveGlobalData, &runMessageRow<CQOLYPTSaveGlobalData>},
    {kYDMMessageLoadDriverPrefData, &runMessageRow<CQOLYPTLoadDriverPrefData>},
    {kYDMMessageSetPrintingData, &runMessageRow<CQOLYPTSetPrintingData>},
    {kYDMMessageSetData, &runMessageRow<CQOLYPTSetData>},
    // messages/OptionListMessages.cpp
    {kYDMMessageGetChangedOptions, &runMessageRow<CQOLYPTGetChangedOptions>},
    // messages/ConditionDataMessages.cpp
    {kYDMMessageGetConditionDatas, &runMessageRow<CQOLYPTGetConditionDatas>},
    // messages/ValueMessages.cpp
    {kYDMMessageGetDataRange, &runMessageRow<CQOLYPTGetDataRange>},
    {kYDMMessageGetAllDataRange, &runMessageRow<CQOLYPTGetAllDataRange>},
    // messages/SpecRangeMessages.cpp
    {kYDMMessageGetMediaSpecRange, &runMessageRow<CQOLYPTGetMediaSpecRange>},
    {kYDMMessageGetDeviceAllDataRange, &runMessageRow<CQOLYPTGetDeviceAllDataRange>},
    {kYDMMessageGetPageSizeSpecRange, &runMessageRow<CQOLYPTGetPageSizeSpecRange>},
    // messages/PaperTableMessages.cpp
    {kYDMMessageGetDoubleValueRange, &runMessageRow<CQOLYPTGetDoubleValueRange>},
    // messages/LocalizeMessages.cpp
    {kYDMMessageGetLocalizeInfo, &runMessageRow<CQOLYPTGetLocalizeInfo>},
    {kYDMMessageGetLocalizeString, &runMessageRow<CQOLYPTGetLocalizeString>},
    // messages/MenuMessages.cpp
    {kYDMMessageGetHierarchizedMenuInfo, &runMessageRow<CQOLYPTGetHierarchizedMenuInfo>},
    {kYDMMessageGetCurrentCupsLanguageAndMarket,
     &runMessageRow<CQOLYPTGetCurrentCupsLanguageAndMarket>},
    // messages/OptionListMessages.cpp
    {kYDMMessageGetConditionInfoOption, &runMessageRow<CQOLYPTGetConditionInfoOption>},
    // messages/DefiniteOptionMessages.cpp
    {kYDMMessageGetDefiniteOptionDataInfo, &runMessageRow<CQOLYPTGetDefiniteOptionDataInfo>},
    // messages/PaperRectangleMessages.cpp
    {kYDMMessageGetPaperSizeInfo, &runMessageRow<CQOLYPTGetPaperSizeInfo>},
    {kYDMMessageSetPaperSizeInfo, &runMessageRow<CQOLYPTSetPaperSizeInfo>},
    {kYDMMessageIsCustomPaper, &runMessageRow<CQOLYPTIsCustomPaper>},
    // messages/ScalingFactorMessages.cpp
    {kYDMMessageGetScalingFactor, &runMessageRow<CQOLYPTGetScalingFactor>},
    // messages/CustomPaperMessages.cpp
    {kYDMMessageGetCustomPaperInfo, &runMessageRow<CQOLYPTGetCustomPaperInfo>},
    // messages/PhysicalPaperSizeMessages.cpp
    {kYDMMessageGetPhysicalPaperSizeInfo, &runMessageRow<CQOLYPTGetPhysicalPaperSizeInfo>},
    {kYDMMessageGetOSPaperNameInfo, &runMessageRow<CQOLYPTGetOSPaperNameInfo>},
    {kYDMMessageSetPaperSizeWithUpdateRecommendPaperSource,
     &runMessageRow<CQOLYPTSetPaperSizeWithUpdateRecommendPaperSource>},
    // messages/OutputPaperMessages.cpp
    {kYDMMessageGetOutputPaperSizeInfo, &runMessageRow<CQOLYPTGetOutputPaperSizeInfo>},
    {kYDMMessageSetPaperSizeWithUpdateRecommendPaperSourceV2,
     &runMessageRow<CQOLYPTSetPaperSizeWithUpdateRecommendPaperSourceV2>},
    // messages/CustomPaperMessages.cpp
    {kYDMMessageGetCustomPaperInfoV2, &runMessageRow<CQOLYPTGetCustomPaperInfoV2>},
    // messages/PaperTableMessages.cpp
    {kYDMMessageGetPaperIntoReverse, &runMessageRow<CQOLYPGetPaperIntoReverse>},
    // messages/PrintingPaperSourceMessages.cpp
    {kYDMMessageGetPrintingPaperSourceData, &runMessageRow<CQOLYPTGetPrintingPaperSourceData>},
    // messages/PresetMessages.cpp
    {kYDMMessageGetPresetKeywordOptions, &runMessageRow<CQOLYPTGetPresetKeywordOptions>},
    {kYDMMessageGetPresetDatas, &runMessageRow<CQOLYPTGetPresetDatas>},
    {kYDMMessageGetDataValueCode, &runMessageRow<CQOLYPTGetDataValueCode>},
    // messages/PrinterStatusMessages.cpp
    {kYDMMessageSetPrinterStatusData, &runMessageRow<CQOLYPTSetPrinterStatusData>},
    {kYDMMessageGetPrinterStatusDataInfo, &runMessageRow<CQOLYPTGetPrinterStatusDataInfo>},
    // messages/ModelDataMessages.cpp
    {kYDMMessageGetOriginalPaperSourceData, &runMessageRow<CQOLYPGetOriginalPaperSourceData>},
    {kYDMMessageGetOriginalPaperSource, &runMessageRow<CQOLYPGetOriginalPaperSource>},
    {kYDMMessageGetGroupedMediaData, &runMessageRow<CQOLYPTGetGroupedMediaData>},
};

// A row out of place stops the build; without this check the binary search could miss rows that
// are present. Numbers running 5, 7, 6 fail, for example, while 5, 6, 7 pass.
static_assert(std::is_sorted(std::begin(kMessageTable), std::end(kMessageTable),
                             [](const CQOLYPTMessageRow& a, const CQOLYPTMessageRow& b) {
                               // Compares order alone, so two neighbouring rows with the same
                               // number also count as sorted. The look-up would then find just the
                               // first of them, so give a number one row.
                               return a.number < b.number;
                             }));

}  // namespace

// Expects the bare number, with the release bit already taken off by messageNumber. The answer
// points into the constant table, so it stays valid for the life of the library and is not to be
// freed. The start messages have no row here, so the look-up gives null for them and the base
// onDataManagerMessage refuses them.
const CQOLYPTMessageRow* messageRowForNumber(std::uint32_t number) {
  auto row =
      std::lower_bound(std::begin(kMessageTable), std::end(kMessageTable), number,
                       [](const CQOLYPTMessageRow& r, std::uint32_t n) { return r.number < n; });
  // lower_bound gives the first row whose number is not below the one asked for, which need not be
  // a match. With rows 10, 20 and 30, asking for 20 finds its row, 25 lands on 30 and gives null,
  // and 31 lands on the end. The end is tested first because there is no row there to read.
  return row != std::end(kMessageTable) && row->number == number ? row : nullptr;
}
