// The words with a fixed meaning across the library: the option keywords that rules read or
// write by name, the choices whose name carries a meaning, and the kinds of client.
// Everyone spells them through these names, never as literals of their own.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

// Kinds of client, as stored in an int32 client info.
inline constexpr std::int32_t kClientInfoNone = 0;
inline constexpr std::int32_t kClientInfoPDE = 1;
inline constexpr std::int32_t kClientInfoOpener = 2;
inline constexpr std::int32_t kClientInfoConverter = 3;

// A driver paper name: this prefix, a size code, "_" and a paper source code.
inline constexpr std::string_view kDriverPaperNamePrefix = "YULD_";
inline std::string driverPaperName(std::string_view sizeCode, std::string_view paperSource) {
  std::string name(kDriverPaperNamePrefix);
  name.append(sizeCode).append("_").append(paperSource);
  return name;
}

// Choices with a fixed meaning.
inline constexpr const char* kCustomChoice = "Custom";
// The size code of a custom paper, a choice of kSizeKeyword.
inline constexpr const char* kCustomSizeCode = "-1";

// PPD paper options.
inline constexpr const char* kPageSizeKeyword = "PageSize";
inline constexpr const char* kPageRegionKeyword = "PageRegion";

// Paper, source and media.
inline constexpr const char* kSizeKeyword = "YULD_Size";
inline constexpr const char* kPaperSourceKeyword = "YULD_PSrc";
inline constexpr const char* kFeedSourceKeyword = "YULD_FdSo";
inline constexpr const char* kBorderlessKeyword = "YULD_Bdls";
inline constexpr const char* kMediaKeyword = "YULD_Medi";
inline constexpr const char* kUserMediaKeyword = "YULD_UserMedi";
inline constexpr const char* kUserMediaNumberKeyword = "YULD_UsrMedID";
inline constexpr const char* kCustomMediaMenuKeyword = "YULD_CumMedMu";
inline constexpr const char* kAutoMediaKeyword = "YULD_IsMedAut";
inline constexpr const char* kDefaultMediaKeyword = "YULD_DfltMedi";
inline constexpr const char* kMediaGroupIDKeyword = "YULD_MdGropID";
inline constexpr const char* kMediaInkSelectorKeyword = "YULD_MeInSeNm";
inline constexpr const char* kCustomSizeFlagKeyword = "YULD_IsCsPSiz";
inline constexpr const char* kRollPaperSourceKeyword = "YULDRollPaperSource";
inline constexpr const char* kPrinterMediaKeywordPrefix = "YULDPrinterMedia_";
inline constexpr const char* kMachineBundleNameKeyword = "YULDMachineBundleName";
inline constexpr const char* kDriverBasePathKeyword = "YULDDriverBasePath";

// Expansion and output paper.
inline constexpr const char* kExpandPageKeyword = "YULD_ExpaPage";
inline constexpr const char* kExpandPurposeKeyword = "YULD_ExpaPurp";
inline constexpr const char* kExpandSizeTypeKeyword = "YULD_ESizeTyp";
inline constexpr const char* kSizePercentKeyword = "YULD_ESizePer";
inline constexpr const char* kJustSizeKeyword = "YULD_JustSize";
inline constexpr const char* kOutputPaperInfoKeyword = "YULD_OPapInfo";
inline constexpr const char* kOutputSizeSettingKeyword = "YULD_OutSizSt";
inline constexpr const char* kRollFitSideKeyword = "YULD_RFitSide";
inline constexpr const char* kRollWidthKeyword = "YULD_RoWd";
inline constexpr const char* kRotationAngleKeyword = "YULD_RAng";
inline constexpr const char* kCircleXKeyword = "YULD_CirX";
inline constexpr const char* kCircleYKeyword = "YULD_CirY";

// Derived paper facts.
inline constexpr const char* kPrintRollSwitchKeyword = "YULD_PrntRoSw";
inline constexpr const char* kRollNoSwitchKeyword = "YULD_RolNoSwt";
inline constexpr const char* kFeedSourceMatchSizeKeyword = "YULD_CFMtPrSz";
inline constexpr const char* kMatchWidthKeyword = "YULD_MtWd";
inline constexpr const char* kMatchSizeKeywordPrefix = "YULD_MtS";
inline constexpr const char* kBoxMatchKeyword = "YULD_BxMt";
inline constexpr const char* kAspectRatioKeyword = "YULD_AspR";
inline constexpr const char* kOSOrientationKeyword = "YULD_OSOr";
inline constexpr const char* kHighSpeedKeyword = "YULD_HiPS";
inline constexpr const char* kAutoRotateKeyword = "YULD_ARot";

