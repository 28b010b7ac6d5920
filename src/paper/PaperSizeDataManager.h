// The paper-size engine of one data manager: the current and the output paper, the user's
// custom papers, and the maps between platform paper names, driver paper names and size
// codes. It answers the paper tests, the custom paper availability mask, the preferred
// paper sources of a custom paper, the output paper of every expansion mode and the size
// limits. The data manager owns it; it reads the data manager back without owning it.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "os/PMRect.h"
#include "os/Setting.h"
#include "os/Status.h"
#include "os/Value.h"
#include "ppd/PaperSizeStandardization.h"

class CQOLYPTPaperDataReader;
class CQOLYPTDataValueManager;
class CQOLYPTPaperSizeParameter;
class CQOLYPTPPDAvailableWidthAttributeManager;
class CQOLYPTPPDLFPCutPaperAvailableWidthAttributeManager;
class CQOLYPTPPDPageSize;
class CQOLYPTPPDPageSizeManager;

class CQOLYPTPaperSizeDataManager {
 protected:
  struct ConstructionKey {
    explicit ConstructionKey() = default;
  };

 public:
  using PaperSources = std::vector<std::string>;
  // Bits of the custom paper availability mask.
  static constexpr std::uint64_t kStandardPaper = 0x1;
  static constexpr std::uint64_t kCustomPaper = 0x2;
  static constexpr std::uint64_t kNoMarginTopOrBottom = 0x4;
  static constexpr std::uint64_t kNoMarginLeftRight = 0x8;
  static constexpr std::uint64_t kNoMargin4Side = 0x10;
  static constexpr std::uint64_t kCutPaperRetainSize = 0x20;
  static constexpr std::uint64_t kCutPaperAutoExpand = 0x40;
  static constexpr std::uint64_t kRollPaperRetainSize = 0x80;
  static constexpr std::uint64_t kRollPaperAutoExpand = 0x100;
  static constexpr std::uint64_t kLFPCut4SideRetainSize = 0x200;
  static constexpr std::uint64_t kLFPCut4SideAutoExpand = 0x400;
  // Bottom margin class k (1 to 5) is the bit 1 << (k + 10); any other class has none.
  static constexpr std::uint64_t bottomMarginClassBit(std::int32_t bottomMarginType) {
    if (bottomMarginType < 1 || bottomMarginType > 5) return 0;
    return std::uint64_t{1} << (bottomMarginType + 10);
  }

  explicit CQOLYPTPaperSizeDataManager(ConstructionKey) {}
  virtual ~CQOLYPTPaperSizeDataManager();
  CQOLYPTPaperSizeDataManager(const CQOLYPTPaperSizeDataManager&) = delete;
  CQOLYPTPaperSizeDataManager& operator=(const CQOLYPTPaperSizeDataManager&) = delete;

  // InitializeCleanupMethod
  // Every field none; none when it cannot be made.
  static std::shared_ptr<CQOLYPTPaperSizeDataManager> create();

  // SetupMethod
  // The current and output paper take the PPD's marked page size (else its first); the
  // maps are built; the custom paper table starts empty. Fields are stored only when
  // everything succeeded. The data manager must outlive the engine. An engine set up before
  // over the same PPD and machine plug-in lends its maps while the size range they were
  // made from is the same, so that the platform's name tables are not read again.
  Status setupDataWithDataManager(CQOLYPTPaperDataReader& dataManager,
                                  const CQOLYPTPaperSizeDataManager* sameDataEngine = nullptr);
  Status setupOSPaperNameInfo(CQOLYPTPaperDataReader& dataManager);
  // The output paper info of the page size name N (also "Custom") and paper name A: the
  // size code of N, else the output custom paper choice of a matching user custom paper,
  // else the default page size's code; none when there is no code. Fails only when the
  // platform paper name table cannot be read.
  Status outputPaperInfo(const std::string& pageSizeName,
                         const std::optional<std::string>& paperName,
                         std::optional<std::string>& outputPaperInfo) const;
  // Rebuilds the custom paper table from the data manager's user custom papers: custom
  // paper ID 10000 + i for the i-th key in ascending order.
  Status setupCustomPaperInfos();

