// Keeps the user media choice ("YULD_Medi", "YULD_UserMedi", "YULD_UsrMedID") consistent
// with the printer's paper information: only the user media loaded at the chosen paper path
// is offered, and values that no longer fit are repaired. The settings engine makes it on
// first need and keeps it; it holds the engine back without owning it.
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "os/Setting.h"
#include "os/Status.h"
#include "os/Value.h"
#include "paper/PaperSettingData.h"
#include "ppd/MachinePluginAttrFile.h"

class CQOLYPTPaperDataReader;
class CQOLYPTDataRange;

class CQOLYPTUserMediaCoordinator {
 public:
  using Record = std::shared_ptr<CQOLYPTPaperSettingData>;
  using Records = CQOLYPTPaperSettingData::Records;

  // InitializeCleanupMethod
  CQOLYPTUserMediaCoordinator() = default;
  // Forgets the added attributes without asking the machine plug-in to remove them.
  virtual ~CQOLYPTUserMediaCoordinator() = default;
  CQOLYPTUserMediaCoordinator(const CQOLYPTUserMediaCoordinator&) = delete;
  CQOLYPTUserMediaCoordinator& operator=(const CQOLYPTUserMediaCoordinator&) = delete;
  static std::shared_ptr<CQOLYPTUserMediaCoordinator> create();
  virtual Status initializeClass();

  // UserMediaCoordinatorMethod
  // Waits for printer status when the engine is a print dialog that can apply it.
  Status setupUserMediaCoordinator(CQOLYPTPaperDataReader* dataManager,
                                   std::optional<std::string> userDefinedLocalizeKeyword);
  // The records of a new printer status (none: no records); the range and the current
  // user media follow them.
  Status setPaperSettingData(std::optional<Records> paperSettingDatas);
  // Completes a set of values about to be applied; while waiting for printer status a
  // chosen user media becomes the provisional record instead.
  Status setDataValues(yuld::Setting& values);
  Status updateUserMediaDataRange();
  // Offers only the user media of the current paper path and repairs the current choice.
  Status updateUserMediaDataRange(CQOLYPTDataRange* dataRange);

  // Value sets: none where nothing is to change.
  std::optional<yuld::Setting> getOptimizedMediaSettingWithPaperSettingData(
      const CQOLYPTPaperSettingData* paperSettingData,
      const std::optional<std::string>& selectedUserMedia) const;
  std::optional<yuld::Setting> getOptimizedUserMediaSettingWithPaperSettingData(
      const CQOLYPTPaperSettingData* paperSettingData) const;
  static yuld::Setting getUnSelectedUserMediaSettingWithBaseMedia(
      const std::optional<std::string>& baseMedia);

  // Record lookups by paper source and feed source. At the current paper path the printer
  // status data manager answers once there is one (a path it has no entry for gives an
  // empty record, a failure none); until then the active records do.
  Record paperSettingDataAtCurrentPaperPath() const;
  Record paperSettingDataWithPaperPath(const std::optional<std::string>& paperSource,
                                       const std::optional<std::string>& feedSource) const;
  Record paperSettingDataWithPaperPath(const std::optional<std::string>& paperSource,
                                       const std::optional<std::string>& feedSource,
                                       const Records& paperSettingDatas) const;

  // Sets each value that differs from the current one; every set runs the engine's loop.
  Status setDataValuesToDataManager(const std::optional<yuld::Setting>& values);
  // The last printer status's records once one arrived, else the provisional ones.
  const Records* activePaperSettingDatas() const;

  static std::optional<std::string> userMediaWithPaperSettingData(
      const CQOLYPTPaperSettingData* paperSettingData);
  static std::optional<std::string> userMediaWithBaseMedia(
      const std::optional<std::string>& baseMedia);
  static std::optional<std::string> baseMediaFromMedia(const std::optional<std::string>& media,
                                                       bool* isUserMedia);

  // UserMediaCaptionMethod
  // The user media title, a space and the number (no number: the title alone).
  std::string userMediaName(const std::optional<std::string>& userMediaNumber) const;
  // The attribute lines that name the active user media and let the media group entry of
  // their base media read as that name at their paper path. A record whose text could
  // break out of its line (a number that is not decimal digits, a double quote or a line
  // break in its name, media or sources) gives no lines.
  Status userMediaAttributeLines(std::vector<std::string>& lines) const;
  // Adds the lines to the machine plug-in and remembers what it added.
  Status addLocalizedAttribute();
  // Takes out of the machine plug-in what the coordinator added.
  Status removeAddedAttributeInfos();
  // The custom media menu tree ("YULD_CumMedMu", choice "0"), edited in place: entries
  // named like a user media get their plain caption back, and the user media of the
  // current paper path is appended as a submenu. Ends a wait for printer status.
  Status checkCustomMediaMenu(const yuld::Value& menuTree);
  const CQOLYPTMachinePluginAttrFile::AttributeTable& addedAttributeInfos() const {
    return mAddedAttributeInfosP;
  }

  // AccessorMethod
  bool isWaitUntilAutoGetPrinterStatus() const { return mIsWaitUntilAutoGetPrinterStatusP; }
  const std::optional<Records>& paperSettingDatasUntilGetPrinterStatus() const {
    return mPaperSettingDatasUntilGetPrinterStatusP;
  }

 private:
  CQOLYPTPaperDataReader* mDataManagerP = nullptr;
  std::optional<Records> mPaperSettingDatasP;
  std::optional<Records> mPaperSettingDatasUntilGetPrinterStatusP;
  std::optional<std::string> mUserDefinedLocalizeKeywordP;
  CQOLYPTMachinePluginAttrFile::AttributeTable mAddedAttributeInfosP;
  bool mIsWaitUntilAutoGetPrinterStatusP = false;
};
