// The printer status a client sent: its paper information entries converted into records
// with driver values, and its other status information. Builds the preview data for the
// roll switch, the paper settings for the paper rules, and answers the status queries.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "driverdata/Preference.h"
#include "os/Status.h"
#include "os/Value.h"

class CQOLYPTPaperDataReader;

class CQOLYPTPrinterStatusDataManager {
 public:
  // The media ID of no media; -1 where it becomes a signed number.
  static constexpr std::uint32_t kNoneMediaID = 0xFFFFFFFF;

  virtual ~CQOLYPTPrinterStatusDataManager() = default;

  // InitializeCleanupMethod
  static std::shared_ptr<CQOLYPTPrinterStatusDataManager> create() {
    return yuldCreateShared<CQOLYPTPrinterStatusDataManager>();
  }
  virtual Status initializeClass();

  // PrinterStatusMethod
  // The data manager is not owned: it owns this manager.
  Status setupPrinterStatusReplyDatas(const CQOLYPTPaperDataReader* dataManager,
                                      const yuld::Value& printerStatusDatas);
  // Replaces the records only when every entry converts.
  Status setupPaperInfomationDatas(const yuld::Value& entries);
  Status getDicisionPrinterPreviewData(yuld::Value& previewData) const;
  // "PaperSettingDatas" holding the records themselves.
  Status getOptimizePaperInfoSettings(yuld::Value& paperSettings) const;
  // A dictionary with the answer under "ReturnValuleKey"; -50 for an unknown kind or a
  // kind that yields nothing, the out then left.
  Status getPrinterStatusDataInfoForMassage(std::uint64_t massage, const yuld::Value& infoParam,
                                            yuld::Value& infoData) const;
  // The driver media ID of the roll's preset or TZR media when the media range offers it,
  // else the none media ID.
  Status getApplicableRoll(std::int32_t roll, std::uint64_t& media) const;
  // A roll whose media the printer reports as not set: a preset media reply with the
  // printer's not-set media code.
  bool isUnsettingMediaTypeOfPrinter(std::int32_t roll) const;
  bool isUserMediaTypeOfPrinter(std::int32_t roll) const;
  bool isDriverPresetMediaTypeOfPrinter(std::int32_t roll) const;
  // On roll paper: the roll is narrower than the narrowest roll width choice (in points)
  // less 14 points.
  bool isOveredRollPaperWidthMinimumLimit(std::int32_t roll) const;
  // The current media is the driver media of the roll of the current feed source; of
  // either roll under the automatic roll choice.
  bool isEqualRollPaperMediaOfPrinter() const;
  // The first record of the paper path; none when no record matches.
  Status getPaperSettingInfoWithDriverPaperPath(const std::string& paperSource,
                                                const std::string& feedSource,
                                                yuld::Value& paperSettingInfo) const;

  // RollStatusMethod: a missing roll or field reads 0.
  yuld::Value getRollPaperInfomationDataWithRollID(std::int32_t roll) const;
  std::int32_t getStatusReplyRollPaperWidthDotWithRollID(std::int32_t roll) const;
  std::uint16_t getStatusReplyMediaTypeIDWithRollID(std::int32_t roll) const;
  std::uint16_t getStatusReplyUserMediaNumberWithRollID(std::int32_t roll) const;
  std::int32_t getStatusReplyMediaTZRIDWithRollID(std::int32_t roll) const;
  std::int32_t getStatusReplyPaperStateWithRollID(std::int32_t roll) const;
  std::int32_t getStatusReplyPaperPathM1WithRollID(std::int32_t roll) const;
  std::int32_t getStatusReplyPaperPathM2WithRollID(std::int32_t roll) const;
  // 1 driver preset media, 2 user media, 3 TZR media.
  std::int32_t getStatusReplyMediaTypeReplyWithRollID(std::int32_t roll) const;
  std::int32_t getStatusReplyJudgmentInfoRollfunction() const;

  // MediaIdentificationMethod: the lookups answer -50 with the none media ID when no
  // driver media carries the code.
  Status getMediaIDFromPrinterPaperPath(std::int32_t roll, std::uint32_t& mediaID) const;
  Status getMediaIDFromMIMediaID(std::uint16_t mediaCode, std::uint32_t& mediaID) const;
  Status getMediaIDFromMediaTZRID(std::int32_t tzrMediaID, std::uint32_t& mediaID) const;
  // The code of the "YULD_RoWd" choice as a number; -50 and the out left without it.
  Status getDriverRollPaperWidth(const std::string& choice, double& width) const;
  std::int32_t getCurrentRoll() const;
  // The roll's width in 1/360 inch; 0 when it is too narrow or its paper state is 0.
  Status getRoll(std::int32_t roll, double& paperWidth) const;

  // AccessorMethod
  const yuld::Value& paperInfomationDatas() const { return mPaperInfomationDatasP; }
  const yuld::Value& otherInfoDatas() const { return mOtherInfoDatasP; }

 private:
  std::int32_t rollField(std::int32_t roll, std::string_view key) const;
  Status mediaIDFromTable(std::string_view tableKey, std::int64_t code, std::int64_t lowest,
                          std::int64_t highest, bool checkDisplay, std::uint32_t& mediaID) const;

  const CQOLYPTPaperDataReader* mDataManagerP = nullptr;
  yuld::Value mPaperInfomationDatasP;  // array of record dictionaries
  yuld::Value mOtherInfoDatasP;
};