  // OutputPaperMethod: each sets both rectangles of the output paper, or keeps them on
  // failure.
  // Expansion off: the current paper (the default page size for a custom size outside the
  // limits), widened on every side for just-size printing.
  Status updateOutputPaperAndPageRect();
  // Expansion to the PPD page size or user custom paper of the output paper info.
  Status updateOutputPaperAndPageRectForExpandOutputPaper();
  // Expansion by the size percentage, margins kept.
  Status updateOutputPaperAndPageRectForExpandRatio();
  // Expansion so that one side spans the roll width, margins kept.
  Status updateOutputPaperAndPageRectForExpandRollPaperSize();

  // PaperTestMethod
  // YES unless the rectangles are the named PPD page size within 1 point (a name the PPD
  // lacks is custom); NO on failure.
  bool isCustomPaper(const PMRect& paperRect, const PMRect& pageRect,
                     const std::string& pageSizeName) const;
  // YES when no other PPD page size is nearer the target (size first, then margins).
  bool isNearestPaper(const CQOLYPTPaperSizeStandardization& paperSize,
                      const CQOLYPTPaperSizeStandardization& parameterPaperSize,
                      const std::string& pageSizeName) const;
  static Status paperSizeDif(const CQOLYPTPaperSizeStandardization& paperSize,
                             const CQOLYPTPaperSizeStandardization& compare, double& paperDif,
                             double& paperMarginDif);
  // The current paper as borderless retain-size printing enlarges it; the current
  // rectangles for any other paper source. Both outs untouched on failure.
  Status virtualPaperRect(PMRect& paperRect, PMRect& pageRect) const;
  // A new object with the virtual paper; a copy of the current paper when it cannot be
  // computed (none only when no object can be made).
  std::unique_ptr<CQOLYPTPaperSizeStandardization> virtualPaperRectFromBorderlessRetainPaper()
      const;

  // PaperNameMethod
  std::shared_ptr<CQOLYPTPPDPageSize> ppdPageSizeForPageSize(const std::string& pageSize) const;
  // The mapped name, or the argument itself.
  std::string yuldPaperNameFromOSPapername(const std::string& osPaperName) const;
  std::string osPaperNameFromYULDPaperName(const std::string& yuldPaperName) const;
  // "YULD_<size code>_<paper source>" split into its codes; -50 with the outs untouched
  // for any other form. Either out may be null.
  static Status paperSourceAndPageSizeFromYULDPaperName(const std::string& yuldPaperName,
                                                        std::string* paperSource,
                                                        std::string* pageSize);
  Status paperSourceAndPageSizeFromOSPaperName(const std::string& osPaperName,
                                               std::string* paperSource,
                                               std::string* pageSize) const;

  // PreferredPaperSourceMethod
  // The paper sources that suit the current custom paper, in priority order; none for a
  // standard paper or on failure.
  std::optional<PaperSources> preferredPaperSources() const;
  // The first preferred paper source; "" for a standard paper or on failure.
  std::string defaultPaperSource() const;
  // The specifier of the plug-in's "YULDCustomPaperPaperSourceInfo"; "0" without one.
  std::string customPaperPaperSourceInfoVersion() const;
  // The available ones of the sources, by expansion type, then priority, then range order.
  std::optional<PaperSources> sortedPaperSources(const PaperSources& paperSources) const;
  Status addPreferredPaperSourcesRetainSizeWhenExceededMaximumSize(
      std::uint64_t paperSizeType, const PaperSources& paperSources,
      PaperSources& preferredSources) const;
  Status addPreferredPaperSourcesNoMargin4Side(std::uint64_t paperSizeType,
                                               const PaperSources& paperSources,
                                               PaperSources& preferredSources) const;
  Status addPreferredPaperSourcesNoMarginTopBotom(std::uint64_t paperSizeType,
                                                  const PaperSources& paperSources,
                                                  PaperSources& preferredSources) const;
  Status addPreferredPaperSourcesNoMarginLeftRight(std::uint64_t paperSizeType,
                                                   const PaperSources& paperSources,
                                                   PaperSources& preferredSources) const;
  Status addPreferredPaperSourcesNoMarginLeftRight(std::uint64_t paperSizeType,
                                                   std::int32_t bottomMarginType,
                                                   const PaperSources& paperSources,
                                                   PaperSources& preferredSources) const;
  Status addPreferredPaperSourcesMargin4Side(std::uint64_t paperSizeType,
                                             const PaperSources& paperSources,
                                             PaperSources& preferredSources) const;
  Status addPreferredPaperSourcesMargin4Side(std::uint64_t paperSizeType,
                                             std::int32_t bottomMarginType,
                                             const PaperSources& paperSources,
                                             PaperSources& preferredSources) const;

