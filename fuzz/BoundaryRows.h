// The blocks the boundary harness knows: each message's size and the offsets of the fields
// that hold references, which only ever carry NULL or objects the harness made. Messages
// that are not listed get a header and bytes.
#pragma once

#include <YULDDataManager/YULDDataManager.h>

#include <cstddef>
#include <cstdint>
#include <vector>

namespace boundary {

constexpr std::uint32_t kReleaseBit = 0x80000000u;
// The object byte that places NULL.
constexpr std::uint8_t kNullObject = 0xFF;

// The harness's objects, by the index that an object byte names: these strings first, then
// the other objects in the order below.
inline constexpr const char* kPoolTexts[] = {"FuzzSample",
                                             "",
                                             "YULD_PageSize",
                                             "PageSize",
                                             "A4",
                                             "Letter",
                                             "YULD_Medi",
                                             "Resolution",
                                             "600dpi",
                                             "YULD_Size",
                                             "YULD_FdSo",
                                             "YULD_PSrc",
                                             "YULD_UserMedi",
                                             "YULD_RoWd",
                                             "en",
                                             "ja",
                                             "1",
                                             "2",
                                             "-1",
                                             "InvalidDataValue",
                                             "ParameterKey",
                                             "Custom.612x792"};
constexpr std::uint8_t kPoolTextCount = sizeof kPoolTexts / sizeof kPoolTexts[0];
enum PoolObject : std::uint8_t {
  kPoolInt8 = kPoolTextCount,
  kPoolInt16,
  kPoolInt32,
  kPoolInt64,
  kPoolFloat32,
  kPoolNaN,
  kPoolDots,
  kPoolNegative,
  kPoolTrue,
  kPoolFalse,
  kPoolEmptyArray,
  kPoolPaperNames,  // ["A4", "Letter"]
  kPoolEmptyDictionary,
  kPoolSettings,        // exported keyword -> choice
  kPoolQueryParameter,  // "ParameterKey", "YULD_PSrc", "YULD_FdSo"
  kPoolPaperEntry,      // one paper information entry
  kPoolPaperEntries,    // a list of it
  kPoolPrinterStatus,   // "PaperSettingDatas" and "PrinterStatusPaperInfomationDatas"
  kPoolMixedArray,
  kPoolData,
  kPoolDate,
  kPoolFreeText,  // the input's own text, when it makes a string
};

enum class SlotKind : std::uint8_t { Object, PageFormat, PrintSettings, PPDFile };

struct Slot {
  std::size_t offset;
  SlotKind kind;
};

struct Row {
  std::uint32_t message;
  std::size_t size;
  std::vector<Slot> slots;
};

#define YULD_OBJECT(Block, field) \
  Slot { offsetof(Block, field), SlotKind::Object }
#define YULD_ROW(number, Block, ...)       \
  Row {                                    \
    number, sizeof(Block), { __VA_ARGS__ } \
  }

inline const std::vector<Row>& rows() {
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
               YULD_OBJECT(YDMGetMachineAttributeBlock, value)),
      YULD_ROW(kYDMMessageGetAvailableOptions, YDMGetAvailableOptionsBlock,
               YULD_OBJECT(YDMGetAvailableOptionsBlock, options)),
      YULD_ROW(kYDMMessageGetPrintingData, YDMGetPrintingDataBlock,
               YULD_OBJECT(YDMGetPrintingDataBlock, printingData)),
      YULD_ROW(kYDMMessageGetData, YDMGetDataBlock, YULD_OBJECT(YDMGetDataBlock, keyword),
               YULD_OBJECT(YDMGetDataBlock, value)),
      YULD_ROW(kYDMMessageGetDefaultPrintingData, YDMGetDefaultPrintingDataBlock,
               YULD_OBJECT(YDMGetDefaultPrintingDataBlock, printingData)),
      YULD_ROW(kYDMMessageGetDefaultData, YDMGetDefaultDataBlock,
               YULD_OBJECT(YDMGetDefaultDataBlock, keyword),
               YULD_OBJECT(YDMGetDefaultDataBlock, value)),
      YULD_ROW(kYDMMessageLoadGlobalData, YDMLoadGlobalDataBlock),
      YULD_ROW(kYDMMessageSaveGlobalData, YDMSaveGlobalDataBlock),
      YULD_ROW(kYDMMessageLoadDriverPrefData, YDMLoadDriverPrefDataBlock),
      YULD_ROW(kYDMMessageSetPrintingData, YDMSetPrintingDataBlock,
               YULD_OBJECT(YDMSetPrintingDataBlock, printingData)),
      YULD_ROW(kYDMMessageSetData, YDMSetDataBlock, YULD_OBJECT(YDMSetDataBlock, keyword),
               YULD_OBJECT(YDMSetDataBlock, value)),
      YULD_ROW(kYDMMessageGetChangedOptions, YDMGetChangedOptionsBlock,
               YULD_OBJECT(YDMGetChangedOptionsBlock, changedOptions)),
      YULD_ROW(kYDMMessageGetConditionDatas, YDMGetConditionDatasBlock,
               YULD_OBJECT(YDMGetConditionDatasBlock, keyword),
               YULD_OBJECT(YDMGetConditionDatasBlock, choice),
               YULD_OBJECT(YDMGetConditionDatasBlock, conditionDatas)),
      YULD_ROW(kYDMMessageGetDataRange, YDMGetDataRangeBlock,
               YULD_OBJECT(YDMGetDataRangeBlock, keyword),
               YULD_OBJECT(YDMGetDataRangeBlock, dataRange)),
      YULD_ROW(kYDMMessageGetAllDataRange, YDMGetAllDataRangeBlock,
               YULD_OBJECT(YDMGetAllDataRangeBlock, keyword),
               YULD_OBJECT(YDMGetAllDataRangeBlock, allDataRange)),
      YULD_ROW(kYDMMessageGetMediaSpecRange, YDMGetMediaSpecRangeBlock,
               YULD_OBJECT(YDMGetMediaSpecRangeBlock, keyword),
               YULD_OBJECT(YDMGetMediaSpecRangeBlock, mediaChoice),
               YULD_OBJECT(YDMGetMediaSpecRangeBlock, mediaSpecRange)),
      YULD_ROW(kYDMMessageGetDeviceAllDataRange, YDMGetDeviceAllDataRangeBlock,
               YULD_OBJECT(YDMGetDeviceAllDataRangeBlock, keyword),
               YULD_OBJECT(YDMGetDeviceAllDataRangeBlock, deviceAllDataRange)),
      YULD_ROW(kYDMMessageGetPageSizeSpecRange, YDMGetPageSizeSpecRangeBlock,
               YULD_OBJECT(YDMGetPageSizeSpecRangeBlock, keyword),
               YULD_OBJECT(YDMGetPageSizeSpecRangeBlock, pageSizeChoice),
               YULD_OBJECT(YDMGetPageSizeSpecRangeBlock, pageSizeSpecRange)),
      YULD_ROW(kYDMMessageGetLocalizeInfo, YDMGetLocalizeInfoBlock,
               YULD_OBJECT(YDMGetLocalizeInfoBlock, keyword),
               YULD_OBJECT(YDMGetLocalizeInfoBlock, choice),
               YULD_OBJECT(YDMGetLocalizeInfoBlock, conditionOptions),
               YULD_OBJECT(YDMGetLocalizeInfoBlock, controlCaption),
               YULD_OBJECT(YDMGetLocalizeInfoBlock, toolHintCaption)),
      YULD_ROW(kYDMMessageGetLocalizeString, YDMGetLocalizeStringBlock,
               YULD_OBJECT(YDMGetLocalizeStringBlock, keyword),
               YULD_OBJECT(YDMGetLocalizeStringBlock, localizeStrings)),
      YULD_ROW(kYDMMessageGetHierarchizedMenuInfo, YDMGetHierarchizedMenuInfoBlock,
               YULD_OBJECT(YDMGetHierarchizedMenuInfoBlock, keyword),
               YULD_OBJECT(YDMGetHierarchizedMenuInfoBlock, menuInfo)),
      YULD_ROW(kYDMMessageGetCurrentCupsLanguageAndMarket, YDMGetCurrentCupsLanguageAndMarketBlock,
               YULD_OBJECT(YDMGetCurrentCupsLanguageAndMarketBlock, language),
               YULD_OBJECT(YDMGetCurrentCupsLanguageAndMarketBlock, market)),
      YULD_ROW(kYDMMessageGetConditionInfoOption, YDMGetConditionInfoOptionBlock,
               YULD_OBJECT(YDMGetConditionInfoOptionBlock, keyword),
               YULD_OBJECT(YDMGetConditionInfoOptionBlock, conditionOptions)),
      YULD_ROW(kYDMMessageGetDefiniteOptionDataInfo, YDMGetDefiniteOptionDataInfoBlock,
               YULD_OBJECT(YDMGetDefiniteOptionDataInfoBlock, keyword),
               YULD_OBJECT(YDMGetDefiniteOptionDataInfoBlock, conditionOptions),
               YULD_OBJECT(YDMGetDefiniteOptionDataInfoBlock, definiteDataInfo)),
  };
  return table;
}

#undef YULD_ROW
#undef YULD_OBJECT

inline const Row* rowOf(std::uint32_t message) {
  for (const Row& row : rows()) {
    if (row.message == (message & ~kReleaseBit)) return &row;
  }
  return nullptr;
}

}  // namespace boundary
