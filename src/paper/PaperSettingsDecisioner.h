// Proposes the media values of the current paper path from the paper information the
// printer reported, for a printer whose media follow the printer ("YULD_IsMedAut").
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "driverdata/Preference.h"
#include "os/Setting.h"
#include "os/Status.h"
#include "os/Value.h"
#include "paper/DriverDataFromPrinterStatusConverter.h"
#include "paper/PaperSettingData.h"
#include "paper/PrinterMediaConverter.h"

class CQOLYPTPaperDataReader;

class CQOLYPTPaperSettingsDecisioner {
 public:
  // The media that the status conversion writes for a printer media no driver media
  // carries: proposed whatever the current value and the range.
  static constexpr std::string_view kUnknownPrinterMedia =
      CQOLYPTDriverDataFromPrinterStatusConverter::kUnknownTZRMedia;
  // The widest output paper, in points, that the automatic sheet feeder takes.
  static constexpr double kASFMaximumWidth = 841.92;

  virtual ~CQOLYPTPaperSettingsDecisioner() = default;

  // InitializeCleanupMethod
  static std::shared_ptr<CQOLYPTPaperSettingsDecisioner> create() {
    return yuldCreateShared<CQOLYPTPaperSettingsDecisioner>();
  }
  virtual Status initializeClass() {
    mDataManagerP = nullptr;
    mPaperSettingDatas.reset();
    mPrinterMediaConverterP.reset();
    return kNoErr;
  }

  // PaperSettingsDecisionerMethod
  // The settings engine is not owned: it owns this decisioner. The printer media converter
  // is kept even when its table could be built only in part.
  Status setupPaperSettingsDecisioner(CQOLYPTPaperDataReader* dataManager);
  // The records of a new printer status replace the previous ones; none is accepted.
  Status setPaperSettingData(std::optional<CQOLYPTPaperSettingData::Records> paperSettingDatas);
  // The proposal less what is already set or not available; "YULD_Medi" "65535" always
  // stays. None on failure.
  std::optional<yuld::Setting> getOptimizedPaperSetting() const;
  // "YULD_Medi", "YULD_UserMedi" and "YULD_UsrMedID", each where a value was found. The
  // media falls back from the record to the PPD's printer media of the paper path, then to
  // the PPD's default media.
  std::optional<yuld::Setting> optimizePaperSetting() const;
  // The size code of the paper at the current paper path. For a user-defined size ("-1",
  // or no code) the outs get its width and height in points, and a size that cannot be
  // read answers none; for any other code the outs are left.
  std::optional<std::string> paperSizeAtCurrentFeedSouceWithUserDefinedWidth(double& width,
                                                                             double& height) const;
  // From the printer status model when there is one (an empty record where it has none for
  // the path), else from the records held here.
  std::shared_ptr<CQOLYPTPaperSettingData> paperSettingDataAtCurrentPaperPath() const;
  // A feed source that can be chosen now finds the first record of that feed source (the
  // automatic roll: of the roll that the roll switch names); one that cannot finds the last
  // record that lists the paper source.
  std::shared_ptr<CQOLYPTPaperSettingData> paperSettingDataWithPaperPath(
      const std::optional<std::string>& paperSource,
      const std::optional<std::string>& feedSource) const;
  // Takes the automatic media entry out of the custom media menu ("YULD_CumMedMu", choice
  // "0") where the media cannot follow the printer; any other menu item is left alone.
  Status checkMediaAutoMenu(const yuld::Value& menuItem) const;
  // The output paper is at most kASFMaximumWidth wide; no engine, or a width that is no
  // number, is not.
  static bool isLessThanASFWidth(const CQOLYPTPaperDataReader* dataManager);

  // The media fallbacks of the proposal.
  std::optional<std::string> defaultMedia() const;
  std::optional<std::string> getLatestPrinterMediaWithPaperPath(
      const std::optional<std::string>& paperSource,
      const std::optional<std::string>& feedSource) const;

  // AccessorMethod
  const std::optional<CQOLYPTPaperSettingData::Records>& paperSettingDatas() const {
    return mPaperSettingDatas;
  }
  const CQOLYPTPrinterMediaConverter* printerMediaConverter() const {
    return mPrinterMediaConverterP.get();
  }

 private:
  CQOLYPTPaperDataReader* mDataManagerP = nullptr;
  std::optional<CQOLYPTPaperSettingData::Records> mPaperSettingDatas;
  std::unique_ptr<CQOLYPTPrinterMediaConverter> mPrinterMediaConverterP;
};