  // AvailablePaperSizeTypeMethod
  // The custom paper availability mask of the current paper; exactly 0x1 for a standard
  // paper and whenever a step fails.
  std::uint64_t availablePaperSizeType() const;
  // The mask as decimal text.
  std::string paperSizeType() const;
  // The steps only set bits.
  Status setAvailablePaperSizeTypePaperMarginInfo(std::uint64_t& paperSizeType) const;
  Status setAvailablePaperSizeTypePaperWidthInfo(std::uint64_t& paperSizeType) const;
  Status setAvailablePaperSizeTypePaperWidthInfoRollPaper(
      std::uint64_t& paperSizeType, const std::string& paperSourceInfoVersion,
      const CQOLYPTPaperSizeParameter& customPaperSizeParameter, double baseResolution) const;
  Status setAvailablePaperSizeTypePaperWidthInfoCutPaper(
      std::uint64_t& paperSizeType, const std::string& paperSourceInfoVersion,
      const CQOLYPTPaperSizeParameter& customPaperSizeParameter, double baseResolution) const;
  Status setAvailablePaperSizeTypePaperWidthInfoLFPCut4Margin(
      std::uint64_t& paperSizeType, const std::string& paperSourceInfoVersion,
      const CQOLYPTPaperSizeParameter& customPaperSizeParameter, double baseResolution) const;
  Status setAvailablePaperSizeTypePaperWidthInfo(
      std::uint64_t& paperSizeType, std::uint64_t retainSize, std::uint64_t autoExpand,
      double expandMarginSize,
      const CQOLYPTPPDAvailableWidthAttributeManager* availableWidth) const;
  Status setAvailablePaperSizeTypePaperBottomMarginInfo(std::uint64_t& paperSizeType) const;

  // AccessorMethod
  const std::shared_ptr<CQOLYPTPPDAvailableWidthAttributeManager>& availableWidthManager() const {
    return mAvailableWidthManagerP;
  }
  const std::shared_ptr<CQOLYPTPPDLFPCutPaperAvailableWidthAttributeManager>&
  lfpCutPaperAvailableWidthManager() const {
    return mLFPCutPaperAvailableWidthManagerP;
  }
  // Owned by the PPD file object.
  CQOLYPTPPDPageSizeManager* pageSizeManager() const { return mPageSizeManagerP; }
  // The current paper; none before set-up.
  const CQOLYPTPaperSizeStandardization* paperSize() const { return mPaperSizeP.get(); }
  const yuld::Setting& osPaperNameInfo() const { return mOSPaperNameInfoP; }
  const yuld::Setting& reverseOSPaperNameInfo() const { return mReverseOSPaperNameInfoP; }
  const yuld::Setting& osPaperNameInfoToYULDSizeID() const { return mOSPaperNameToYULDSizeIDInfoP; }
  // The data manager's value store.
  CQOLYPTDataValueManager* dataValueManager() const;
  bool isVerticallyLongPaper() const;
  bool isVerticallyLongOutputPaper() const;
  // The current paper's margins, zeroed by the margin type of the current paper source
  // for a custom paper; zero margins before set-up.
  PMRect outputPaperMarginSize() const;
  bool isBorderlessRetainSize() const;
  bool isBorderlessAutoExpand() const;
  // In printer dots at the base resolution, signed as the paper record gives its family
  // (retain size inward, auto expansion outward); (0, 0, 0, 0) on any failure.
  PMRect drawSourceAreaForPaperSource(const std::string& paperSource,
                                      const std::optional<std::string>& expansion) const;
  bool isPaperWidthExceededMaxSizeWhenKWTRXLv5() const;

