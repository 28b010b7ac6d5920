/*
 * Works out which media and user media settings to suggest for the current paper path, and drops
 * from the suggestion what would change nothing or cannot be chosen. Setup must come first: it
 * stores the paper data reader that the queries consult and builds the converter used as the media
 * fallback, while the records of a printer status are handed in separately. The proposal starts
 * from the record of the current path and takes user media values from the coordinator. Further
 * methods answer the reported paper size, trim a menu item and test the output width against the
 * sheet feeder.
 */
#include "paper/PaperSettingsDecisioner.h"

#include <algorithm>

#include "driverdata/NumberText.h"
#include "engine/DataRange.h"
#include "engine/DataRangeManager.h"
#include "engine/Vocabulary.h"
#include "os/Trace.h"
#include "paper/PaperDataReader.h"
#include "paper/PaperPathRecord.h"
#include "paper/PaperSizeDataManager.h"
#include "paper/PrinterStatusDataManager.h"
#include "paper/UserMediaCoordinator.h"
#include "ppd/MachinePluginType.h"
#include "ppd/PPDOption.h"
#include "ppd/PPDOptionManager.h"

Status CQOLYPTPaperSettingsDecisioner::setupPaperSettingsDecisioner(
    CQOLYPTPaperDataReader* dataManager) {
  // Stored before the converter is made, so a setup that fails below still leaves the reader in
  // place for the queries.
  mDataManagerP = dataManager;
  std::unique_ptr<CQOLYPTPrinterMediaConverter> converter = CQOLYPTPrinterMediaConverter::create();
  if (!converter) {
    YULD_TRACE_NOTE("no printer media converter could be made");
    return kParamErr;
  }
  // A table built only in part still answers the paper paths it holds.
  converter->setupPrinterMediaConverter(dataManager);
  mPrinterMediaConverterP = std::move(converter);
  return kNoErr;
}

Status CQOLYPTPaperSettingsDecisioner::setPaperSettingData(
    std::optional<CQOLYPTPaperSettingData::Records> paperSettingDatas) {
  mPaperSettingDatas = std::move(paperSettingDatas);
  return kNoErr;
}

std::optional<yuld::Setting> CQOLYPTPaperSettingsDecisioner::getOptimizedPaperSetting() const {
  std::optional<yuld::Setting> proposal = optimizePaperSetting();
  if (!proposal || !mDataManagerP) return std::nullopt;
  for (auto entry = proposal->begin(); entry != proposal->end();) {
    const auto& [keyword, proposed] = *entry;
    std::optional<std::string> current;
    if (keyword == kMediaKeyword) {
      // Media is compared by its base media. If that is missing, the proposed media counts as
      // different, whereas for the other keywords a missing value drops the entry.
      current = mDataManagerP->baseMediaWithCurrentSetting();
    } else {
      // Without a current value there is nothing to change.
      current = mDataManagerP->dataValueForKeyword(keyword);
      if (!current) current = proposed;
    }
    std::shared_ptr<CQOLYPTDataRange> range = mDataManagerP->nsDataRangeForKeyword(keyword);
    const bool keep = (proposed != current && range && range->isAvailableDataValue(proposed)) ||
                      (keyword == kMediaKeyword && proposed == kUnknownPrinterMedia);
    // Both branches yield the iterator of the next element. The references keyword and proposed
    // are dead after an erase, so keep is computed beforehand.
    entry = keep ? std::next(entry) : proposal->erase(entry);
  }
  return proposal;
}

std::optional<yuld::Setting> CQOLYPTPaperSettingsDecisioner::optimizePaperSetting() const {
  if (!mDataManagerP) return std::nullopt;
  yuld::Setting proposal;
  const std::optional<std::string> paperSource =
      mDataManagerP->dataValueForKeyword(kPaperSourceKeyword);
  const std::optional<std::string> feedSource =
      mDataManagerP->dataValueForKeyword(kFeedSourceKeyword);
  std::shared_ptr<CQOLYPTPaperSettingData> record = paperSettingDataAtCurrentPaperPath();

  std::optional<std::string> media = record ? record->media() : std::nullopt;
  if (!media) media = getLatestPrinterMediaWithPaperPath(paperSource, feedSource);
  if (media) proposal[kMediaKeyword] = *media;

  if (const std::shared_ptr<CQOLYPTUserMediaCoordinator>& coordinator =
          mDataManagerP->userMediaCoordinator()) {
    // The record may be null here; the coordinator is asked all the same.
    std::optional<yuld::Setting> userMedia =
        coordinator->getOptimizedUserMediaSettingWithPaperSettingData(record.get());
    if (userMedia) {
      // Other keywords in the coordinator's answer do not enter the proposal.
      for (const char* keyword : {kUserMediaKeyword, kUserMediaNumberKeyword}) {
        if (auto value = userMedia->find(keyword); value != userMedia->end()) {
          proposal[keyword] = value->second;
        }
      }
    }
  }
  return proposal;
}

