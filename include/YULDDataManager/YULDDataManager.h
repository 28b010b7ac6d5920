/* The library's one entry point, its message numbers and the data blocks of the
 * messages. Every block is a packed struct (2-byte packing) whose first member is the
 * header; the client sets header.structureSize to sizeof the block, leaves
 * header.systemHandle NULL for the first start message and copies the handle that
 * message returns into every later block of the conversation. */
#ifndef YULDDATAMANAGER_YULDDATAMANAGER_H
#define YULDDATAMANAGER_YULDDATAMANAGER_H

#include <YULDDataManager/YDMObject.h>
#include <YULDDataManager/YDMPrintObjects.h>
#include <stdint.h>

#ifdef __cplusplus
extern "C" {
#endif

/* Bit 31 of the message word: give back the result objects that the same message placed
 * in the same block before. */
#define kReleaseDataBit ((uint32_t)0x80000000u)

/* Status of a set or load whose update loop did not settle: the vendor data's repairs kept
 * undoing each other. The values of the last pass stay. */
#define kYDMErrUpdateDidNotSettle ((int32_t)-9810)

/* Message numbers, named after the message's handler. */
enum {
  /* Start and end of a conversation. */
  kYDMMessagePDEInitialize = 1000,
  kYDMMessageOpenerInitialize = 1001,
  kYDMMessageConverterInitialize = 1002,
  kYDMMessageConverterInitialize2 = 1003,
  kYDMMessageTerminate = 2000,

  kYDMMessageGetMachineAttribute = 3000,
  kYDMMessageGetAvailableOptions = 3100,
  kYDMMessageGetPrintingData = 3200,
  kYDMMessageGetData = 3201,
  kYDMMessageGetPrinterStatusData = 3202,
  kYDMMessageGetDefaultPrintingData = 3300,
  kYDMMessageGetDefaultData = 3301,
  kYDMMessageLoadGlobalData = 3302,
  kYDMMessageSaveGlobalData = 3303,
  kYDMMessageLoadDriverPrefData = 3304,
  kYDMMessageSetPrintingData = 3400,
  kYDMMessageSetData = 3401,
  kYDMMessageGetChangedOptions = 3402,
  kYDMMessageGetConditionDatas = 3403,
  kYDMMessageGetDataRange = 3500,
  kYDMMessageGetAllDataRange = 3501,
  kYDMMessageGetMediaSpecRange = 3502,
  kYDMMessageGetDeviceAllDataRange = 3503,
  kYDMMessageGetPageSizeSpecRange = 3504,
  kYDMMessageGetDoubleValueRange = 3505,
  kYDMMessageGetLocalizeInfo = 3600,
  kYDMMessageGetLocalizeString = 3601,
  kYDMMessageGetHierarchizedMenuInfo = 3602,
  kYDMMessageGetCurrentCupsLanguageAndMarket = 3603,
  kYDMMessageGetConditionInfoOption = 3700,
  kYDMMessageGetDefiniteOptionDataInfo = 3701,
  kYDMMessageGetPaperSizeInfo = 3800,
  kYDMMessageSetPaperSizeInfo = 3801,
  kYDMMessageIsCustomPaper = 3802,
  kYDMMessageGetScalingFactor = 3803,
  kYDMMessageGetCustomPaperInfo = 3804,
  kYDMMessageGetPhysicalPaperSizeInfo = 3805,
  kYDMMessageGetOSPaperNameInfo = 3806,
  kYDMMessageSetPaperSizeWithUpdateRecommendPaperSource = 3807,
  kYDMMessageGetOutputPaperSizeInfo = 3808,
  kYDMMessageSetPaperSizeWithUpdateRecommendPaperSourceV2 = 3809,
  kYDMMessageGetCustomPaperInfoV2 = 3810,
  kYDMMessageGetPaperIntoReverse = 3811,
  kYDMMessageGetPrintingPaperSourceData = 3900,
  kYDMMessageGetPresetKeywordOptions = 4000,
  kYDMMessageGetPresetDatas = 4001,
  kYDMMessageGetDataValueCode = 5000,
  kYDMMessageSetPrinterStatusData = 6000,
  kYDMMessageGetPrinterStatusDataInfo = 6001,
  kYDMMessageGetOriginalPaperSourceData = 7000,
  kYDMMessageGetOriginalPaperSource = 7001,
  kYDMMessageGetGroupedMediaData = 8000
};

struct ppd_file_s; /* libcups' ppd_file_t */

#pragma pack(push, 2)

typedef struct YDMMessageDataHeader {
  uint32_t structureSize; /* sizeof the whole block */
  uint32_t reserved;      /* never read or written */
  void* systemHandle;     /* the conversation; written by the start messages */
  uint8_t resultFlag;     /* 1 once a message has placed its result objects */
  uint8_t unused[3];      /* never touched */
} YDMMessageDataHeader;

/* 1000: print dialog extension start. */
typedef struct YDMPDEInitializeBlock {
  YDMMessageDataHeader header;
  uint8_t unused[24];
  YDMObjectRef printerID;     /* CUPS queue name; NULL: none */
  struct ppd_file_s* ppdFile; /* the PPD the dialog has open; NULL allowed */
} YDMPDEInitializeBlock;

/* 1001: Opener start. */
typedef struct YDMOpenerInitializeBlock {
  YDMMessageDataHeader header;
  uint8_t unused[24];
  YDMObjectRef printerID; /* CUPS queue name; NULL: none */
  void* pageFormat;       /* the application's page format; NULL allowed */
  void* printSettings;    /* the application's print settings; NULL allowed */
  uint8_t unused2[4];
} YDMOpenerInitializeBlock;

/* 1002: Converter start. */
typedef struct YDMConverterInitializeBlock {
  YDMMessageDataHeader header;
  uint8_t unused[24];
  YDMObjectRef printerID;    /* CUPS queue name; NULL: none */
  YDMObjectRef languageCode; /* NULL keeps the language code given before */
} YDMConverterInitializeBlock;

/* 1003: Converter start with an ink set. */
typedef struct YDMConverterInitialize2Block {
  YDMMessageDataHeader header;
  uint8_t unused[24];
  YDMObjectRef printerID;    /* CUPS queue name; NULL: none */
  YDMObjectRef languageCode; /* NULL keeps the language code given before */
  YDMObjectRef inkSet;       /* NULL: no ink set */
  uint8_t unused2[4];
} YDMConverterInitialize2Block;

/* 2000: end of the conversation. */
typedef struct YDMTerminateBlock {
  YDMMessageDataHeader header;
} YDMTerminateBlock;

/* 3000: one machine attribute by its key. */
typedef struct YDMGetMachineAttributeBlock {
  YDMMessageDataHeader header;
  YDMObjectRef key;   /* in: the attribute key, as sent */
  uint64_t source;    /* out: where the value came from (0 to 5) */
  YDMObjectRef value; /* out: the value, NULL when there is none; released */
} YDMGetMachineAttributeBlock;

/* 3100: the options of one category. */
typedef struct YDMGetAvailableOptionsBlock {
  YDMMessageDataHeader header;
  uint64_t category;    /* in: 0 to 12, in the low 32 bits */
  YDMObjectRef options; /* out: array of keywords; released */
  uint8_t unused[4];
} YDMGetAvailableOptionsBlock;

/* 3200: every current value. */
typedef struct YDMGetPrintingDataBlock {
  YDMMessageDataHeader header;
  YDMObjectRef printingData; /* out: dictionary, exported keyword to value */
  uint8_t unused[4];
} YDMGetPrintingDataBlock;
/* 3201: the current value of one option. */
typedef struct YDMGetDataBlock {
  YDMMessageDataHeader header;
  YDMObjectRef keyword; /* option keyword, exported form */
  YDMObjectRef value;   /* out: string */
} YDMGetDataBlock;

/* 3202: paper information entries, in the printer's codes, converted into driver values. */
typedef struct YDMGetPrinterStatusDataBlock {
  YDMMessageDataHeader header;
  YDMObjectRef paperInformationEntries; /* in: array of dictionaries; NULL: none */
  YDMObjectRef driverDatas; /* out: array, one dictionary per entry, engine keywords; released */
} YDMGetPrinterStatusDataBlock;

/* 3300: the defaults of all options. */
typedef struct YDMGetDefaultPrintingDataBlock {
  YDMMessageDataHeader header;
  YDMObjectRef printingData; /* out: dictionary, exported keyword -> default choice */
  uint8_t unused[4];
} YDMGetDefaultPrintingDataBlock;

/* 3301: the default of one option: its global setting, else its default choice. */
typedef struct YDMGetDefaultDataBlock {
  YDMMessageDataHeader header;
  YDMObjectRef keyword; /* option keyword, exported form */
  YDMObjectRef value;   /* out: string */
} YDMGetDefaultDataBlock;

/* 3302: read the printer's global settings again and apply them. */
typedef struct YDMLoadGlobalDataBlock {
  YDMMessageDataHeader header;
} YDMLoadGlobalDataBlock;

/* 3303: write the printer's global settings. */
typedef struct YDMSaveGlobalDataBlock {
  YDMMessageDataHeader header;
} YDMSaveGlobalDataBlock;

/* 3304: read the driver preferences again. */
typedef struct YDMLoadDriverPrefDataBlock {
  YDMMessageDataHeader header;
} YDMLoadDriverPrefDataBlock;

/* 3400: set many values. */
typedef struct YDMSetPrintingDataBlock {
  YDMMessageDataHeader header;
  YDMObjectRef printingData; /* dictionary, exported keyword to value string; NULL allowed */
  uint8_t unused[4];
} YDMSetPrintingDataBlock;

/* 3401: set one value. */
typedef struct YDMSetDataBlock {
  YDMMessageDataHeader header;
  YDMObjectRef keyword; /* exported keyword form; NULL allowed */
  YDMObjectRef value;   /* the new choice; NULL allowed */
} YDMSetDataBlock;
/* 3402: the options that the last set changed. */
typedef struct YDMGetChangedOptionsBlock {
  YDMMessageDataHeader header;
  YDMObjectRef changedOptions; /* out: array of keywords; released */
  uint8_t unused[4];
} YDMGetChangedOptionsBlock;

/* 3403: the combinations of other options' choices that give an option a choice. */
typedef struct YDMGetConditionDatasBlock {
  YDMMessageDataHeader header;
  YDMObjectRef keyword;        /* option keyword, exported form; NULL allowed */
  YDMObjectRef choice;         /* the wanted choice; NULL allowed */
  YDMObjectRef conditionDatas; /* out: array of dictionaries, engine keywords, best first */
  uint8_t unused[4];
} YDMGetConditionDatasBlock;

/* 3500: the choices of one option that are enabled now. */
typedef struct YDMGetDataRangeBlock {
  YDMMessageDataHeader header;
  YDMObjectRef keyword;   /* option keyword, exported form */
  YDMObjectRef dataRange; /* out: array of strings, PPD order */
} YDMGetDataRangeBlock;

/* 3501: the choices of one option that are available at all. */
typedef struct YDMGetAllDataRangeBlock {
  YDMMessageDataHeader header;
  YDMObjectRef keyword;      /* option keyword, exported form */
  YDMObjectRef allDataRange; /* out: array of strings, PPD order */
} YDMGetAllDataRangeBlock;

/* 3502: the choices of an option that go with a media. */
typedef struct YDMGetMediaSpecRangeBlock {
  YDMMessageDataHeader header;
  YDMObjectRef keyword;        /* option keyword, exported form */
  YDMObjectRef mediaChoice;    /* a choice of "YULD_Medi", as sent */
  YDMObjectRef mediaSpecRange; /* out: array of choices; released */
  uint8_t unused[4];
} YDMGetMediaSpecRangeBlock;

/* 3503: the device choices of an option. */
typedef struct YDMGetDeviceAllDataRangeBlock {
  YDMMessageDataHeader header;
  YDMObjectRef keyword;            /* option keyword, exported form */
  YDMObjectRef deviceAllDataRange; /* out: array of choices; released */
} YDMGetDeviceAllDataRangeBlock;

/* 3504: the choices of an option that stay enabled under a page size. */
typedef struct YDMGetPageSizeSpecRangeBlock {
  YDMMessageDataHeader header;
  YDMObjectRef keyword;           /* option keyword, exported form */
  YDMObjectRef pageSizeChoice;    /* a choice of "PageSize", as sent */
  YDMObjectRef pageSizeSpecRange; /* out: array of choices; released */
  uint8_t unused[4];
} YDMGetPageSizeSpecRangeBlock;

/* 3505: the allowed range of a number-valued option: the size percentage. */
typedef struct YDMGetDoubleValueRangeBlock {
  YDMMessageDataHeader header;
  YDMObjectRef keyword; /* "YULD_ESizePer", exactly as written */
  double minValue;      /* out: the smallest percentage */
  double maxValue;      /* out: the largest percentage */
  uint8_t unused[4];
} YDMGetDoubleValueRangeBlock;

/* 3600: the caption and tool hint of an option or of one of its choices. */
typedef struct YDMGetLocalizeInfoBlock {
  YDMMessageDataHeader header;
  YDMObjectRef keyword;          /* option keyword, exported form */
  YDMObjectRef choice;           /* NULL: the option itself */
  YDMObjectRef conditionOptions; /* dictionary keyword -> choice, engine form; NULL: current */
  YDMObjectRef controlCaption;   /* out: string or NULL */
  YDMObjectRef toolHintCaption;  /* out: string or NULL */
  uint8_t unused[4];
} YDMGetLocalizeInfoBlock;

/* 3601: the caption of every choice of an option. */
typedef struct YDMGetLocalizeStringBlock {
  YDMMessageDataHeader header;
  YDMObjectRef keyword;         /* option keyword, exported form */
  YDMObjectRef localizeStrings; /* out: dictionary choice -> caption */
} YDMGetLocalizeStringBlock;

/* 3602: the menu tree of one option. */
typedef struct YDMGetHierarchizedMenuInfoBlock {
  YDMMessageDataHeader header;
  YDMObjectRef keyword;  /* option keyword, exported form */
  YDMObjectRef menuInfo; /* out: dictionary, the root menu node; released */
} YDMGetHierarchizedMenuInfoBlock;

/* 3603: the language the PPD was opened in and its market. */
typedef struct YDMGetCurrentCupsLanguageAndMarketBlock {
  YDMMessageDataHeader header;
  YDMObjectRef language; /* out: language code, "en" for the PPD's base strings */
  YDMObjectRef market;   /* out: the PPD's "YULDMarket", or NULL */
} YDMGetCurrentCupsLanguageAndMarketBlock;

/* 3700: the options on which an option's captions or values depend. */
typedef struct YDMGetConditionInfoOptionBlock {
  YDMMessageDataHeader header;
  YDMObjectRef keyword;          /* in: the option, in the engine's form ("PageSize") */
  uint64_t kind;                 /* in: 2 captions, 3 definite values */
  YDMObjectRef conditionOptions; /* out: array of keywords; released */
} YDMGetConditionInfoOptionBlock;

/* 3701: the definite choice of an option under given settings. */
typedef struct YDMGetDefiniteOptionDataInfoBlock {
  YDMMessageDataHeader header;
  YDMObjectRef keyword;          /* option keyword, exported form */
  YDMObjectRef conditionOptions; /* dictionary keyword -> choice, engine form; NULL: current */
  YDMObjectRef definiteDataInfo; /* out: dictionary */
  uint8_t unused[4];
} YDMGetDefiniteOptionDataInfoBlock;

/* 3804 and 3810: whether custom paper can be used with a paper source, its limits and,
 * for a borderless paper source, the paper widths at which borderless printing works. */
typedef struct YDMGetCustomPaperInfoBlock {
  YDMMessageDataHeader header;
  YDMObjectRef paperSource;    /* a choice of "YULD_PSrc", as sent; NULL: the current one */
  double horizontalResolution; /* dots per inch of left, right and the widths; above 0 */
  double verticalResolution;   /* dots per inch of top and bottom; above 0 */
  uint8_t customPaperEnabled;  /* out: 1 when custom paper can be used, else 0 */
  uint8_t unused;              /* never touched */
  YDMRect minimumRect;         /* out: the smallest custom paper, in dots */
  YDMRect maximumRect;         /* out: the largest custom paper, in dots */
  uint8_t unused2[2];          /* never touched */
  YDMObjectRef widthRanges;    /* out: array of dictionaries "MinWidth", "MaxWidth" (32-bit
                                  dots), or NULL; released */
  YDMObjectRef feedSource;     /* 3810 only: a choice of "YULD_FdSo", as sent; NULL: the
                                  current one */
} YDMGetCustomPaperInfoBlock;

/* 3805: the physical size of a paper size. */
typedef struct YDMGetPhysicalPaperSizeInfoBlock {
  YDMMessageDataHeader header;
  YDMObjectRef paperSizeID;    /* a choice of "YULD_Size", as sent; NULL: the current one */
  double horizontalResolution; /* dots per inch of left and right; above 0 */
  double verticalResolution;   /* dots per inch of top and bottom; above 0 */
  YDMRect physicalPaperRect;   /* out: (0, 0, height, width), in dots */
  uint8_t unused[4];           /* never touched */
} YDMGetPhysicalPaperSizeInfoBlock;

/* 3806: one of the tables between platform paper names, driver paper names and size IDs. */
typedef struct YDMGetOSPaperNameInfoBlock {
  YDMMessageDataHeader header;
  uint64_t osPaperNameTableKind; /* 0 platform -> driver name, 1 driver -> platform name,
                                    2 platform name -> size ID */
  YDMObjectRef osPaperNameTable; /* out: dictionary of strings; released */
  uint8_t unused[4];             /* never touched */
} YDMGetOSPaperNameInfoBlock;

/* 3810: the block of 3804, whose feedSource it reads. */
typedef YDMGetCustomPaperInfoBlock YDMGetCustomPaperInfoV2Block;

/* 3900: the paper source the printer prints from. */
typedef struct YDMGetPrintingPaperSourceDataBlock {
  YDMMessageDataHeader header;
  YDMObjectRef settingValues;    /* dictionary: "YULD_PSrc" and "YULD_Bdls" (engine keywords)
                                    to strings; NULL: the current values */
  YDMObjectRef printPaperSource; /* out: string, or NULL; released */
} YDMGetPrintingPaperSourceDataBlock;
/* 6000: printer status for the engine; hands nothing out. */
typedef struct YDMSetPrinterStatusDataBlock {
  YDMMessageDataHeader header;
  uint64_t operation;      /* in: 0 to 4, in the low 32 bits */
  YDMObjectRef statusData; /* in: dictionary, engine keywords; NULL allowed; operations 0 to 2 */
  uint8_t unused[4];
} YDMSetPrinterStatusDataBlock;

/* 6001: one question about the printer status that 6000 set up. */
typedef struct YDMGetPrinterStatusDataInfoBlock {
  YDMMessageDataHeader header;
  uint64_t query;              /* in: 0 to 7, in the low 32 bits */
  YDMObjectRef queryParameter; /* in: dictionary, engine keywords; NULL allowed */
  YDMObjectRef answer;         /* out: dictionary under "ReturnValuleKey"; NULL while the
                                  engine has no printer status; released */
} YDMGetPrinterStatusDataInfoBlock;
/* The paper messages' rectangles are YDMRect (YDMPrintObjects.h), in points or in device
 * units as each block says. */

/* 3800: the imageable and paper rectangles of a PPD page size, or of the current paper. */
typedef struct YDMGetPaperSizeInfoBlock {
  YDMMessageDataHeader header;
  YDMObjectRef pageSizeName;   /* a choice of "PageSize", as sent; NULL: the current paper */
  double horizontalResolution; /* dots per inch of left and right; finite, above 0 */
  double verticalResolution;   /* dots per inch of top and bottom; finite, above 0 */
  YDMRect pageRect;            /* out: imageable area, device units, starts at (0, 0) */
  YDMRect paperRect;           /* out: the whole paper, device units */
  uint8_t unused[4];
} YDMGetPaperSizeInfoBlock;

/* 3801: set the current paper from an imageable and a paper rectangle. */
typedef struct YDMSetPaperSizeInfoBlock {
  YDMMessageDataHeader header;
  YDMObjectRef pageSizeName; /* a choice of "PageSize", as sent; NULL: a custom paper */
  double horizontalResolution;
  double verticalResolution;
  YDMRect pageRect;  /* device units, any origin */
  YDMRect paperRect; /* device units, same origin */
  uint8_t unused[4];
} YDMSetPaperSizeInfoBlock;

/* 3802: whether the rectangles make a custom paper rather than the named page size. */
typedef struct YDMIsCustomPaperBlock {
  YDMMessageDataHeader header;
  YDMObjectRef pageSizeName; /* a choice of "PageSize", as sent; NULL: custom */
  double horizontalResolution;
  double verticalResolution;
  YDMRect pageRect;
  YDMRect paperRect;
  uint8_t customPaper; /* out: 1 custom, 0 the named page size */
  uint8_t unused[3];
} YDMIsCustomPaperBlock;

/* 3803: the factor by which the client enlarges its page image. */
typedef struct YDMGetScalingFactorBlock {
  YDMMessageDataHeader header;
  YDMObjectRef pageSizeName; /* a choice of "PageSize", as sent; NULL: the current paper */
  YDMObjectRef expansion;    /* expansion level, as sent; NULL: the current one */
  double scalingFactor;      /* out: 1.0 for no enlargement */
} YDMGetScalingFactorBlock;

/* 3807: as 3801, then the paper source that suits the new paper. */
typedef struct YDMSetPaperSizeWithUpdateRecommendPaperSourceBlock {
  YDMMessageDataHeader header;
  YDMObjectRef pageSizeName;
  double horizontalResolution;
  double verticalResolution;
  YDMRect pageRect;
  YDMRect paperRect;
  uint8_t unused[4];
} YDMSetPaperSizeWithUpdateRecommendPaperSourceBlock;

/* 3808: the paper the job comes out on and its zoom. */
typedef struct YDMGetOutputPaperSizeInfoBlock {
  YDMMessageDataHeader header;
  uint8_t isPlainOutputPaper; /* out: 1 page expansion off, 0 an expansion */
  uint8_t unused[3];
  double zoom;                  /* out: percent; exactly 100.0 with expansion off */
  YDMRect paperRect;            /* out: points, standardised */
  YDMRect pageRect;             /* out: points, starts at (0, 0) */
  YDMObjectRef outputPaperName; /* out: the chosen output paper's text, or NULL; released */
} YDMGetOutputPaperSizeInfoBlock;

/* 3809: as 3807, with the name of the output paper. */
typedef struct YDMSetPaperSizeWithUpdateRecommendPaperSourceV2Block {
  YDMMessageDataHeader header;
  YDMObjectRef pageSizeName;
  double horizontalResolution;
  double verticalResolution;
  YDMRect pageRect;
  YDMRect paperRect;
  YDMObjectRef paperName; /* NULL allowed */
} YDMSetPaperSizeWithUpdateRecommendPaperSourceV2Block;
/* 3811: the "PaperIntoReverse" number of a paper's paper size table record. */
typedef struct YDMGetPaperIntoReverseBlock {
  YDMMessageDataHeader header;
  YDMObjectRef paperSizeID;  /* a paper size ID ("YULD_Size" choice); NULL: the current one */
  uint64_t paperIntoReverse; /* out: the record's number, 0 when it has none */
  uint8_t unused[4];
} YDMGetPaperIntoReverseBlock;

/* 4000: the option keywords whose choices tell the presets of a preset keyword apart. */
typedef struct YDMGetPresetKeywordOptionsBlock {
  YDMMessageDataHeader header;
  YDMObjectRef presetKeyword; /* as written in the PPD or the machine plug-in */
  YDMObjectRef keywords;      /* out: array of engine keywords, in order; released */
} YDMGetPresetKeywordOptionsBlock;

/* 4001: the settings of the preset that a condition selects. */
typedef struct YDMGetPresetDatasBlock {
  YDMMessageDataHeader header;
  YDMObjectRef presetKeyword; /* as written in the PPD or the machine plug-in */
  YDMObjectRef condition;     /* dictionary, engine keyword -> choice; NULL allowed */
  YDMObjectRef presetData;    /* out: dictionary, engine keyword -> choice; released */
  uint8_t unused[4];
} YDMGetPresetDatasBlock;

/* 5000: the code of an option's choice. */
typedef struct YDMGetDataValueCodeBlock {
  YDMMessageDataHeader header;
  YDMObjectRef keyword; /* option keyword, engine form ("PageSize") */
  YDMObjectRef choice;  /* the choice's name */
  YDMObjectRef code;    /* out: string; released */
  uint8_t unused[4];
} YDMGetDataValueCodeBlock;

/* 7000: the first paper path entry of the original paper sources that matches a query.
 * The result flag stays 0: the entry is the client's, who releases it itself. */
typedef struct YDMGetOriginalPaperSourceDataBlock {
  YDMMessageDataHeader header;
  YDMObjectRef query;                   /* dictionary, engine keyword -> number */
  YDMObjectRef originalPaperSourceData; /* out: dictionary; the client's */
} YDMGetOriginalPaperSourceDataBlock;

/* 7001: every paper path entry of the original paper sources. The result flag stays 0:
 * the list is the client's, who releases it itself. */
typedef struct YDMGetOriginalPaperSourceBlock {
  YDMMessageDataHeader header;
  YDMObjectRef paperPathInfo; /* out: array of dictionaries, NULL without a list; the client's */
  uint8_t unused[4];
} YDMGetOriginalPaperSourceBlock;

/* 8000: the other media of a media's group. The result flag stays 0: the list is the
 * client's, who releases it itself. */
typedef struct YDMGetGroupedMediaDataBlock {
  YDMMessageDataHeader header;
  YDMObjectRef media;        /* a choice of "YULD_Medi", as sent */
  YDMObjectRef groupedMedia; /* out: array of choices, NULL when there are none; the client's */
} YDMGetGroupedMediaDataBlock;

#pragma pack(pop)

/* Answers 0 on success, -50 for a failure without a code of its own, otherwise the code
 * of the failing platform call. param is kept but never read. */
YDM_EXPORT int32_t SendMessageToCoreDataManagerT(uint32_t message, void* data, void* param);

/* The trace. By default the library writes nothing. YULD_DEBUG_LOG names a regular file or
 * a terminal to append to ("-": standard error; anything else is not written to) and YULD_DEBUG_LEVEL picks how much goes there: 1 what failed
 * (default), 2 what the engine did, 3 why a choice is disabled. Each line reads
 * "yuld:<level> <event>", without a line end when handed to a log function.
 *
 * A client may take the lines itself: function receives context, the line's level and the
 * line, for every line up to level (1 to 3; outside that range the nearest). It replaces
 * the file of YULD_DEBUG_LOG; NULL removes it, and the environment applies again. The
 * function runs on the thread that traced, one line at a time (calls never overlap), and
 * must not call the library back: from inside it, SendMessageToCoreDataManagerT answers -50,
 * YDMSetLogFunction changes nothing, and lines traced there are dropped. Control characters
 * of a line are escaped ("\n", "\x01"), so that one event is one line. */
typedef void (*YDMLogFunction)(void* context, int32_t level, const char* line);
YDM_EXPORT void YDMSetLogFunction(YDMLogFunction function, void* context, int32_t level);

#ifdef __cplusplus
}
#endif

#endif
