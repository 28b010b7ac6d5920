#include "engine/DataManagerPaperSizeRules.h"

#include "engine/DataManager.h"
#include "paper/PaperSizeDataManager.h"
#include "paper/UserMediaCoordinator.h"

namespace {

constexpr std::int32_t kConverterClient = 3;

std::optional<std::string> noneWhenEmpty(std::string text) {
  if (text.empty()) return std::nullopt;
  return text;
}

}  // namespace

std::string CQOLYPTPaperSizeDataManagerPaperRules::yuldPaperNameFromOSPapername(
    const CQOLYPTDataManager& dataManager, const std::string& osPaperName) const {
  const auto& engine = dataManager.paperSizeDataManager();
  return engine ? engine->yuldPaperNameFromOSPapername(osPaperName) : osPaperName;
}

std::string CQOLYPTPaperSizeDataManagerPaperRules::osPaperNameFromYULDPaperName(
    const CQOLYPTDataManager& dataManager, const std::string& yuldPaperName) const {
  const auto& engine = dataManager.paperSizeDataManager();
  return engine ? engine->osPaperNameFromYULDPaperName(yuldPaperName) : yuldPaperName;
}

Status CQOLYPTPaperSizeDataManagerPaperRules::setPaperAndPageRectForPageSize(
    CQOLYPTDataManager& dataManager, const std::string& pageSizeName) {
  const auto& engine = dataManager.paperSizeDataManager();
  return engine ? engine->setPaperAndPageRectForPageSize(pageSizeName) : kNoErr;
}

Status CQOLYPTPaperSizeDataManagerPaperRules::updatePaperDataRange(CQOLYPTDataManager& dataManager,
                                                                   CQOLYPTDataRange& dataRange,
                                                                   const std::string& keyword) {
  return dataManager.updatePaperDataRanges(dataRange, keyword);
}

Status CQOLYPTPaperSizeDataManagerPaperRules::updateMatchSizeCustomPapers(
    CQOLYPTDataManager& dataManager) {
  if (Status status = dataManager.updateMatchSizeCustomPaper(); status != kNoErr) return status;
  return dataManager.updateMatchSizeBoxCustomPaper();
}

Status CQOLYPTPaperSizeDataManagerPaperRules::updateOptimizePaperSettings(
    CQOLYPTDataManager& dataManager) {
  return dataManager.updateOptimizePaperSettings();
}

Status CQOLYPTPaperSizeDataManagerPaperRules::updateDataValueForPrinterPreview(
    CQOLYPTDataManager& dataManager) {
  return dataManager.updateDataValueForPrinterPreview();
}

Status CQOLYPTPaperSizeDataManagerPaperRules::updateOpenerDataRanges(
    CQOLYPTDataManager& dataManager) {
  if (Status status = dataManager.updatePaperSourceDataRangeForYULDOpener(); status != kNoErr) {
    return status;
  }
  return dataManager.updatePaperSizeDataRangeForYULDOpener();
}

Status CQOLYPTPaperSizeDataManagerPaperRules::adjustDataValuesForUserMedia(
    CQOLYPTDataManager& dataManager, yuld::Setting& values) {
  if (!dataManager.userMediaCoordinator()) {
    if (Status status = dataManager.setupUserMediaCoordinator(); status != kNoErr) return status;
  }
  std::shared_ptr<CQOLYPTUserMediaCoordinator> coordinator = dataManager.userMediaCoordinator();
  // The bulk set applies the values as the coordinator left them, whatever it answers.
  if (coordinator) coordinator->setDataValues(values);
  return kNoErr;
}

Status CQOLYPTPaperSizeDataManagerPaperRules::updateOutputPaperAndPageRect(
    CQOLYPTDataManager& dataManager, OutputPaperUpdate update) {
  const auto& engine = dataManager.paperSizeDataManager();
  if (!engine) return kNoErr;
  switch (update) {
    case OutputPaperUpdate::NoExpansion:
      return engine->updateOutputPaperAndPageRect();
    case OutputPaperUpdate::ExpandOutputPaper:
      return engine->updateOutputPaperAndPageRectForExpandOutputPaper();
    case OutputPaperUpdate::ExpandRatio:
      return engine->updateOutputPaperAndPageRectForExpandRatio();
    case OutputPaperUpdate::ExpandRollPaperSize:
      return engine->updateOutputPaperAndPageRectForExpandRollPaperSize();
  }
  return kNoErr;
}

Status CQOLYPTPaperSizeDataManagerPaperRules::updateOutputPaperInfoDataValue(
    CQOLYPTDataManager& dataManager, std::string& value, const std::string& keyword) {
  if (dataManager.clientInfo() == kConverterClient) {
    return dataManager.appendOutputPaperInfoDataRange(value, keyword);
  }
  return dataManager.replacedOutputPaperInfoDataValue(value, keyword);
}

std::optional<std::string> CQOLYPTPaperSizeDataManagerPaperRules::defaultPaperSource(
    const CQOLYPTDataManager& dataManager) const {
  const auto& engine = dataManager.paperSizeDataManager();
  return engine ? noneWhenEmpty(engine->defaultPaperSource()) : std::nullopt;
}

std::optional<std::string> CQOLYPTPaperSizeDataManagerPaperRules::rollPaperSource(
    const CQOLYPTDataManager& dataManager) const {
  return noneWhenEmpty(dataManager.rollPaperSource());
}

std::optional<std::string> CQOLYPTPaperSizeDataManagerPaperRules::previousRollPaperSource(
    const CQOLYPTDataManager& dataManager) const {
  return noneWhenEmpty(dataManager.previousRollPaperSource());
}
