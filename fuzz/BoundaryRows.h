// The blocks the boundary harness knows: each message's size and the offsets of the fields
// that hold references. Fields the library reads only ever carry NULL or objects the harness
// made; out fields also carry garbage, which a successful answer must overwrite. Messages
// that are not listed get a header and bytes.
#pragma once

#include <YULDDataManager/YULDDataManager.h>

#include <cstddef>
#include <cstdint>
#include <vector>

namespace boundary {

// Marks the release form of a message: the same number with the top bit set, sent on the same
// block. For example, 0x80000005 is the release form of message 5. The table lists only numbers
// without this bit, and rowOf clears it before it compares, so both forms share one layout.
constexpr std::uint32_t kReleaseBit = 0x80000000u;
// The object byte that places NULL.
constexpr std::uint8_t kNullObject = 0xFF;
// The object byte that places garbage in an out field (in other fields it names an object).
constexpr std::uint8_t kGarbageObject = 0xFE;

// The harness's objects, by the index that an object byte names: these strings first, then
// the other objects in the order below.
// clang-format off
inline constexpr const char* kPoolTexts[] = {
    "FuzzSample", "", "YULD_PageSize", "PageSize", "A4", "Letter", "YULD_Medi", "Resolution",
    "600dpi", "YULD_Size", "YULD_FdSo", "YULD_PSrc", "YULD_UserMedi", "YULD_RoWd", "en", "ja",
    "1", "2", "-1", "InvalidDataValue", "ParameterKey", "Custom.612x792", "YULD_ESizePer",
    "YULD_Bdls"};
// clang-format on
constexpr std::uint8_t kPoolTextCount = sizeof kPoolTexts / sizeof kPoolTexts[0];
// Numbering continues after the strings: 24 texts take 0 to 23, so kPoolInt8 is 24 and
// kPoolFreeText is 45. The Pool constructor fills its list by the order of its add calls, not by
// these names, so the two orders must be changed together. Pool drops an object that could not be
// made, which moves the ones after it down by one. Pool::pick wraps with a modulo: with all 46
// objects, byte 0xFE in an object field gives 254 % 46 = 24, the 8-bit number.
enum PoolObject : std::uint8_t {
  // Holds -1, so widening it has to keep the sign.
  kPoolInt8 = kPoolTextCount,
  kPoolInt16,
  kPoolInt32,
  // Holds the largest signed 64-bit value, which a double cannot represent exactly.
  kPoolInt64,
  kPoolFloat32,
  // A NaN compares unequal even to itself, so range checks and equality tests on it come out
  // false.
  kPoolNaN,
  kPoolDots,
  kPoolNegative,
  // The two booleans are shared constants that the pool retains. When one is placed in an out
  // field and comes back, the harness cannot tell a fresh answer from an untouched field, so it
  // accepts the match.
  kPoolTrue,
  kPoolFalse,
  kPoolEmptyArray,
  kPoolPaperNames,  // ["A4", "Letter"]
  kPoolEmptyDictionary,
  // Pairs "YULD_PageSize" with "A4" and "Resolution" with "600dpi".
  kPoolSettings,        // exported keyword -> choice
  // Its values mix types: "ParameterKey" maps to the 32-bit number 1, the other two keys to the
  // strings "7" and "2".
  kPoolQueryParameter,  // "ParameterKey", "YULD_PSrc", "YULD_FdSo"
  // Size and media are 32-bit numbers (9 and 1), while the two paper path values are strings. The
  // list and the printer status below are built from this same entry.
  kPoolPaperEntry,      // one paper information entry
  kPoolPaperEntries,    // a list of it
  kPoolPrinterStatus,   // "PaperSettingDatas" and "PrinterStatusPaperInfomationDatas"
  // Holds a string, a NaN and an empty dictionary, so code that expects elements of one type meets
  // three.
  kPoolMixedArray,
  kPoolData,
  kPoolDate,
  // Must stay last. Text that is not UTF-8 makes no string, and then the pool has 45 objects:
  // index 45 wraps to 0, the first string, and no other name shifts.
  kPoolFreeText,  // the input's own text, when it makes a string
};

// Out: a field the library writes its answer into (and its release form gives back).
enum class SlotKind : std::uint8_t { Object, Out, PageFormat, PrintSettings, PPDFile };

// One reference in a block. Raw input bytes fill everything after the header first, and the slots
// then overwrite their fields with NULL, a pool object or another value the harness chose. A
// reference field without a slot would keep raw bytes as its pointer, so each reference the
// library reads needs one.
struct Slot {
  // Counted from the start of the block, header included. The harness copies a whole pointer to or
  // from this place without a bounds check, so the field must be pointer-sized and lie inside the
  // row's size.
  std::size_t offset;
  // Decides how the slot's input byte is read. Object and Out pick from the pool; the other three
  // kinds look only at the low bit, where 1 places the harness's object and 0 places NULL.
  SlotKind kind;
};

struct Row {
  // Stored without the release bit; a row that had it set would never match in rowOf.
  std::uint32_t message;
  // The size declared when the input's size byte is 0, and the least the buffer holds for a size
  // not below the header's. With a size of 96 and a size byte of 80, the block declares 80 but the
  // buffer has 96, so writes to the slots stay in bounds.
  std::size_t size;
  // The order matters: message() reads one input byte per slot in this order, and start() writes
  // the queue name into slots[0], so the printer ID comes first in the four start rows.
  std::vector<Slot> slots;
};

// The compiler works out the offset, so it follows changes to the block's layout. Nothing checks
// that Block is the one named in the surrounding row; the two must agree.
#define YULD_OBJECT(Block, field) \
  Slot { offsetof(Block, field), SlotKind::Object }
// Use it only for fields that a successful answer always writes. If such a field still holds the
// non-NULL value placed there, the harness traps, as it does when a failed message changes it.
#define YULD_OUT(Block, field) \
  Slot { offsetof(Block, field), SlotKind::Out }
// The variadic part takes the slots. Braces do not shield commas from the preprocessor, so a plain
// Slot{a, b} arrives as two arguments, and __VA_ARGS__ joins them again. A row without slots gets
// an empty list.
#define YULD_ROW(number, Block, ...)       \
  Row {                                    \
    number, sizeof(Block), { __VA_ARGS__ } \
  }

// The table is built once, on the first call, and one copy serves all files that include this
// header.
inline const std::vector<Row>& rows() {
  // A selector byte picks a row by position: with 52 rows, 156 gives 156 % 52 = 0, the first row,
  // with the release bit since 156 has 0x80 set. Adding or moving rows therefore changes what
  // stored inputs mean. Beyond 127 rows, some could no longer be selected in both forms by one
  // byte.
  static const std::vector<Row> table = {
      YULD_ROW(kYDMMessagePDEInitialize, YDMPDEInitializeBlock,
               YULD_OBJECT(YDMPDEInitializeBlock, printerID),
               Slot{offsetof(YDMPDEInitializeBlock, ppdFile), SlotKind::PPDFile}),
      YULD_ROW(kYDMMessageOpenerInitialize, YDMOpenerInitializeBlock,
               YULD_OBJECT(YDMOpenerInitializeBlock, printerID),
               Slot{offsetof(YDMOpenerInitializeBlock, pageFormat), SlotKind::PageFormat},
               Slot{offsetof(YDMOpenerInitializeBlock, printSettings), SlotKind::PrintSettings}),
      YULD_ROW(kYDMMessageConverterInitialize, YDMConverterInitializeBlock,
               YULD_OBJECT(YDMConverterInitializeBlock, printerID),
               YULD_OBJECT(YDMConverterInitializeBlock, languageCode)),
      YULD_ROW(kYDMMessageConverterInitialize2, YDMConverterInitialize2Block,
               YULD_OBJECT(YDMConverterInitialize2Block, printerID),
               YULD_OBJECT(YDMConverterInitialize2Block, languageCode),
               YULD_OBJECT(YDMConverterInitialize2Block, inkSet)),
      YULD_ROW(kYDMMessageTerminate, YDMTerminateBlock),
      YULD_ROW(kYDMMessageGetMachineAttribute, YDMGetMachineAttributeBlock,
               YULD_OBJECT(YDMGetMachineAttributeBlock, key),
               YULD_OUT(YDMGetMachineAttributeBlock, value)),
      YULD_ROW(kYDMMessageGetAvailableOptions, YDMGetAvailableOptionsBlock,
               YULD_OUT(YDMGetAvailableOptionsBlock, options)),
      YULD_ROW(kYDMMessageGetPrintingData, YDMGetPrintingDataBlock,
               YULD_OUT(YDMGetPrintingDataBlock, printingData)),
      YULD_ROW(kYDMMessageGetData, YDMGetDataBlock, YULD_OBJECT(YDMGetDataBlock, keyword),
               YULD_OUT(YDMGetDataBlock, value)),
      YULD_ROW(kYDMMessageGetDefaultPrintingData, YDMGetDefaultPrintingDataBlock,
               YULD_OUT(YDMGetDefaultPrintingDataBlock, printingData)),
      YULD_ROW(kYDMMessageGetDefaultData, YDMGetDefaultDataBlock,
               YULD_OBJECT(YDMGetDefaultDataBlock, keyword),
               YULD_OUT(YDMGetDefaultDataBlock, value)),
      YULD_ROW(kYDMMessageLoadGlobalData, YDMLoadGlobalDataBlock),
      YULD_ROW(kYDMMessageSaveGlobalData, YDMSaveGlobalDataBlock),
      YULD_ROW(kYDMMessageLoadDriverPrefData, YDMLoadDriverPrefDataBlock),
      YULD_ROW(kYDMMessageSetPrintingData, YDMSetPrintingDataBlock,
               YULD_OBJECT(YDMSetPrintingDataBlock, printingData)),
      YULD_ROW(kYDMMessageSetData, YDMSetDataBlock, YULD_OBJECT(YDMSetDataBlock, keyword),
               YULD_OBJECT(YDMSetDataBlock, value)),
      YULD_ROW(kYDMMessageGetChangedOptions, YDMGetChangedOptionsBlock,
               YULD_OUT(YDMGetChangedOptionsBlock, changedOptions)),
      YULD_ROW(kYDMMessageGetConditionDatas, YDMGetConditionDatasBlock,
               YULD_OBJECT(YDMGetConditionDatasBlock, keyword),
               YULD_OBJECT(YDMGetConditionDatasBlock, choice),
               YULD_OUT(YDMGetConditionDatasBlock, conditionDatas)),
      YULD_ROW(kYDMMessageGetDataRange, YDMGetDataRangeBlock,
               YULD_OBJECT(YDMGetDataRangeBlock, keyword),
               YULD_OUT(YDMGetDataRangeBlock, dataRange)),
      YULD_ROW(kYDMMessageGetAllDataRange, YDMGetAllDataRangeBlock,
               YULD_OBJECT(YDMGetAllDataRangeBlock, keyword),
               YULD_OUT(YDMGetAllDataRangeBlock, allDataRange)),
      YULD_ROW(kYDMMessageGetMediaSpecRange, YDMGetMediaSpecRangeBlock,
               YULD_OBJECT(YDMGetMediaSpecRangeBlock, keyword),
               YULD_OBJECT(YDMGetMediaSpecRangeBlock, mediaChoice),
               YULD_OUT(YDMGetMediaSpecRangeBlock, mediaSpecRange)),
      YULD_ROW(kYDMMessageGetDeviceAllDataRange, YDMGetDeviceAllDataRangeBlock,
               YULD_OBJECT(YDMGetDeviceAllDataRangeBlock, keyword),
               YULD_OUT(YDMGetDeviceAllDataRangeBlock, deviceAllDataRange)),
      YULD_ROW(kYDMMessageGetPageSizeSpecRange, YDMGetPageSizeSpecRangeBlock,
               YULD_OBJECT(YDMGetPageSizeSpecRangeBlock, keyword),
               YULD_OBJECT(YDMGetPageSizeSpecRangeBlock, pageSizeChoice),
               YULD_OUT(YDMGetPageSizeSpecRangeBlock, pageSizeSpecRange)),
      YULD_ROW(kYDMMessageGetLocalizeInfo, YDMGetLocalizeInfoBlock,
               YULD_OBJECT(YDMGetLocalizeInfoBlock, keyword),
               YULD_OBJECT(YDMGetLocalizeInfoBlock, choice),
               YULD_OBJECT(YDMGetLocalizeInfoBlock, conditionOptions),
               YULD_OUT(YDMGetLocalizeInfoBlock, controlCaption),
               YULD_OUT(YDMGetLocalizeInfoBlock, toolHintCaption)),
      YULD_ROW(kYDMMessageGetLocalizeString, YDMGetLocalizeStringBlock,
               YULD_OBJECT(YDMGetLocalizeStringBlock, keyword),
               YULD_OUT(YDMGetLocalizeStringBlock, localizeStrings)),
      YULD_ROW(kYDMMessageGetHierarchizedMenuInfo, YDMGetHierarchizedMenuInfoBlock,
               YULD_OBJECT(YDMGetHierarchizedMenuInfoBlock, keyword),
               YULD_OUT(YDMGetHierarchizedMenuInfoBlock, menuInfo)),
      YULD_ROW(kYDMMessageGetCurrentCupsLanguageAndMarket, YDMGetCurrentCupsLanguageAndMarketBlock,
               YULD_OUT(YDMGetCurrentCupsLanguageAndMarketBlock, language),
               YULD_OUT(YDMGetCurrentCupsLanguageAndMarketBlock, market)),
      YULD_ROW(kYDMMessageGetConditionInfoOption, YDMGetConditionInfoOptionBlock,
               YULD_OBJECT(YDMGetConditionInfoOptionBlock, keyword),
               YULD_OUT(YDMGetConditionInfoOptionBlock, conditionOptions)),
      YULD_ROW(kYDMMessageGetDefiniteOptionDataInfo, YDMGetDefiniteOptionDataInfoBlock,
               YULD_OBJECT(YDMGetDefiniteOptionDataInfoBlock, keyword),
               YULD_OBJECT(YDMGetDefiniteOptionDataInfoBlock, conditionOptions),
               YULD_OUT(YDMGetDefiniteOptionDataInfoBlock, definiteDataInfo)),
      YULD_ROW(kYDMMessageGetPrinterStatusData, YDMGetPrinterStatusDataBlock,
               YULD_OBJECT(YDMGetPrinterStatusDataBlock, paperInformationEntries),
               YULD_OUT(YDMGetPrinterStatusDataBlock, driverDatas)),
      YULD_ROW(kYDMMessageGetDoubleValueRange, YDMGetDoubleValueRangeBlock,
               YULD_OBJECT(YDMGetDoubleValueRangeBlock, keyword)),
      YULD_ROW(kYDMMessageGetPaperSizeInfo, YDMGetPaperSizeInfoBlock,
               YULD_OBJECT(YDMGetPaperSizeInfoBlock, pageSizeName)),
      YULD_ROW(kYDMMessageSetPaperSizeInfo, YDMSetPaperSizeInfoBlock,
               YULD_OBJECT(YDMSetPaperSizeInfoBlock, pageSizeName)),
      YULD_ROW(kYDMMessageIsCustomPaper, YDMIsCustomPaperBlock,
               YULD_OBJECT(YDMIsCustomPaperBlock, pageSizeName)),
      YULD_ROW(kYDMMessageGetScalingFactor, YDMGetScalingFactorBlock,
               YULD_OBJECT(YDMGetScalingFactorBlock, pageSizeName),
               YULD_OBJECT(YDMGetScalingFactorBlock, expansion)),
      YULD_ROW(kYDMMessageGetCustomPaperInfo, YDMGetCustomPaperInfoBlock,
               YULD_OBJECT(YDMGetCustomPaperInfoBlock, paperSource),
               YULD_OUT(YDMGetCustomPaperInfoBlock, widthRanges),
               YULD_OBJECT(YDMGetCustomPaperInfoBlock, feedSource)),
      YULD_ROW(kYDMMessageGetPhysicalPaperSizeInfo, YDMGetPhysicalPaperSizeInfoBlock,
               YULD_OBJECT(YDMGetPhysicalPaperSizeInfoBlock, paperSizeID)),
      YULD_ROW(kYDMMessageGetOSPaperNameInfo, YDMGetOSPaperNameInfoBlock,
               YULD_OUT(YDMGetOSPaperNameInfoBlock, osPaperNameTable)),
      YULD_ROW(kYDMMessageSetPaperSizeWithUpdateRecommendPaperSource,
               YDMSetPaperSizeWithUpdateRecommendPaperSourceBlock,
               YULD_OBJECT(YDMSetPaperSizeWithUpdateRecommendPaperSourceBlock, pageSizeName)),
      YULD_ROW(kYDMMessageGetOutputPaperSizeInfo, YDMGetOutputPaperSizeInfoBlock,
               YULD_OUT(YDMGetOutputPaperSizeInfoBlock, outputPaperName)),
      YULD_ROW(kYDMMessageSetPaperSizeWithUpdateRecommendPaperSourceV2,
               YDMSetPaperSizeWithUpdateRecommendPaperSourceV2Block,
               YULD_OBJECT(YDMSetPaperSizeWithUpdateRecommendPaperSourceV2Block, pageSizeName),
               YULD_OBJECT(YDMSetPaperSizeWithUpdateRecommendPaperSourceV2Block, paperName)),
      YULD_ROW(kYDMMessageGetCustomPaperInfoV2, YDMGetCustomPaperInfoV2Block,
               YULD_OBJECT(YDMGetCustomPaperInfoV2Block, paperSource),
               YULD_OUT(YDMGetCustomPaperInfoV2Block, widthRanges),
               YULD_OBJECT(YDMGetCustomPaperInfoV2Block, feedSource)),
      YULD_ROW(kYDMMessageGetPaperIntoReverse, YDMGetPaperIntoReverseBlock,
               YULD_OBJECT(YDMGetPaperIntoReverseBlock, paperSizeID)),
      YULD_ROW(kYDMMessageGetPrintingPaperSourceData, YDMGetPrintingPaperSourceDataBlock,
               YULD_OBJECT(YDMGetPrintingPaperSourceDataBlock, settingValues),
               YULD_OUT(YDMGetPrintingPaperSourceDataBlock, printPaperSource)),
      YULD_ROW(kYDMMessageGetPresetKeywordOptions, YDMGetPresetKeywordOptionsBlock,
               YULD_OBJECT(YDMGetPresetKeywordOptionsBlock, presetKeyword),
               YULD_OUT(YDMGetPresetKeywordOptionsBlock, keywords)),
      YULD_ROW(kYDMMessageGetPresetDatas, YDMGetPresetDatasBlock,
               YULD_OBJECT(YDMGetPresetDatasBlock, presetKeyword),
               YULD_OBJECT(YDMGetPresetDatasBlock, condition),
               YULD_OUT(YDMGetPresetDatasBlock, presetData)),
      YULD_ROW(kYDMMessageGetDataValueCode, YDMGetDataValueCodeBlock,
               YULD_OBJECT(YDMGetDataValueCodeBlock, keyword),
               YULD_OBJECT(YDMGetDataValueCodeBlock, choice),
               YULD_OUT(YDMGetDataValueCodeBlock, code)),
      YULD_ROW(kYDMMessageSetPrinterStatusData, YDMSetPrinterStatusDataBlock,
               YULD_OBJECT(YDMSetPrinterStatusDataBlock, statusData)),
      YULD_ROW(kYDMMessageGetPrinterStatusDataInfo, YDMGetPrinterStatusDataInfoBlock,
               YULD_OBJECT(YDMGetPrinterStatusDataInfoBlock, queryParameter),
               YULD_OUT(YDMGetPrinterStatusDataInfoBlock, answer)),
      YULD_ROW(kYDMMessageGetOriginalPaperSourceData, YDMGetOriginalPaperSourceDataBlock,
               YULD_OBJECT(YDMGetOriginalPaperSourceDataBlock, query),
               YULD_OUT(YDMGetOriginalPaperSourceDataBlock, originalPaperSourceData)),
      YULD_ROW(kYDMMessageGetOriginalPaperSource, YDMGetOriginalPaperSourceBlock,
               YULD_OUT(YDMGetOriginalPaperSourceBlock, paperPathInfo)),
      YULD_ROW(kYDMMessageGetGroupedMediaData, YDMGetGroupedMediaDataBlock,
               YULD_OBJECT(YDMGetGroupedMediaDataBlock, media),
               YULD_OUT(YDMGetGroupedMediaDataBlock, groupedMedia)),
  };
  // Returned by reference, so the row pointers that rowOf hands out stay valid after the call.
  return table;
}

#undef YULD_ROW
#undef YULD_OBJECT
#undef YULD_OUT

// Searches from the front, so of two rows with one number the first would win, even when the
// selector had picked the second. start() uses the result without a null check, so the four start
// messages must stay in the table.
inline const Row* rowOf(std::uint32_t message) {
  for (const Row& row : rows()) {
    // The inner parentheses are needed: == binds tighter than &, so without them the comparison
    // would run before the bit is cleared.
    if (row.message == (message & ~kReleaseBit)) return &row;
  }
  // For an unlisted number, message() falls back to the header's size and no slots.
  return nullptr;
}

}  // namespace boundary
