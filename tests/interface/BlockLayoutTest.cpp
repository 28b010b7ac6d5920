/*
 * Checks the binary layout of the message blocks from YULDDataManager.h against tables of sizes
 * and offsets written for 4-byte pointers. Both tests take the real sizeof or offsetof, subtract
 * the extra width of the pointers involved, and compare the rest with the documented number, so
 * one table serves builds of either pointer width. The size test catches a block that grew or
 * shrank, the offset test a field that moved inside a block of unchanged size. A new row needs its
 * pointers counted by hand, as nothing here derives that count.
 */
#include <YULDDataManager/YULDDataManager.h>
#include <gtest/gtest.h>

#include <cstddef>

namespace {

// The documented sizes and offsets are those of 4-byte pointers; each pointer here is
// wider by this much.
constexpr std::size_t kPointerGrowth = sizeof(void*) - 4;

// One row of the size table. The name is only the label printed on a failure and takes no part in
// the comparison.
struct Layout {
  const char* name;
  std::size_t size;
  // Counts the pointers in the whole block, including the one in its header. That is why a block
  // documented with the header's 16 bytes, such as 2000 or 3302, still has 1 here. With 4-byte
  // pointers the growth is 0, so a wrong count shows up only on wider builds.
  std::size_t pointers;
  std::size_t documentedSize;
};

// One row of the offset table. It differs from a size row in that only the pointers in front of
// the field matter; the field's own width and whatever follows it do not move it.
struct Field {
  const char* name;
  std::size_t offset;
  // The header's systemHandle already counts, so a field that follows the header has at least 1.
  // Two neighbours share a count when the first is no pointer: in 3000, source and value both have
  // 2, which places value 8 bytes after source at either width.
  std::size_t pointersBefore;
  std::size_t documentedOffset;
};

}  // namespace

// Worked for 8-byte pointers, where the growth is 4: block 1000 has 3 pointers and a documented
// size of 48, so its sizeof must be 48 + 3 * 4 = 60. Padding would break this: the header has to
// be 20 bytes, and rounding it up to 24 for alignment would leave 20 after the subtraction instead
// of 16.
TEST(BlockLayout, EveryBlockHasItsDocumentedSize) {
  const Layout layouts[] = {
      {"header", sizeof(YDMMessageDataHeader), 1, 16},
      {"1000", sizeof(YDMPDEInitializeBlock), 3, 48},
      {"1001", sizeof(YDMOpenerInitializeBlock), 4, 56},
      {"1002", sizeof(YDMConverterInitializeBlock), 3, 48},
      {"1003", sizeof(YDMConverterInitialize2Block), 4, 56},
      {"2000", sizeof(YDMTerminateBlock), 1, 16},
      {"3000", sizeof(YDMGetMachineAttributeBlock), 3, 32},
      {"3100", sizeof(YDMGetAvailableOptionsBlock), 2, 32},
      {"3200", sizeof(YDMGetPrintingDataBlock), 2, 24},
      {"3201", sizeof(YDMGetDataBlock), 3, 24},
      {"3300", sizeof(YDMGetDefaultPrintingDataBlock), 2, 24},
      {"3301", sizeof(YDMGetDefaultDataBlock), 3, 24},
      {"3302", sizeof(YDMLoadGlobalDataBlock), 1, 16},
      {"3303", sizeof(YDMSaveGlobalDataBlock), 1, 16},
      {"3304", sizeof(YDMLoadDriverPrefDataBlock), 1, 16},
      {"3400", sizeof(YDMSetPrintingDataBlock), 2, 24},
      {"3401", sizeof(YDMSetDataBlock), 3, 24},
      {"3402", sizeof(YDMGetChangedOptionsBlock), 2, 24},
      {"3403", sizeof(YDMGetConditionDatasBlock), 4, 32},
      {"3500", sizeof(YDMGetDataRangeBlock), 3, 24},
      {"3501", sizeof(YDMGetAllDataRangeBlock), 3, 24},
      {"3502", sizeof(YDMGetMediaSpecRangeBlock), 4, 32},
      {"3503", sizeof(YDMGetDeviceAllDataRangeBlock), 3, 24},
      {"3504", sizeof(YDMGetPageSizeSpecRangeBlock), 4, 32},
      {"3505", sizeof(YDMGetDoubleValueRangeBlock), 2, 40},
      {"3600", sizeof(YDMGetLocalizeInfoBlock), 6, 40},
      {"3601", sizeof(YDMGetLocalizeStringBlock), 3, 24},
      {"3602", sizeof(YDMGetHierarchizedMenuInfoBlock), 3, 24},
      {"3603", sizeof(YDMGetCurrentCupsLanguageAndMarketBlock), 3, 24},
      {"3700", sizeof(YDMGetConditionInfoOptionBlock), 3, 32},
      {"3701", sizeof(YDMGetDefiniteOptionDataInfoBlock), 4, 32},
      {"3811", sizeof(YDMGetPaperIntoReverseBlock), 2, 32},
      {"4000", sizeof(YDMGetPresetKeywordOptionsBlock), 3, 24},
      {"4001", sizeof(YDMGetPresetDatasBlock), 4, 32},
      {"5000", sizeof(YDMGetDataValueCodeBlock), 4, 32},
      {"7000", sizeof(YDMGetOriginalPaperSourceDataBlock), 3, 24},
      {"7001", sizeof(YDMGetOriginalPaperSourceBlock), 2, 24},
      {"8000", sizeof(YDMGetGroupedMediaDataBlock), 3, 24},
  };
  // The expectation does not abort, so one run reports each mismatching block by its name.
  for (const Layout& layout : layouts) {
    // The arithmetic is unsigned. Too large a pointer count wraps round to a huge number, which
    // still fails the comparison instead of hiding the mistake.
    EXPECT_EQ(layout.size - layout.pointers * kPointerGrowth, layout.documentedSize) << layout.name;
  }
}