// Ink and printer state.
inline constexpr const char* kInkSetNumberKeyword = "YULD_ISNm";
inline constexpr const char* kPrinterInkSetKeyword = "YULD_PrnInSet";
inline constexpr const char* kPrinterStatusApplyKeyword = "YULD_PrStAppl";
inline constexpr const char* kDriverPrintKeyword = "YULD_DrPr";
inline constexpr const char* kBidirectionalKeyword = "YULD_Bidi_Com";
inline constexpr const char* kHDDOptionKeyword = "YULD_UseHDDOp";
inline constexpr const char* kDoubleSidePrintKeyword = "YULD_DSPr";
inline constexpr const char* kFoldDownKeyword = "YULD_FDwn";

// Finishing defaults and the options they copy.
inline constexpr const char* kAutoCutKeyword = "YULD_ACut";
inline constexpr const char* kLabelAutoCutKeyword = "YULD_LbAc";
inline constexpr const char* kDefaultAutoCutKeyword = "YULD_DfltACut";
inline constexpr const char* kLabelNotificationKeyword = "YULD_LbNt";
inline constexpr const char* kDefaultNotificationKeyword = "YULD_DfltNtfc";
inline constexpr const char* kLabelPauseKeyword = "YULD_LbPs";
inline constexpr const char* kDefaultPauseKeyword = "YULD_DfltPaus";

// Scaling margins.
inline constexpr const char* kExpansionMarginKeyword = "YULD_exmg";
inline constexpr const char* kOutputMarginLevelKeyword = "YULD_OMAL";

// Presets, localisation and set-up.
inline constexpr const char* kDefaultPresetKeyword = "YULDDefault";
inline constexpr const char* kAutoPresetKeyword = "YULDAutoPreset";
inline constexpr const char* kAutoPriorityKeyword = "YULD_APri";
inline constexpr const char* kMarketKeyword = "YULDMarket";
inline constexpr const char* kUITypeKeyword = "YULDUIType";
inline constexpr const char* kProfileSpecKeyword = "YULDProfileSpec";
inline constexpr const char* kCommandModuleNameKeyword = "YULDCommandModuleName";
inline constexpr const char* kSupportPrintersBundleNameKeyword = "YULDSupportPrintersBundleName";
inline constexpr const char* kDialogExtensionKeyword = "APDialogExtension";

// Printer and driver facts, read from the PPD, the plug-in or the preferences.
inline constexpr const char* kCurrentPaperInfoKeyword = "YULDCurrentPaperInfo";
inline constexpr const char* kBuiltInDoubleSideUnitKeyword = "YULDBuiltInDoubleSideUnit";
inline constexpr const char* kDoubleSideUnitStateKeyword = "YULDDoubleSideUnitState";
inline constexpr const char* kCurrentInkSetNumberKeyword = "YULDInkSetNumCur";
inline constexpr const char* kDefaultInkSetKeyword = "YULDDefInkset";
inline constexpr const char* kAddressTypeKeyword = "YULDAddressType";
inline constexpr const char* kPrinterCategoryKeyword = "YULDPrinterCategory";
inline constexpr const char* kDefaultPaperSourceKeyword = "YULDNQVADSDefaultPaperSource";
inline constexpr const char* kCustomPaperSizeRangeKeyword = "YULDCustomPaperSizeRange";
inline constexpr const char* kCustomPaperSourceInfoKeyword = "YULDCustomPaperPaperSourceInfo";
inline constexpr const char* kDriverSystemKeyword = "YULDDriverSystem";
inline constexpr const char* kPrinterPrefIDKeyword = "YULDPrinterPrefID";
inline constexpr const char* kSummaryInfoKeyword = "YULDSummaryInfo";
inline constexpr const char* kSummaryInfoTKeyword = "YULDSummaryInfoT";

// Opener state.
inline constexpr const char* kDoneOpenerKeyword = "YULD_DoneOpnr";
inline constexpr const char* kOSColorMatchingKeyword = "YULD_OSColMat";

// The value store's extra keywords.
inline constexpr const char* kSharedClientKeyword = "YULDSharedClient";
inline constexpr const char* kClientInfoKeyword = "YULDClientInfo";
inline constexpr const char* kSystemLanguageKeyword = "YULDSystemLanguage";