  // GetDoubleValueRangeMethod
  // The least and greatest size percentage that keep the scaled paper within the
  // plug-in's custom size limits; the outs are written only on success.
  Status sizePercentDoubleValueRangeMinValue(double& minValue, double& maxValue) const;
  // Limit rectangles (0, 0, length, width); all zero when the limit cannot be read.
  PMRect standardizedMinimumRect() const;
  PMRect standardizedMaximumRect() const;
  PMRect customPaperConstraintSizeMinimumRectForKeyword(const std::string& keyword) const;
  PMRect customPaperConstraintSizeMaximumRectForKeyword(const std::string& keyword) const;
  PMRect minimumCustomPaperRect() const;
  PMRect maximumCustomPaperRect() const;

  // GetExpandPaperMethod
  // 0 a driver size (size code other than "-1"), 1 a custom size within the PPD's custom
  // limits (inclusive), 2 outside them or on failure.
  std::int32_t paperKind(const PMRect& paperSize, const std::string& sizeCode) const;
  // The "YULD_RFitSide" choices whose output paper would leave the custom limits.
  Status unsupportedRollFitSide(std::optional<PaperSources>& unsupportedSides) const;
  // Custom paper ID -> user custom paper ("name", "width", "height", "top", "left",
  // "bottom", "right"); none before set-up.
  const yuld::Value& customPaperInfos() const { return mCustomPaperInfosP; }
  // The entry of that table that an output custom paper choice names (by the text before its
  // first "_"), or none: expansion to the output paper cannot make a choice without one.
  const yuld::Value* outputCustomPaperEntry(const std::string& outputPaperInfo) const;
  // None before set-up.
  const CQOLYPTPaperSizeStandardization* outputPaperSize() const { return mOutputPaperSizeP.get(); }

  // SetPaperMethod
  // Sets the paper from a paper and a page rectangle: "Custom" unless they are the PPD page
  // size of the name within 1 point; "PageSize" (directly into the value store, or through
  // the data manager with its links and loop); for a custom paper optionally the preferred
  // paper source and borderless printing; the output paper info and size percentage when
  // the paper moved by 0.1 mm or more; then a full update of the data manager. "PageSize"
  // and the current paper never disagree: a refused "PageSize" brings the paper back.
  Status setPaperRect(const PMRect& paperRect, const PMRect& pageRect,
                      const std::string& pageSizeName, bool isDirectToDataValueManager,
                      bool isSetDefaultPaperSource, const std::optional<std::string>& paperName);
  Status setPaperSizeName(const std::string& pageSizeName, const PMRect& paperRect,
                          const PMRect& pageRect, bool isDirectToDataValueManager);
  Status setPaperSourceForPageSize(const std::string& pageSizeName);
  Status updateOutputPaperInfo(const std::optional<std::string>& beforeOutputPaperInfo,
                               const std::string& pageSizeName,
                               const std::optional<std::string>& paperName);
  // The current paper becomes the PPD page size of the name; a name the PPD lacks (such as
  // "Custom") changes nothing.
  Status setPaperAndPageRectForPageSize(const std::string& pageSizeName);

 protected:
  virtual Status initializeClass();
  virtual Status cleanUpClass();

 private:
  std::shared_ptr<CQOLYPTPPDAvailableWidthAttributeManager> mAvailableWidthManagerP;
  std::shared_ptr<CQOLYPTPPDLFPCutPaperAvailableWidthAttributeManager>
      mLFPCutPaperAvailableWidthManagerP;
  CQOLYPTPPDPageSizeManager* mPageSizeManagerP = nullptr;
  CQOLYPTPaperDataReader* mDataManagerP = nullptr;
  std::unique_ptr<CQOLYPTPaperSizeStandardization> mPaperSizeP;
  std::unique_ptr<CQOLYPTPaperSizeStandardization> mOutputPaperSizeP;
  yuld::Value mCustomPaperInfosP;
  yuld::Setting mOSPaperNameInfoP;
  yuld::Setting mReverseOSPaperNameInfoP;
  yuld::Setting mOSPaperNameToYULDSizeIDInfoP;
  // The size range the maps were made from.
  std::optional<std::vector<std::string>> mOSPaperNameSizeRangeP;
};