// Finds what the sizes cannot show. If keyword and value of 3201 traded places, the block would
// keep its size, but with 8-byte pointers value would sit at 20, giving 20 - 2 * 4 = 12 instead of
// 20.
TEST(BlockLayout, FieldsSitAtTheirDocumentedOffsets) {
  // The order of the rows has no effect, as in 3700, where the last field comes first. Not each
  // field has a row; bytes behind the last listed field, such as the 4 after maxValue in 3505, are
  // covered only by the size test.
  const Field fields[] = {
      {"structureSize", offsetof(YDMMessageDataHeader, structureSize), 0, 0},
      {"reserved", offsetof(YDMMessageDataHeader, reserved), 0, 4},
      {"systemHandle", offsetof(YDMMessageDataHeader, systemHandle), 0, 8},
      {"resultFlag", offsetof(YDMMessageDataHeader, resultFlag), 1, 12},
      {"1000 printerID", offsetof(YDMPDEInitializeBlock, printerID), 1, 40},
      {"1000 ppdFile", offsetof(YDMPDEInitializeBlock, ppdFile), 2, 44},
      {"1001 printerID", offsetof(YDMOpenerInitializeBlock, printerID), 1, 40},
      {"1001 pageFormat", offsetof(YDMOpenerInitializeBlock, pageFormat), 2, 44},
      {"1001 printSettings", offsetof(YDMOpenerInitializeBlock, printSettings), 3, 48},
      {"1002 printerID", offsetof(YDMConverterInitializeBlock, printerID), 1, 40},
      {"1002 languageCode", offsetof(YDMConverterInitializeBlock, languageCode), 2, 44},
      {"1003 printerID", offsetof(YDMConverterInitialize2Block, printerID), 1, 40},
      {"1003 languageCode", offsetof(YDMConverterInitialize2Block, languageCode), 2, 44},
      {"1003 inkSet", offsetof(YDMConverterInitialize2Block, inkSet), 3, 48},
      {"3000 key", offsetof(YDMGetMachineAttributeBlock, key), 1, 16},
      {"3000 source", offsetof(YDMGetMachineAttributeBlock, source), 2, 20},
      {"3000 value", offsetof(YDMGetMachineAttributeBlock, value), 2, 28},
      {"3100 category", offsetof(YDMGetAvailableOptionsBlock, category), 1, 16},
      {"3100 options", offsetof(YDMGetAvailableOptionsBlock, options), 1, 24},
      {"3200 printingData", offsetof(YDMGetPrintingDataBlock, printingData), 1, 16},
      {"3201 keyword", offsetof(YDMGetDataBlock, keyword), 1, 16},
      {"3201 value", offsetof(YDMGetDataBlock, value), 2, 20},
      {"3300 printingData", offsetof(YDMGetDefaultPrintingDataBlock, printingData), 1, 16},
      {"3301 value", offsetof(YDMGetDefaultDataBlock, value), 2, 20},
      {"3400 printingData", offsetof(YDMSetPrintingDataBlock, printingData), 1, 16},
      {"3401 keyword", offsetof(YDMSetDataBlock, keyword), 1, 16},
      {"3401 value", offsetof(YDMSetDataBlock, value), 2, 20},
      {"3402 changedOptions", offsetof(YDMGetChangedOptionsBlock, changedOptions), 1, 16},
      {"3403 choice", offsetof(YDMGetConditionDatasBlock, choice), 2, 20},
      {"3403 conditionDatas", offsetof(YDMGetConditionDatasBlock, conditionDatas), 3, 24},
      {"3500 dataRange", offsetof(YDMGetDataRangeBlock, dataRange), 2, 20},
      {"3501 allDataRange", offsetof(YDMGetAllDataRangeBlock, allDataRange), 2, 20},
      {"3502 mediaChoice", offsetof(YDMGetMediaSpecRangeBlock, mediaChoice), 2, 20},
      {"3502 mediaSpecRange", offsetof(YDMGetMediaSpecRangeBlock, mediaSpecRange), 3, 24},
      {"3503 deviceAllDataRange", offsetof(YDMGetDeviceAllDataRangeBlock, deviceAllDataRange), 2,
       20},
      {"3504 pageSizeChoice", offsetof(YDMGetPageSizeSpecRangeBlock, pageSizeChoice), 2, 20},
      {"3504 pageSizeSpecRange", offsetof(YDMGetPageSizeSpecRangeBlock, pageSizeSpecRange), 3, 24},
      {"3505 keyword", offsetof(YDMGetDoubleValueRangeBlock, keyword), 1, 16},
      {"3505 minValue", offsetof(YDMGetDoubleValueRangeBlock, minValue), 2, 20},
      {"3505 maxValue", offsetof(YDMGetDoubleValueRangeBlock, maxValue), 2, 28},
      {"3600 choice", offsetof(YDMGetLocalizeInfoBlock, choice), 2, 20},
      {"3600 conditionOptions", offsetof(YDMGetLocalizeInfoBlock, conditionOptions), 3, 24},
      {"3600 controlCaption", offsetof(YDMGetLocalizeInfoBlock, controlCaption), 4, 28},
      {"3600 toolHintCaption", offsetof(YDMGetLocalizeInfoBlock, toolHintCaption), 5, 32},
      {"3601 localizeStrings", offsetof(YDMGetLocalizeStringBlock, localizeStrings), 2, 20},
      {"3602 menuInfo", offsetof(YDMGetHierarchizedMenuInfoBlock, menuInfo), 2, 20},
      {"3603 language", offsetof(YDMGetCurrentCupsLanguageAndMarketBlock, language), 1, 16},
      {"3603 market", offsetof(YDMGetCurrentCupsLanguageAndMarketBlock, market), 2, 20},
      {"3700 conditionOptions", offsetof(YDMGetConditionInfoOptionBlock, conditionOptions), 2, 28},
      {"3700 keyword", offsetof(YDMGetConditionInfoOptionBlock, keyword), 1, 16},
      {"3700 kind", offsetof(YDMGetConditionInfoOptionBlock, kind), 2, 20},
      {"3701 conditionOptions", offsetof(YDMGetDefiniteOptionDataInfoBlock, conditionOptions), 2,
       20},
      {"3701 definiteDataInfo", offsetof(YDMGetDefiniteOptionDataInfoBlock, definiteDataInfo), 3,
       24},
      {"3811 paperSizeID", offsetof(YDMGetPaperIntoReverseBlock, paperSizeID), 1, 16},
      {"3811 paperIntoReverse", offsetof(YDMGetPaperIntoReverseBlock, paperIntoReverse), 2, 20},
      {"4000 presetKeyword", offsetof(YDMGetPresetKeywordOptionsBlock, presetKeyword), 1, 16},
      {"4000 keywords", offsetof(YDMGetPresetKeywordOptionsBlock, keywords), 2, 20},
      {"4001 presetKeyword", offsetof(YDMGetPresetDatasBlock, presetKeyword), 1, 16},
      {"4001 condition", offsetof(YDMGetPresetDatasBlock, condition), 2, 20},
      {"4001 presetData", offsetof(YDMGetPresetDatasBlock, presetData), 3, 24},
      {"5000 keyword", offsetof(YDMGetDataValueCodeBlock, keyword), 1, 16},
      {"5000 choice", offsetof(YDMGetDataValueCodeBlock, choice), 2, 20},
      {"5000 code", offsetof(YDMGetDataValueCodeBlock, code), 3, 24},
      {"7000 query", offsetof(YDMGetOriginalPaperSourceDataBlock, query), 1, 16},
      {"7000 originalPaperSourceData",
       offsetof(YDMGetOriginalPaperSourceDataBlock, originalPaperSourceData), 2, 20},
      {"7001 paperPathInfo", offsetof(YDMGetOriginalPaperSourceBlock, paperPathInfo), 1, 16},
      {"8000 media", offsetof(YDMGetGroupedMediaDataBlock, media), 1, 16},
      {"8000 groupedMedia", offsetof(YDMGetGroupedMediaDataBlock, groupedMedia), 2, 20},
  };
  // With 8-byte pointers, ppdFile of block 1000 must really sit at 52: two pointers precede it,
  // and 52 - 2 * 4 = 44.
  for (const Field& field : fields) {
    EXPECT_EQ(field.offset - field.pointersBefore * kPointerGrowth, field.documentedOffset)
        << field.name;
  }
}