std::optional<std::string>
CQOLYPTPaperSettingsDecisioner::paperSizeAtCurrentFeedSouceWithUserDefinedWidth(
    double& width, double& height) const {
  std::shared_ptr<CQOLYPTPaperSettingData> record = paperSettingDataAtCurrentPaperPath();
  if (!record) return std::nullopt;
  std::optional<std::string> paperSize = record->paperSize();
  if (!paperSize || *paperSize == kCustomSizeCode) {
    double userWidth = 0.0;
    double userHeight = 0.0;
    // Reached for a missing size code as well as for the custom code. A size that cannot be read
    // leaves width and height untouched.
    if (record->userDefinedWidth(userWidth, userHeight) != kNoErr) return std::nullopt;
    width = userWidth;
    height = userHeight;
  }
  return paperSize;
}

std::shared_ptr<CQOLYPTPaperSettingData>
CQOLYPTPaperSettingsDecisioner::paperSettingDataAtCurrentPaperPath() const {
  if (!mDataManagerP) return nullptr;
  // A null list still reaches the lookup, which can answer without the records held here.
  return yuld::paperSettingDataAtCurrentPaperPath(
      *mDataManagerP, mPaperSettingDatas ? &*mPaperSettingDatas : nullptr);
}

std::shared_ptr<CQOLYPTPaperSettingData>
CQOLYPTPaperSettingsDecisioner::paperSettingDataWithPaperPath(
    const std::optional<std::string>& paperSource,
    const std::optional<std::string>& feedSource) const {
  if (!mPaperSettingDatas || !mDataManagerP) return nullptr;
  return yuld::paperSettingDataWithPaperPath(*mDataManagerP, *mPaperSettingDatas, paperSource,
                                             feedSource);
}

Status CQOLYPTPaperSettingsDecisioner::checkMediaAutoMenu(const yuld::Value& menuItem) const {
  try {
    const yuld::Dictionary* item = menuItem.asDictionary();
    if (!item || item->get("DataID").stringOr() != kCustomMediaMenuKeyword ||
        item->get("DataValue").stringOr() != "0") {
      return kNoErr;
    }
    if (!mDataManagerP) return kParamErr;
    const std::optional<std::string> bidirectional =
        mDataManagerP->dataValueForKeyword(kBidirectionalKeyword);
    std::optional<std::string> uiType;
    if (mDataManagerP->machinePluginType()) {
      uiType = mDataManagerP->machinePluginType()->valueStringForKeyword(kUITypeKeyword);
    }
    // An absent value equals neither text, so with no bidirectional setting and no machine plug-in
    // the menu stays whole.
    const bool withoutAutoMedia =
        bidirectional == "0" ||
        (uiType == "NewUI_J" && !mDataManagerP->isSupportPrinterStatusApply());
    if (!withoutAutoMedia) return kNoErr;
    yuld::Array* subItems = item->findArray("SubItems");
    if (!subItems) return kNoErr;
    // Searched from the end, so of several automatic entries the last one goes. The list is edited
    // in place, inside the menu item that was passed in.
    for (auto sub = subItems->rbegin(); sub != subItems->rend(); ++sub) {
      const yuld::Dictionary* entry = sub->asDictionary();
      if (entry && entry->get("DataID").stringOr() == kAutoMediaKeyword) {
        // The base of a reverse iterator lies one element behind the one it shows: for the last of
        // five elements base() is the end, while next(sub).base() points at the fifth. The break
        // is needed because sub may be invalid after the erase.
        subItems->erase(std::next(sub).base());
        break;
      }
    }
    return kNoErr;
  } catch (...) {
    YULD_CAUGHT("CQOLYPTPaperSettingsDecisioner::checkMediaAutoMenu");
    return kParamErr;
  }
}

bool CQOLYPTPaperSettingsDecisioner::isLessThanASFWidth(const CQOLYPTPaperDataReader* dataManager) {
  if (!dataManager) return false;
  const CQOLYPTPaperSizeDataManager* engine = dataManager->paperSizeDataManager().get();
  const CQOLYPTPaperSizeStandardization* output = engine ? engine->outputPaperSize() : nullptr;
  // Without an output paper nothing is too wide.
  const double width = output ? output->width() : 0.0;
  // The limit itself passes: 841.92 gives true, 842 gives false. A width that is not a number
  // compares false.
  return width <= kASFMaximumWidth;
}

std::optional<std::string> CQOLYPTPaperSettingsDecisioner::defaultMedia() const {
  CQOLYPTPPDOptionManager* options = mDataManagerP ? mDataManagerP->ppdOptionManager() : nullptr;
  std::shared_ptr<CQOLYPTPPDOption> option =
      options ? options->ppdOptionForKeyword(kMediaKeyword) : nullptr;
  return option ? option->defaultChoice() : std::nullopt;
}

std::optional<std::string> CQOLYPTPaperSettingsDecisioner::getLatestPrinterMediaWithPaperPath(
    const std::optional<std::string>& paperSource,
    const std::optional<std::string>& feedSource) const {
  std::optional<std::string> media;
  if (mPrinterMediaConverterP) {
    // An answer of none is treated like a missing converter: the PPD's default media takes over.
    media = mPrinterMediaConverterP->getPrinterMediaWithPaperPath(paperSource, feedSource);
  }
  return media ? media : defaultMedia();
}
