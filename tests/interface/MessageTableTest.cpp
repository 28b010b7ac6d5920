// Every message a client may send after its start has a handler in the dispatch table,
// and the boundary fuzzer knows the block of every message.
#include <YULDDataManager/YULDDataManager.h>
#include <gtest/gtest.h>

#include <cstdint>

#include "../../fuzz/BoundaryRows.h"
#include "interface/MessageTable.h"

namespace {

// These have no row in the dispatch table, yet they carry blocks of their own, so the fuzzer has
// to know them as well.
constexpr std::uint32_t kStartMessages[] = {kYDMMessagePDEInitialize, kYDMMessageOpenerInitialize,
                                            kYDMMessageConverterInitialize,
                                            kYDMMessageConverterInitialize2};

// Kept by hand. A new message has to be added here to be covered by the two tests below, and it
// then needs both a row in the dispatch table and one in the fuzzer's rows.
constexpr std::uint32_t kTableMessages[] = {
    kYDMMessageTerminate,
    kYDMMessageGetMachineAttribute,
    kYDMMessageGetAvailableOptions,
    kYDMMessageGetPrintingData,
    kYDMMessageGetData,
    kYDMMessageGetPrinterStatusData,
    kYDMMessageGetDefaultPrintingData,
    kYDMMessageGetDefaultData,
    kYDMMessageLoadGlobalData,
    kYDMMessageSaveGlobalData,
    kYDMMessageLoadDriverPrefData,
    kYDMMessageSetPrintingData,
    kYDMMessageSetData,
    kYDMMessageGetChangedOptions,
    kYDMMessageGetConditionDatas,
    kYDMMessageGetDataRange,
    kYDMMessageGetAllDataRange,
    kYDMMessageGetMediaSpecRange,
    kYDMMessageGetDeviceAllDataRange,
    kYDMMessageGetPageSizeSpecRange,
    kYDMMessageGetDoubleValueRange,
    kYDMMessageGetLocalizeInfo,
    kYDMMessageGetLocalizeString,
    kYDMMessageGetHierarchizedMenuInfo,
    kYDMMessageGetCurrentCupsLanguageAndMarket,
    kYDMMessageGetConditionInfoOption,
    kYDMMessageGetDefiniteOptionDataInfo,
    kYDMMessageGetPaperSizeInfo,
    kYDMMessageSetPaperSizeInfo,
    kYDMMessageIsCustomPaper,
    kYDMMessageGetScalingFactor,
    kYDMMessageGetCustomPaperInfo,
    kYDMMessageGetPhysicalPaperSizeInfo,
    kYDMMessageGetOSPaperNameInfo,
    kYDMMessageSetPaperSizeWithUpdateRecommendPaperSource,
    kYDMMessageGetOutputPaperSizeInfo,
    kYDMMessageSetPaperSizeWithUpdateRecommendPaperSourceV2,
    kYDMMessageGetCustomPaperInfoV2,
    kYDMMessageGetPaperIntoReverse,
    kYDMMessageGetPrintingPaperSourceData,
    kYDMMessageGetPresetKeywordOptions,
    kYDMMessageGetPresetDatas,
    kYDMMessageGetDataValueCode,
    kYDMMessageSetPrinterStatusData,
    kYDMMessageGetPrinterStatusDataInfo,
    kYDMMessageGetOriginalPaperSourceData,
    kYDMMessageGetOriginalPaperSource,
    kYDMMessageGetGroupedMediaData,
};

// Looks up each number on its own, so the order of the list does not matter. Only the presence of
// a row is checked, not which handler it leads to. The number is printed because the loop goes on
// after a failure and may report several.
TEST(MessageTable, EveryMessageHasItsHandler) {
  for (std::uint32_t number : kTableMessages) {
    EXPECT_NE(messageRowForNumber(number), nullptr) << number;
  }
  // The start messages belong to each client's own system.
  for (std::uint32_t number : kStartMessages) EXPECT_EQ(messageRowForNumber(number), nullptr);
  // An unknown number gets null as well, not some fallback row.
  EXPECT_EQ(messageRowForNumber(9999), nullptr);
}

// Goes through both lists, unlike the handler test, which expects the start messages to be absent.
TEST(MessageTable, TheBoundaryFuzzerKnowsEveryBlock) {
  for (std::uint32_t number : kStartMessages) EXPECT_NE(boundary::rowOf(number), nullptr) << number;
  for (std::uint32_t number : kTableMessages) EXPECT_NE(boundary::rowOf(number), nullptr) << number;
}

}  // namespace
